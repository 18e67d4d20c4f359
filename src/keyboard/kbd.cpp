#include "keyboard/kbd.h"

#include <deque>

#include "base/settings.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace tavo {

Keyboard keyboard;

namespace {

void note(const KeyEvent& ev) {
  if (ev.key == Key::Muhenkan) keyboard.nfer_down = ev.kind != KeyKind::Release;
}

bool front(KeyEvent& ev) {
  if (!keyboard.pending.empty()) {
    ev = keyboard.pending.front();
    return true;
  }
  return machine().peek_key(ev);
}

void pop() {
  KeyEvent ev;
  if (!keyboard.pending.empty()) {
    ev = keyboard.pending.front();
    keyboard.pending.pop_front();
  } else if (!machine().poll_key(ev)) {
    return;
  }
  note(ev);
}

}  // namespace

uint8_t kbd_char(const KeyPress& k) {
  uint32_t t = k.text;
  if (t >= 0x20 && t < 0x7F) return static_cast<uint8_t>(t);
  if (t >= 0xFF61 && t <= 0xFF9F) return static_cast<uint8_t>(t - 0xFF61 + 0xA1);
  return 0;
}

namespace {

// A press that must not act while the screen is hidden.
bool refused_unseen(const KeyEvent& ev) {
  if (keyboard.quitting || !machine().screen_hidden()) return false;
  if (ev.key == Key::Escape) return false;
  if (!keyboard.after_escape) return true;
  // The quit command of the ESC menu: Q, its kana key, F10.
  const bool quit = (ev.key == Key::Char && (ev.base == 'q' || ev.text == 0xFF80)) || ev.key == Key::F10;
  return !quit;
}

}  // namespace

bool kbd_hit() {
  KeyEvent ev;
  while (front(ev)) {
    if (ev.kind == KeyKind::Release || is_modifier_key(ev.key)) {
      pop();
      continue;
    }
    if (ev.key == Key::Pause) {
      // Ctrl+Break stops what is running, as Ctrl-C from outside does.
      if (ev.mods & MOD_CTRL) run.stop_key = 1;
      pop();
      continue;
    }
    if (refused_unseen(ev)) {
      pop();
      keyboard.after_escape = false;
      machine().bell(1);
      continue;
    }
    return true;
  }
  return false;
}

bool kbd_take(KeyPress& k) {
  if (!kbd_hit()) return false;
  KeyEvent ev;
  front(ev);
  pop();
  k = KeyPress{ev.key, ev.base, ev.text, ev.mods, ev.kind == KeyKind::Repeat, ev.t_us};
  keyboard.after_escape = ev.key == Key::Escape;
  return true;
}

bool kbd_wait(int64_t timeout_us) {
  Machine& m = machine();
  uint64_t until = timeout_us >= 0 ? m.now_us() + static_cast<uint64_t>(timeout_us) : 0;
  for (;;) {
    if (kbd_hit() || run.stop_key) return true;
    screen_flush();
    int64_t left = -1;
    if (timeout_us >= 0) {
      uint64_t now = m.now_us();
      if (now >= until) return false;
      left = static_cast<int64_t>(until - now);
    }
    if (!m.wait_input(left) && (timeout_us < 0 || m.now_us() >= until)) return kbd_hit();
  }
}

void kbd_flush() {
  const int quitting = keyboard.quitting;
  keyboard = Keyboard{};
  keyboard.quitting = quitting;
  KeyEvent ev;
  while (machine().poll_key(ev)) {
  }
}

uint8_t kbd_mods() { return machine().held_mods(); }

bool kbd_raw_next(KeyEvent& ev, int64_t timeout_us) {
  if (!keyboard.pending.empty()) {
    ev = keyboard.pending.front();
    keyboard.pending.pop_front();
    note(ev);
    return true;
  }
  Machine& m = machine();
  if (!m.poll_key(ev)) {
    screen_flush();
    if (!m.wait_input(timeout_us) || !m.poll_key(ev)) return false;
  }
  note(ev);
  return true;
}

bool kbd_nfer_down() { return keyboard.nfer_down || keyboard.nfer_next; }

void kbd_nfer_next() { keyboard.nfer_next = true; }

void kbd_nfer_done() { keyboard.nfer_next = false; }

void kbd_unget(const KeyEvent& ev) { keyboard.pending.push_front(ev); }

uint8_t key_char_byte(const KeyPress& k) {
  if (k.key == Key::Char) {
    if ((k.mods & MOD_CTRL) && k.base >= 'a' && k.base <= 'z') return static_cast<uint8_t>(k.base - 'a' + 1);
    uint8_t c = kbd_char(k);
    if (c) return c;
    if (k.base >= 0x20 && k.base < 0x7F) return static_cast<uint8_t>(k.base);
    return 0;
  }
  switch (k.key) {
    case Key::Enter: case Key::KPEnter: return 13;
    case Key::Tab: return 9;
    case Key::Escape: return 27;
    case Key::Backspace: return 8;
    default: break;
  }
  if (k.key >= Key::KP0 && k.key <= Key::KPEqual) return kbd_char(k);
  return 0;
}

}  // namespace tavo
