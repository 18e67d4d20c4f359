#include "platform/headless_machine.h"

#include <cstdio>
#include <cstdlib>

#include <cstdint>
#include <ctime>

#include "platform/cp932.h"

namespace tavo {

namespace {

// What a key of the Japanese 106-key keyboard types with Shift.
uint32_t jp106_shifted(uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  static constexpr const char kFrom[] = "123456789-^\\@[;:],./";
  static constexpr const char kTo[] = "!\"#$%&'()=~|`{+*}<>?";
  for (int i = 0; kFrom[i]; ++i)
    if (static_cast<uint32_t>(kFrom[i]) == c) return static_cast<uint32_t>(static_cast<uint8_t>(kTo[i]));
  if (c == '0') return 0;  // Shift+0 types nothing there
  return c;
}

// What a keypad key types (with Num Lock on).
uint32_t keypad_text(Key k) {
  if (k >= Key::KP0 && k <= Key::KP9) return '0' + (static_cast<int>(k) - static_cast<int>(Key::KP0));
  switch (k) {
    case Key::KPDecimal: return '.';
    case Key::KPDivide: return '/';
    case Key::KPMultiply: return '*';
    case Key::KPMinus: return '-';
    case Key::KPPlus: return '+';
    case Key::KPEqual: return '=';
    default: return 0;
  }
}

}  // namespace

void HeadlessMachine::present(const ScreenModel& screen) {
  shown = screen;
  ++presents;
  if (present_hook) present_hook();
  if (!wire) return;
  struct timespec t0, t1;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  wire_last = render_update(*wire, screen);
  clock_gettime(CLOCK_MONOTONIC, &t1);
  wire_ns += static_cast<uint64_t>((t1.tv_sec - t0.tv_sec) * 1'000'000'000LL + (t1.tv_nsec - t0.tv_nsec));
  wire_bytes += wire_last.size();
  ++wire_frames;
}

void HeadlessMachine::invalidate() {
  if (wire) *wire = TermState{};
}

void HeadlessMachine::set_wire(bool on) {
  if (on && !wire) wire = std::make_unique<TermState>();
  if (!on) wire.reset();
}

void HeadlessMachine::push(KeyEvent ev) {
  if (!releases_) {
    if (ev.kind == KeyKind::Release || is_modifier_key(ev.key)) return;
    ev.kind = KeyKind::Press;
  }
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
  idle_since_ = now_;
  return true;
}

bool HeadlessMachine::wait_input(int64_t timeout_us) {
  const uint64_t until = timeout_us >= 0 ? now_ + static_cast<uint64_t>(timeout_us) : UINT64_MAX;
  for (;;) {
    KeyEvent ev;
    if (peek_key(ev) || !serial_in.empty()) return true;
    if (!keys_.empty()) {
      uint64_t next = keys_.front().t_us;
      if (next > until) {
        now_ = until;
        return false;
      }
      now_ = next;
      return true;
    }
    // Nothing scripted: the test decides what comes next.
    if (timeout_us < 0) {
      if (!idle_hook) {
        // Nothing could ever arrive: stop the run instead of hanging it.
        std::fputs("headless machine: the program waits for input that was never scripted\n", stderr);
        std::abort();
      }
      idle_hook();
      idle_since_ = now_;
      continue;
    }
    uint64_t hook_at = idle_since_ + idle_grace_us;
    if (idle_hook && hook_at <= until) {
      if (hook_at > now_) now_ = hook_at;
      idle_hook();
      idle_since_ = now_;
      continue;
    }
    now_ = until;
    return false;
  }
}

void HeadlessMachine::key(KeyKind kind, uint32_t ch, uint8_t mods, uint64_t at_us) {
  KeyEvent ev;
  ev.key = Key::Char;
  ev.kind = kind;
  ev.mods = mods;
  ev.base = (ch >= 'A' && ch <= 'Z') ? ch + 32 : ch;
  if (kind != KeyKind::Release && !(mods & (MOD_CTRL | MOD_ALT)))
    ev.text = (mods & MOD_SHIFT) ? jp106_shifted(ev.base) : ev.base;
  ev.t_us = at_us;
  push(ev);
}

void HeadlessMachine::key(KeyKind kind, Key k, uint8_t mods, uint64_t at_us) {
  KeyEvent ev;
  ev.key = k;
  ev.kind = kind;
  ev.mods = mods;
  if (kind != KeyKind::Release && !(mods & (MOD_CTRL | MOD_ALT))) ev.text = keypad_text(k);
  ev.t_us = at_us;
  push(ev);
}

void HeadlessMachine::tap(uint32_t ch, uint8_t mods, uint64_t at_us, uint64_t hold_us) {
  uint64_t t = at_us ? at_us : script_end_us();
  key(KeyKind::Press, ch, mods, t);
  key(KeyKind::Release, ch, mods, t + hold_us);
}

void HeadlessMachine::tap(Key k, uint8_t mods, uint64_t at_us, uint64_t hold_us) {
  uint64_t t = at_us ? at_us : script_end_us();
  key(KeyKind::Press, k, mods, t);
  key(KeyKind::Release, k, mods, t + hold_us);
}

void HeadlessMachine::type_text(std::string_view utf8, uint64_t gap_us) {
  uint64_t t = script_end_us();
  while (!utf8.empty()) {
    uint32_t cp;
    int n = utf8_decode(utf8, &cp);
    if (n <= 0) {
      utf8.remove_prefix(1);
      continue;
    }
    utf8.remove_prefix(static_cast<size_t>(n));
    KeyEvent ev;
    ev.key = Key::Char;
    ev.base = (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    ev.text = cp;
    ev.mods = (cp >= 'A' && cp <= 'Z') ? MOD_SHIFT : 0;
    ev.t_us = t;
    push(ev);
    ev.kind = KeyKind::Release;
    ev.text = 0;
    ev.t_us = t + gap_us / 2;
    push(ev);
    t += gap_us;
  }
}

std::string HeadlessMachine::row_utf8(int y, bool trim) const {
  if (y < 1 || y > SCREEN_H) return std::string();
  std::string s = cells_utf8(shown.cell[y - 1], SCREEN_W);
  if (trim) s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string HeadlessMachine::screen_utf8(bool trim) const {
  std::string s;
  for (int y = 1; y <= SCREEN_H; ++y) s += row_utf8(y, trim) + "\n";
  return s;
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
  if (serial_fails || !serial_attached) return false;
  serial_is_open = true;
  return true;
}

bool HeadlessMachine::serial_send(uint8_t byte) {
  if (!serial_is_open || serial_gone) return false;
  serial_bytes.push_back(byte);
  if (serial_peer) serial_peer(byte);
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
