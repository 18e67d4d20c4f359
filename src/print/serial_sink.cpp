#include "print/serial_sink.h"

#include "platform/machine.h"

namespace tavo {

namespace {
constexpr int XON = 0x11, XOFF = 0x13;
}

SerialSink::SerialSink(Machine& m, std::function<PortPoll()> poll, SerialSinkOptions o)
    : m_(m), poll_(std::move(poll)), o_(o) {}

bool SerialSink::begin(std::string_view) {
  if (!m_.serial_present()) return fail(PrintFault::NoDevice, "TAVO_SERIAL");
  held_ = false;
  return true;
}

void SerialSink::read_line() {
  while (m_.serial_available() > 0) {
    int b = m_.serial_read();
    if (b == XOFF) held_ = true;
    if (b == XON) held_ = false;
  }
}

SinkResult SerialSink::write(std::string_view bytes, bool stoppable) {
  auto asks_stop = [&] { return stoppable && poll_ && poll_() == PortPoll::Stop; };
  for (char ch : bytes) {
    read_line();
    uint64_t since = m_.now_us();
    while (held_) {
      if (asks_stop()) return SinkResult::Stopped;
      if (m_.now_us() - since >= o_.stall_us) {
        fail(PrintFault::Stalled, "TAVO_SERIAL");
        return SinkResult::Failed;
      }
      m_.sleep_us(o_.wait_step_us);
      read_line();
    }
    if (!m_.serial_send(static_cast<uint8_t>(ch))) {
      fail(PrintFault::WriteFailed, "TAVO_SERIAL");
      return SinkResult::Failed;
    }
  }
  if (asks_stop()) return SinkResult::Stopped;
  return SinkResult::Ok;
}

}  // namespace tavo
