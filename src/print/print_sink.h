// Where the bytes of a print run go: the printer port, a spooler queue, or
// memory. A run opens its sink once, writes every byte in order, and closes
// it: completed (the bytes are delivered) or not (what is not yet delivered
// is dropped). A sink that fails says why; the run then ends with that
// reason instead of reporting success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/messages.h"

namespace tavo {

class Machine;

enum class PrintFault {
  None,
  NoDevice,           // no printer port
  WriteFailed,        // the device refused a byte
  Stalled,            // the device took nothing for too long
  BadTarget,          // TAVO_PRINTER names nothing we know
  NotBuilt,           // built without the spooler's client library
  ServerUnreachable,  // the print server did not answer
  NoQueue,            // the server has no such queue
  Refused,            // the queue does not take jobs, or refused this one
};

struct PrintError {
  PrintFault fault = PrintFault::None;
  std::string detail;  // for the report: device path, server's reason (UTF-8)
};

// The message that tells the user of the fault (MSG_COUNT for None).
MsgId print_fault_msg(PrintFault f);

enum class SinkResult {
  Ok,
  Stopped,  // the user stopped at the device: the rest of these bytes is dropped
  Failed,
};

class PrintSink {
 public:
  virtual ~PrintSink() = default;
  // A print run starts; `title` (CP932) names it where the device keeps
  // names. False with error() set when the device cannot be used.
  virtual bool begin(std::string_view title) {
    (void)title;
    return true;
  }
  // `stoppable` false: bytes that must go out even after a stop (the end of
  // a stopped pass), so the pause and stop keys are not looked at.
  virtual SinkResult write(std::string_view bytes, bool stoppable = true) = 0;
  // A paper question follows: what was written must reach the paper first.
  virtual bool paper_break() { return true; }
  // The run ends; `completed` false drops what has not been delivered.
  virtual bool end(bool completed) {
    (void)completed;
    return true;
  }
  // Whether the pause key can hold the output (bytes go out as written).
  virtual bool pausable() const { return false; }
  // Whether the sink runs its poll function between bytes; otherwise the
  // run asks the keys between pages.
  virtual bool polls_keys() const { return false; }
  const PrintError& error() const { return error_; }

 protected:
  bool fail(PrintFault f, std::string detail = {});
  PrintError error_;
};

// The bytes of one run in memory; the test hooks make the user stop or the
// device fail once a number of bytes has been taken.
class CaptureSink : public PrintSink {
 public:
  static constexpr size_t kNever = std::numeric_limits<size_t>::max();

  bool begin(std::string_view title) override;
  SinkResult write(std::string_view bytes, bool stoppable = true) override;
  bool paper_break() override;
  bool end(bool completed) override;

  std::string bytes;
  std::string title;
  std::vector<size_t> breaks;  // size of `bytes` at each paper break
  int begun = 0;
  int ended = 0;
  bool completed = false;
  size_t stop_at = kNever;  // the user stops after this many bytes
  size_t fail_at = kNever;  // the device takes no more than this many bytes
};

// What the port sink asks between bytes: the pause and stop keys.
enum class PortPoll { Go, Stop };

struct PortSinkOptions {
  uint64_t stall_us = 60'000'000;  // a busy port that takes nothing this long has failed
  uint64_t wait_step_us = 1'000;   // how often a busy port is asked again
};

// The printer port of the machine layer, one byte at a time with the busy
// handshake. `poll` runs after every byte and while the port is busy.
class PortSink : public PrintSink {
 public:
  explicit PortSink(Machine& m, std::function<PortPoll()> poll = {}, PortSinkOptions o = {});
  bool begin(std::string_view title) override;
  SinkResult write(std::string_view bytes, bool stoppable = true) override;
  bool pausable() const override { return true; }
  bool polls_keys() const override { return true; }

 private:
  Machine& m_;
  std::function<PortPoll()> poll_;
  PortSinkOptions o_;
};

// The bytes of a pass on their way to a sink, with the pass's stop: once
// stopped (by the user at the device or between pages) nothing more goes
// out until the stop is taken back for the end sequence.
class PrintOut {
 public:
  explicit PrintOut(PrintSink& sink) : sink_(sink) {}
  void put(std::string_view bytes);
  // Sent even when stopped: the end of a pass.
  void put_final(std::string_view bytes);
  void stop() { stopped_ = true; }
  // Takes the stop back; true when there was one.
  bool clear_stop();
  bool stopped() const { return stopped_; }
  bool failed() const { return failed_; }
  PrintSink& sink() { return sink_; }

 private:
  PrintSink& sink_;
  bool stopped_ = false;
  bool failed_ = false;
};

}  // namespace tavo
