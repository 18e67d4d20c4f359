#include "print/print_sink.h"

#include <algorithm>

#include "platform/machine.h"

namespace tavo {

namespace {

constexpr MsgId kFaultMsg[] = {
    MSG_COUNT,
    MSG_PRINT_NO_DEVICE,
    MSG_PRINT_WRITE_FAILED,
    MSG_PRINT_STALLED,
    MSG_PRINT_BAD_TARGET,
    MSG_PRINT_NO_CUPS,
    MSG_PRINT_SERVER_UNREACHABLE,
    MSG_PRINT_NO_QUEUE,
    MSG_PRINT_REFUSED,
};
static_assert(std::size(kFaultMsg) == static_cast<size_t>(PrintFault::Refused) + 1);

}  // namespace

MsgId print_fault_msg(PrintFault f) { return kFaultMsg[static_cast<size_t>(f)]; }

bool PrintSink::fail(PrintFault f, std::string detail) {
  error_.fault = f;
  error_.detail = std::move(detail);
  return false;
}

// Memory.

bool CaptureSink::begin(std::string_view t) {
  ++begun;
  title = t;
  return true;
}

SinkResult CaptureSink::write(std::string_view b, bool stoppable) {
  auto left = [&](size_t at) { return at > bytes.size() ? at - bytes.size() : 0; };
  size_t n = b.size();
  SinkResult r = SinkResult::Ok;
  if (stoppable && stop_at != kNever && left(stop_at) < n) {
    n = left(stop_at);
    r = SinkResult::Stopped;
  }
  if (fail_at != kNever && left(fail_at) < n) {
    n = left(fail_at);
    r = SinkResult::Failed;
  }
  bytes.append(b.substr(0, n));
  if (r == SinkResult::Stopped) stop_at = kNever;  // one stop, as a user gives it
  if (r == SinkResult::Failed) fail(PrintFault::WriteFailed, "capture limit");
  return r;
}

bool CaptureSink::paper_break() {
  breaks.push_back(bytes.size());
  return true;
}

bool CaptureSink::end(bool c) {
  ++ended;
  completed = c;
  return true;
}

// The printer port.

PortSink::PortSink(Machine& m, std::function<PortPoll()> poll, PortSinkOptions o)
    : m_(m), poll_(std::move(poll)), o_(o) {}

bool PortSink::begin(std::string_view) {
  if (!m_.lpt_present()) return fail(PrintFault::NoDevice, "TAVO_LPT");
  return true;
}

SinkResult PortSink::write(std::string_view bytes, bool stoppable) {
  auto asks_stop = [&] { return stoppable && poll_ && poll_() == PortPoll::Stop; };
  for (char ch : bytes) {
    uint8_t b = static_cast<uint8_t>(ch);
    uint64_t since = m_.now_us();
    for (;;) {
      if (!m_.lpt_busy()) {
        if (m_.lpt_write(b)) break;
        // Refused while not busy: the device is gone or broken.
        if (!m_.lpt_busy()) {
          fail(PrintFault::WriteFailed, "TAVO_LPT");
          return SinkResult::Failed;
        }
      }
      if (asks_stop()) return SinkResult::Stopped;
      if (m_.now_us() - since >= o_.stall_us) {
        fail(PrintFault::Stalled, "TAVO_LPT");
        return SinkResult::Failed;
      }
      m_.sleep_us(o_.wait_step_us);
    }
    if (asks_stop()) return SinkResult::Stopped;
  }
  return SinkResult::Ok;
}

// A pass's bytes.

void PrintOut::put(std::string_view bytes) {
  if (stopped_ || failed_ || bytes.empty()) return;
  switch (sink_.write(bytes, true)) {
    case SinkResult::Ok: break;
    case SinkResult::Stopped: stopped_ = true; break;
    case SinkResult::Failed: failed_ = true; break;
  }
}

void PrintOut::put_final(std::string_view bytes) {
  if (failed_ || bytes.empty()) return;
  if (sink_.write(bytes, false) == SinkResult::Failed) failed_ = true;
}

bool PrintOut::clear_stop() {
  bool was = stopped_;
  stopped_ = false;
  return was;
}

}  // namespace tavo
