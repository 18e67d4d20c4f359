#include "input/keys.h"

#include <algorithm>
#include <cstring>

#include "braille/cell_code.h"
#include "base/settings.h"
#include "display/pin.h"
#include "base/feedback.h"
#include "input/kana_keys.h"
#include "input/six_key.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "platform/machine.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

KeyReader input;
int display_route = 0;

namespace {

constexpr uint8_t kTwoKey[] = {C_Q, C_K, C_L, 0};
constexpr int kCtlCmdKey[] = {RIGHT, LEFT, UP, DOWN, SP, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
                              RLUP, RLDN, HOME, HELP, BS, XFER, NFER, '0', '1', '2', '3', '4', '5',
                              '6', '7', '8', '9', '-', '/', '*', '+', '=', '.', ',', C_I, 0};

bool in_ctl_cmd_key(int v) {
  for (const int* p = kCtlCmdKey; *p; ++p)
    if (*p == v) return true;
  return false;
}

int state_of(uint8_t mods) {
  if (mods & MOD_ALT) return ALT_STATE;
  if (mods & MOD_SHIFT) return SHIFT_MARK;
  if (mods & MOD_CTRL) return CTRL_MARK;
  return 0;
}

bool ten_key_layout() { return cfg.kytype == tenk || cfg.kytype == tenk_0; }

unsigned read_key_code(bool text);

// Nothing was there to take: idle work that is due is done now, else input
// is waited for, at most until that work is due.
void wait_or_idle() {
  const uint64_t due = input.idle_due && input.on_idle ? input.idle_due() : 0;
  if (due == 0) {
    wait_input_step();
    return;
  }
  const uint64_t now = machine().now_us();
  if (now >= due) {
    input.on_idle();
    return;
  }
  wait_input_step(static_cast<int64_t>(due - now));
}

}  // namespace

void wait_input_step(int64_t max_us) {
  for (int n = 0; speech.v_set_count > 0 && n < V_BUF_SIZE; ++n) {
    int before = speech.v_set_count;
    pr_char_out();
    if (speech.v_set_count == before) break;
  }
  screen_flush();
  int64_t wait = speech.v_set_count > 0 ? 1000 : -1;
  if (max_us >= 0 && (wait < 0 || max_us < wait)) wait = max_us;
  machine().wait_input(wait);
}

void keys_reset() {
  input = KeyReader{};
  key_kana_init(input.roma);
  speech.voice_inkey_char = 0;
}

int editing_key_value(const KeyPress& k) {
  switch (k.key) {
    case Key::F1: case Key::F2: case Key::F3: case Key::F4: case Key::F5:
    case Key::F6: case Key::F7: case Key::F8: case Key::F9: case Key::F10:
      return F1 + (static_cast<int>(k.key) - static_cast<int>(Key::F1));
    case Key::Home: return HOME;
    case Key::Up: return UP;
    case Key::PageUp: return RLUP;
    case Key::Left: return LEFT;
    case Key::Right: return RIGHT;
    case Key::End: return HELP;
    case Key::Down: return DOWN;
    case Key::PageDown: return RLDN;
    case Key::Insert: return C_P;
    case Key::Delete: return C_G;
    default: break;
  }
  if (k.key < Key::KP0 || k.key > Key::KPEqual || kbd_char(k) != 0) return -1;
  switch (k.key) {  // Num Lock off: the keypad's editing keys
    case Key::KP7: return HOME;
    case Key::KP8: return UP;
    case Key::KP9: return RLUP;
    case Key::KP4: return LEFT;
    case Key::KP6: return RIGHT;
    case Key::KP1: return HELP;
    case Key::KP2: return DOWN;
    case Key::KP3: return RLDN;
    case Key::KP0: return C_P;
    case Key::KPDecimal: return C_G;
    default: return -1;
  }
}

int key_value(const KeyPress& k, int state) {
  switch (k.key) {
    case Key::Escape: clear_key_buf(); return ESC;
    case Key::Backspace: return BS;
    case Key::Tab: return C_I;
    case Key::Enter: case Key::KPEnter: return C_M;
    case Key::F11: case Key::F12: return -1;
    case Key::Henkan: return XFER;
    case Key::Muhenkan: return NFER;
    default: break;
  }
  if (int e = editing_key_value(k); e >= 0) return e;
  if (k.key >= Key::KP0 && k.key <= Key::KPEqual) {
    uint8_t c = kbd_char(k);
    // Kana input turns keypad '.' into the small tsu and '+' into the
    // apostrophe; without Num Lock the '.' key stays Del.
    if (cfg.key_kr6_flg && (state == 0)) {
      if (k.key == Key::KPDecimal && c == '.') return 0xAF;
      if (k.key == Key::KPPlus) return '\'';
    }
    if (c) return c;
    switch (k.key) {  // Num Lock off: the signs stay signs
      case Key::KPDivide: return '/';
      case Key::KPMultiply: return '*';
      case Key::KPMinus: return '-';
      case Key::KPPlus: return '+';
      case Key::KPEqual: return '=';
      default: return -1;
    }
  }
  if (k.key != Key::Char) return -1;
  if (k.base == ' ' || k.text == ' ') return SP;
  int c = key_char_byte(k);
  if (c == 0) return -1;
  // The ten-key layouts carry editing keys on the top row.
  if (state == 0 && cfg.key_kr6_flg == 0 && ten_key_layout()) {
    switch (k.base) {
      case '7': return BS;
      case '8': return SP;
      case '9': return C_G;
      case ',': return C_I;
      case '2': if (cfg.kytype == tenk) return LEFT; break;
      case '3': if (cfg.kytype == tenk) return RIGHT; break;
      default: break;
    }
  }
  return c;
}

int check_two_key(int c) {
  for (const uint8_t* p = kTwoKey; *p; ++p)
    if (*p == c) return 1;
  return 0;
}

// The same Ctrl key again is dropped when it is the key repeating (held
// down), not when it is pressed again: two ^L commands in a row, or ^X ^X
// to move two lines, must both arrive. With key releases the terminal marks
// the repeats. Without, a repeat is the same physical key with Ctrl, right
// after itself (any key between, the second key of a prefix command too,
// makes it a new press), less than REPEAT_PACE_US after it came: the
// keyboard repeats 25 to 40 times a second, a deliberate second press takes
// 100 ms or more. The pace counts from the key's last arrival, dropped
// repeats included, so a key held down stays dropped.
int check_ten_key(int c, int sts1, const KeyPress& k) {
  bool repeating;
  if (machine().reports_releases()) {
    repeating = k.repeat;
  } else {
    bool same = input.old_ctrl && c == input.old_ch && k.key == input.old_key && k.base == input.old_base;
    repeating = same && k.t_us - input.old_ch_us < REPEAT_PACE_US;
  }
  remember_key(c, k, true);
  return repeating ? 0 : sts1;
}

void remember_key(int c, const KeyPress& k, bool ctrl) {
  input.old_ch = c;
  input.old_ch_us = k.t_us;
  input.old_key = k.key;
  input.old_base = k.base;
  input.old_ctrl = ctrl ? 1 : 0;
}

void key_click() {
  if (cfg.click) c_beep();
}

void display_type_text(const std::string& cp932) {
  const bool releases = machine().reports_releases();
  for (size_t i = 0; i < cp932.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(cp932[i]);
    uint32_t cp = 0;
    if (cp932_is_lead(b) && i + 1 < cp932.size()) {
      cp = cp932_pair_unicode(b, static_cast<uint8_t>(cp932[++i]));
    } else {
      cp = cp932_byte_unicode(b);
    }
    if (cp == 0) continue;
    KeyEvent ev;
    ev.key = Key::Char;
    ev.text = cp;
    ev.base = cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    ev.mods = cp >= 'A' && cp <= 'Z' ? MOD_SHIFT : 0;
    ev.t_us = machine().now_us();
    keyboard.pending.push_back(ev);
    if (releases) {
      ev.kind = KeyKind::Release;
      ev.text = 0;
      keyboard.pending.push_back(ev);
    }
  }
}

unsigned display_key() {
  pin_brlapi_check();
  int k = pin_bn_key(false);
  if (k == bn_key::CURSOR_TOGGLE) {
    pin.link.pin_cursor_flg = !pin.link.pin_cursor_flg;
    pin_disp_now_line();
    k = 0;
  }
  if (k) return static_cast<unsigned>(k);
  BrlKey b;
  while (pin_brl_key(b)) {
    switch (b.kind) {
      case BrlKey::Key: return static_cast<unsigned>(b.code);
      case BrlKey::Route: return DISPLAY_ROUTE | static_cast<unsigned>(std::min(b.column, 0xFF));
      case BrlKey::Cell: return DISPLAY_CELL | b.cell;
      case BrlKey::Text: display_type_text(b.text); return 0;
      case BrlKey::None: break;
    }
  }
  return 0;
}

unsigned cmd_inkey() { return read_key_code(false); }

unsigned cmd_text_inkey() { return read_key_code(true); }

namespace {

unsigned read_key_code(bool text) {
  for (;;) {
    if (unsigned d = display_key()) {
      input.last_press = KeyPress{};
      return d;
    }
    pr_char_out();
    uint8_t held = kbd_mods();
    input.sts = state_of(held);
    if (input.sts != input.sts_o) {
      if (input.on_mods) input.on_mods(input.sts == SHIFT_MARK ? 1 : input.sts == CTRL_MARK ? 2 : 0);
      input.sts_o = input.sts;
    }
    KeyPress k;
    bool got = false;
    if (kbd_take(k)) {
      got = true;
      int s = state_of(held | k.mods);
      if (s == ALT_STATE) continue;  // Alt held blocks input
      input.sts = s;
    }
    if (run.stop_key == 1) {
      run.stop_key = 0;
      k = KeyPress{};
      k.key = Key::Escape;
      got = true;
    }
    uint8_t cbyte = got ? key_char_byte(k) : 0;
    if (got) {
      if (input.sts == CTRL_MARK) {
        if (check_ten_key(cbyte, 1, k) == 0) got = false;
      } else {
        remember_key(cbyte, k, false);
      }
    }
    if (!got) {
      wait_or_idle();
      continue;
    }
    if (cfg.key_kr6_flg == 0 && k.key == Key::Char && k.text >= 'a' && k.text <= 'z') k.text -= 32;
    int v = key_value(k, input.sts);
    if (v < 0 && k.key == Key::F12 && (k.mods & (MOD_CTRL | MOD_ALT)) == 0 && !k.repeat) {
      // The stand-in of the non-conversion key, which terminals do not report.
      // Pressed again, it is taken back.
      bool again = keyboard.nfer_next;
      if (again)
        kbd_nfer_done();
      else
        kbd_nfer_next();
      say(again ? MSG_PHRASE_KEY_CANCELLED : MSG_PHRASE_KEY_NEXT);
      feedback().hold();
      continue;
    }
    if (v < 0 && text && k.key == Key::Char && k.text >= 0x80 && input.sts != CTRL_MARK) {
      input.last_press = k;
      return TEXT_KEY;
    }
    if (v < 0) continue;
    input.last_press = k;
    if (cfg.key_kr6_flg && input.sts == SHIFT_MARK && ((v >= 32 && v <= 43) || (v >= 58 && v <= 223))) input.sts = 0;
    if (input.sts == CTRL_MARK && v != 0 && !in_ctl_cmd_key(v)) input.sts = 0;
    if (check_two_key(v)) {
      KeyPress k2;
      for (;;) {
        pr_char_out();
        if (kbd_take(k2)) break;
        wait_input_step();
      }
      remember_key(key_char_byte(k2), k2, state_of(kbd_mods() | k2.mods) == CTRL_MARK);
      int v2 = key_value(k2, input.sts);
      if (v2 < 0) v2 = 0;
      if ((v2 >= 'A' && v2 <= 'Z') || (v2 >= 'a' && v2 <= 'z')) v2 = (v2 & ~0x20) - 64;
      return static_cast<unsigned>(v * 256 + v2);
    }
    return static_cast<unsigned>(input.sts * 256 + v);
  }
}

}  // namespace

int conv_key_code(unsigned code) {
  int r = -1;
  for (const KEY_CMD* p = key; p->cmd != 0xFFFF; ++p)
    if (p->key_code == code) {
      r = p->cmd;
      break;
    }
  if (mirrored_view()) {
    switch (r) {
      case CUR_RIGHT: return CUR_LEFT;
      case CUR_LEFT: return CUR_RIGHT;
      case WORD_RIGHT: return WORD_LEFT;
      case WORD_LEFT: return WORD_RIGHT;
      case LINE_TOP: return LINE_END;
      case LINE_END: return LINE_TOP;
      default: break;
    }
  }
  return r;
}

int get_key(unsigned* ch, int* cmd_key) {
  return cfg.key_kr6_flg ? get_key_roma(ch, cmd_key) : get_key_6(ch, cmd_key);
}

int sence_key() { return kbd_hit() ? 1 : 0; }

int inkey() {
  if (run.stop_key) {
    run.stop_key = 0;
    clear_key_buf();
    return ESC;
  }
  KeyPress k;
  if (!kbd_take(k)) return 0;
  key_click();
  // The keypad's 9 and 3 are the roll keys while they type no digit.
  switch (k.key) {
    case Key::Escape: clear_key_buf(); return ESC;
    case Key::PageUp: return RLUP;
    case Key::PageDown: return RLDN;
    case Key::KP9: case Key::KP3:
      if (uint8_t c = kbd_char(k)) return c;
      return k.key == Key::KP9 ? RLUP : RLDN;
    default: return key_char_byte(k);
  }
}

void wait_any_key() {
  KeyPress k;
  for (;;) {
    pr_char_out();
    if (run.stop_key) {
      run.stop_key = 0;
      return;
    }
    if (kbd_take(k)) {
      key_click();
      if (k.key == Key::Escape) clear_key_buf();
      return;
    }
    wait_input_step();
  }
}

}  // namespace tavo
