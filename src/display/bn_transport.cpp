#include "display/bn_transport.h"

#include <time.h>

#include <cerrno>

#include <iterator>

#include "platform/machine.h"

namespace tavo {

uint64_t BnPauseSchedule::until(uint64_t now, uint64_t us) {
  const uint64_t base = now >= deadline_us_ && now - deadline_us_ < kSlackUs ? deadline_us_ : now;
  deadline_us_ = base + us;
  return deadline_us_;
}

// The serial device.

std::unique_ptr<BnSerialTransport> BnSerialTransport::open(const std::string& path, int rs_speed,
                                                           std::string& why) {
  int baud = serial_baud_of_code(rs_speed);
  if (baud == 0) {
    why = "the serial port is unused";
    return nullptr;
  }
  std::unique_ptr<BnSerialTransport> t(new BnSerialTransport);
  why = t->port_.open(path, baud);
  if (!why.empty()) return nullptr;
  return t;
}

bool BnSerialTransport::send(uint8_t byte) { return port_.send(byte) == SerialPort::Send::Sent; }

void BnSerialTransport::fill() {
  uint8_t buf[256];
  while (size_t n = port_.read(buf, sizeof buf)) in_.insert(in_.end(), buf, buf + n);
}

int BnSerialTransport::available() {
  fill();
  return static_cast<int>(in_.size());
}

int BnSerialTransport::read() {
  if (in_.empty()) fill();
  if (in_.empty()) return -1;
  int b = in_.front();
  in_.pop_front();
  return b;
}

uint64_t BnSerialTransport::now_us() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1'000'000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

void BnSerialTransport::pause_us(uint64_t us) {
  const uint64_t now = now_us();
  const uint64_t until = schedule_.until(now, us);
  if (until <= now) return;
  struct timespec ts = {static_cast<time_t>(until / 1'000'000u), static_cast<long>(until % 1'000'000u) * 1000};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

// The machine layer's port.

bool BnMachineTransport::send(uint8_t byte) { return m_.serial_send(byte); }
int BnMachineTransport::available() { return m_.serial_available(); }
int BnMachineTransport::read() { return m_.serial_read(); }
uint64_t BnMachineTransport::now_us() { return m_.now_us(); }
void BnMachineTransport::pause_us(uint64_t us) {
  const uint64_t now = m_.now_us();
  const uint64_t until = schedule_.until(now, us);
  if (until > now) m_.sleep_us(until - now);
}
bool BnMachineTransport::lost() { return m_.serial_lost(); }
std::string BnMachineTransport::lost_reason() { return m_.serial_lost_reason(); }

// The capturing line.

std::vector<uint8_t> BnCaptureTransport::bytes() const {
  std::vector<uint8_t> out;
  out.reserve(sent_.size());
  for (const Sent& s : sent_) out.push_back(s.byte);
  return out;
}

void BnCaptureTransport::arrive(uint8_t byte, uint64_t at_us) {
  // In time order; bytes due at the same time keep the order they came in.
  auto it = script_.end();
  while (it != script_.begin() && std::prev(it)->at_us > at_us) --it;
  script_.insert(it, {byte, at_us});
}

bool BnCaptureTransport::send(uint8_t byte) {
  if (failing_) return false;
  sent_.push_back({byte, now_});
  for (Answer& a : answers_) {
    if (a.done || a.trigger.size() > sent_.size()) continue;
    bool match = true;
    size_t base = sent_.size() - a.trigger.size();
    for (size_t i = 0; i < a.trigger.size() && match; ++i)
      match = sent_[base + i].byte == static_cast<uint8_t>(a.trigger[i]);
    if (match) {
      a.done = true;
      arrive(a.reply, now_);
    }
  }
  return true;
}

int BnCaptureTransport::available() {
  int n = 0;
  for (const Scripted& s : script_) {
    if (s.at_us > now_) break;
    ++n;
  }
  return n;
}

int BnCaptureTransport::read() {
  if (script_.empty() || script_.front().at_us > now_) return -1;
  int b = script_.front().byte;
  script_.pop_front();
  return b;
}

}  // namespace tavo
