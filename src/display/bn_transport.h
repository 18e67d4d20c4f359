// What the Braille Note link needs of the line it talks over: bytes out,
// bytes in, and a clock for the pauses the device wants between bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace tavo {

class Machine;

// Pauses that follow one another run on a schedule: a pause that starts
// right after the last one ended counts from that end, so the sleeps' own
// overshoot does not add up over a line of cells. Returns when the pause of
// `us` that starts at `now_us` ends.
class BnPauseSchedule {
 public:
  uint64_t until(uint64_t now_us, uint64_t us);

 private:
  static constexpr uint64_t kSlackUs = 200;
  uint64_t deadline_us_ = 0;
};

class BnTransport {
 public:
  virtual ~BnTransport() = default;
  // False when the byte did not go out.
  virtual bool send(uint8_t byte) = 0;
  // Bytes received and not yet read.
  virtual int available() = 0;
  // The next received byte, -1 when there is none.
  virtual int read() = 0;
  // The clock, in microseconds, and a pause on it.
  virtual uint64_t now_us() = 0;
  virtual void pause_us(uint64_t us) = 0;
  // The device went away for good (unplugged, hung up); why, for the user.
  virtual bool lost() { return false; }
  virtual std::string lost_reason() { return {}; }
};

// The serial device itself (TAVO_SERIAL).
class BnSerialTransport : public BnTransport {
 public:
  // Opens `path` at the speed code `rs_speed` (4 1200 ... 7 9600). Null,
  // with the reason in `why`, when the port cannot be opened or set.
  static std::unique_ptr<BnSerialTransport> open(const std::string& path, int rs_speed,
                                                 std::string& why);

  bool send(uint8_t byte) override;
  int available() override;
  int read() override;
  uint64_t now_us() override;
  void pause_us(uint64_t us) override;
  bool lost() override { return port_.lost(); }
  std::string lost_reason() override { return port_.lost_reason(); }
  int fd() const { return port_.fd(); }

 private:
  BnSerialTransport() = default;
  void fill();

  SerialPort port_;
  std::deque<uint8_t> in_;
  BnPauseSchedule schedule_;
};

// The machine layer's serial port (the terminal's or the headless one).
class BnMachineTransport : public BnTransport {
 public:
  explicit BnMachineTransport(Machine& m) : m_(m) {}
  bool send(uint8_t byte) override;
  int available() override;
  int read() override;
  uint64_t now_us() override;
  void pause_us(uint64_t us) override;
  bool lost() override;
  std::string lost_reason() override;

 private:
  Machine& m_;
  BnPauseSchedule schedule_;
};

// A line that keeps what is sent and plays back scripted input, on a clock
// of its own that only the pauses move: tests and benchmarks see every byte,
// when it went out, and how long the device was made to wait.
class BnCaptureTransport : public BnTransport {
 public:
  struct Sent {
    uint8_t byte;
    uint64_t at_us;
  };
  // A byte that arrives once the clock reaches `at_us`.
  void arrive(uint8_t byte, uint64_t at_us = 0);
  void arrive(const std::string& bytes, uint64_t at_us = 0) {
    for (char c : bytes) arrive(static_cast<uint8_t>(c), at_us);
  }
  // The device answers `answer` once it has received `trigger`.
  void answer(const std::string& trigger, const std::string& answer) {
    answers_.push_back({trigger, answer, false});
  }
  // From the next byte on, sending fails; with `gone` the device is lost.
  void fail(bool gone) {
    failing_ = true;
    gone_ = gone;
  }

  std::vector<uint8_t> bytes() const;
  void clear() { sent_.clear(); }
  const std::vector<Sent>& sent() const { return sent_; }
  uint64_t paused_us() const { return paused_us_; }

  bool send(uint8_t byte) override;
  int available() override;
  int read() override;
  uint64_t now_us() override { return now_; }
  void pause_us(uint64_t us) override {
    now_ += us;
    paused_us_ += us;
  }
  bool lost() override { return gone_; }
  std::string lost_reason() override { return gone_ ? "the test unplugged the device" : ""; }

 private:
  struct Scripted {
    uint8_t byte;
    uint64_t at_us;
  };
  struct Answer {
    std::string trigger, reply;
    bool done;
  };
  std::vector<Sent> sent_;
  std::deque<Scripted> script_;
  std::vector<Answer> answers_;
  uint64_t now_ = 0;
  uint64_t paused_us_ = 0;
  bool failing_ = false;
  bool gone_ = false;
};

}  // namespace tavo
