#include "screen/platform/headless_machine.h"

namespace tavo {

void HeadlessMachine::present(const ScreenModel& screen) {
  shown = screen;
  ++presents;
}

void HeadlessMachine::push(KeyEvent ev) {
  if (ev.t_us < now_) ev.t_us = now_;
  if (!keys_.empty() && ev.t_us < keys_.back().t_us) ev.t_us = keys_.back().t_us;
  keys_.push_back(ev);
}

void HeadlessMachine::advance(uint64_t us) { now_ += us; }

void HeadlessMachine::track_mods(const KeyEvent& ev) {
  uint8_t bit = 0;
  switch (ev.key) {
    case Key::ShiftL: case Key::ShiftR: bit = MOD_SHIFT; break;
    case Key::CtrlL: case Key::CtrlR: bit = MOD_CTRL; break;
    case Key::AltL: case Key::AltR: bit = MOD_ALT; break;
    default: return;
  }
  if (ev.kind == KeyKind::Release)
    mods_ &= static_cast<uint8_t>(~bit);
  else
    mods_ |= bit;
}

bool HeadlessMachine::peek_key(KeyEvent& ev) {
  if (keys_.empty() || keys_.front().t_us > now_) return false;
  ev = keys_.front();
  return true;
}

bool HeadlessMachine::poll_key(KeyEvent& ev) {
  if (!peek_key(ev)) return false;
  keys_.pop_front();
  track_mods(ev);
  return true;
}

bool HeadlessMachine::wait_input(int64_t timeout_us) {
  for (;;) {
    KeyEvent ev;
    if (peek_key(ev) || !serial_in.empty()) return true;
    if (!keys_.empty()) {
      uint64_t next = keys_.front().t_us;
      if (timeout_us >= 0 && next > now_ + static_cast<uint64_t>(timeout_us)) {
        now_ += static_cast<uint64_t>(timeout_us);
        return false;
      }
      now_ = next;
      return true;
    }
    if (timeout_us >= 0) {
      now_ += static_cast<uint64_t>(timeout_us);
      return false;
    }
    if (!idle_hook) return false;
    idle_hook();
  }
}

bool HeadlessMachine::lpt_busy() {
  if (lpt_busy_polls > 0) {
    --lpt_busy_polls;
    return true;
  }
  return false;
}

bool HeadlessMachine::lpt_write(uint8_t byte) {
  if (!lpt_attached) return false;
  lpt_bytes.push_back(byte);
  return true;
}

bool HeadlessMachine::serial_open(int) {
  if (serial_fails) return false;
  serial_is_open = true;
  return true;
}

bool HeadlessMachine::serial_send(uint8_t byte) {
  if (!serial_is_open) return false;
  serial_bytes.push_back(byte);
  return true;
}

int HeadlessMachine::serial_available() { return static_cast<int>(serial_in.size()); }

int HeadlessMachine::serial_read() {
  if (serial_in.empty()) return -1;
  int b = serial_in.front();
  serial_in.pop_front();
  return b;
}

}  // namespace tavo
