// The serial printers (the ESA721 and braille printers on RS-232C) on the
// machine's serial port, with the XON/XOFF flow control they speak.
#pragma once

#include <cstdint>
#include <functional>

#include "print/print_sink.h"

namespace tavo {

class Machine;

struct SerialSinkOptions {
  uint64_t stall_us = 60'000'000;  // a device that holds XOFF this long has failed
  uint64_t wait_step_us = 1'000;   // how often the line is read while held
};

// Sends through serial_send; a received XOFF (0x13) holds the output until
// XON (0x11). Other received bytes are dropped: while a printer runs the
// line carries nothing else. `poll` runs after each write and while held
// (the stop key).
class SerialSink : public PrintSink {
 public:
  explicit SerialSink(Machine& m, std::function<PortPoll()> poll = {}, SerialSinkOptions o = {});
  bool begin(std::string_view title) override;
  SinkResult write(std::string_view bytes, bool stoppable = true) override;
  bool polls_keys() const override { return true; }

 private:
  void read_line();
  Machine& m_;
  std::function<PortPoll()> poll_;
  SerialSinkOptions o_;
  bool held_ = false;
};

}  // namespace tavo
