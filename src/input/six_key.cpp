#include "input/six_key.h"

#include <algorithm>
#include <vector>

#include "base/feedback.h"
#include "base/messages.h"
#include "braille/cell_code.h"
#include "base/settings.h"
#include "display/pin.h"
#include "keyboard/kbd.h"
#include "input/keys.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

const LayoutName kytype_names[6] = {
    {"パーキンス方式", "ﾊﾟｰｷﾝｽ F"}, {"カニタイプ方式", "ｶﾆ O"}, {"テンキー方式２", "ﾃﾝｷｰ 4"},
    {"パーキンス方式", "ﾊﾟｰｷﾝｽ J"}, {"カニタイプ方式", "ｶﾆ E"}, {"テンキー方式１", "ﾃﾝｷｰ 1"},
};


namespace {

constexpr DotKey ch(char c) { return DotKey{Key::Char, static_cast<uint32_t>(c)}; }
constexpr DotKey kp(Key k) { return DotKey{k, 0}; }

// Dots 1 to 6 of each layout. The mirrored forms swap dots 1-3 with 4-6.
constexpr DotKey kLayouts[6][6] = {
    {ch('f'), ch('d'), ch('s'), ch('j'), ch('k'), ch('l')},                       // perk
    {ch('o'), ch('l'), ch('.'), ch('e'), ch('d'), ch('c')},                       // kani_r
    {kp(Key::KP4), kp(Key::KP1), kp(Key::KP0), kp(Key::KP5), kp(Key::KP2),
     kp(Key::KPDecimal)},                                                         // tenk
    {ch('j'), ch('k'), ch('l'), ch('f'), ch('d'), ch('s')},                       // perk_r
    {ch('e'), ch('d'), ch('c'), ch('o'), ch('l'), ch('.')},                       // kani
    {kp(Key::KP1), kp(Key::KP2), kp(Key::KP3), kp(Key::KP4), kp(Key::KP5),
     kp(Key::KP6)},                                                               // tenk_0
};

bool same_key(const DotKey& d, Key key, uint32_t base) {
  if (d.key != key) return false;
  return key != Key::Char || d.base == base;
}

// Collects the chord that the dot key `first` started; returns when all its
// keys are up (or, without key releases, when no new dot key came within
// the chord window).
void sense_chord(const KeyPress& first, int* cmd_key) {
  input.ten[dot_of_key(first.key, first.base)] = 1;
  if (kbd_nfer_down()) *cmd_key = k_cmd_nfer;
  Machine& m = machine();
  if (m.reports_releases()) {
    std::vector<DotKey> held{{first.key, first.base}};
    while (!held.empty()) {
      KeyEvent ev;
      if (!kbd_raw_next(ev, -1)) return;
      if (ev.key == Key::Muhenkan && ev.kind == KeyKind::Press) *cmd_key = k_cmd_nfer;
      if (is_modifier_key(ev.key)) continue;
      auto it = std::find_if(held.begin(), held.end(),
                             [&](const DotKey& h) { return same_key(h, ev.key, ev.base); });
      if (ev.kind == KeyKind::Release) {
        if (it != held.end()) held.erase(it);
      } else if (ev.kind == KeyKind::Press && it == held.end()) {
        held.push_back({ev.key, ev.base});
        if (int d = dot_of_key(ev.key, ev.base)) input.ten[d] = 1;
      }
    }
    return;
  }
  // Without releases: distinct dot keys less than the window apart.
  const uint64_t window = static_cast<uint64_t>(std::clamp(cfg.chord_ms, 30, 300)) * 1000;
  uint64_t last = first.t_us;
  for (;;) {
    uint64_t now = m.now_us();
    int64_t left = last + window > now ? static_cast<int64_t>(last + window - now) : 0;
    KeyEvent ev;
    if (!kbd_raw_next(ev, left)) return;
    if (ev.kind == KeyKind::Release || is_modifier_key(ev.key)) continue;
    int d = dot_of_key(ev.key, ev.base);
    if (ev.kind == KeyKind::Press && d && !input.ten[d] && ev.t_us < last + window) {
      input.ten[d] = 1;
      last = ev.t_us;
      continue;
    }
    kbd_unget(ev);
    return;
  }
}

}  // namespace

void ten_code(DotKey out[6]) {
  const DotKey* l = kLayouts[std::clamp(cfg.kytype, 0, 5)];
  bool mirror = input.ten_rev && cfg.kytype != tenk;
  for (int i = 0; i < 6; ++i) out[i] = l[mirror ? (i + 3) % 6 : i];
}

int dot_of_key(Key key, uint32_t base) {
  DotKey t[6];
  ten_code(t);
  for (int i = 0; i < 6; ++i)
    if (same_key(t[i], key, base)) return i + 1;
  return 0;
}

void rev_ten_code() {
  if (cfg.kytype == tenk) return;
  input.ten_rev = !input.ten_rev;
}

int get_key_6(unsigned* chp, int* cmd_key) {
  for (;;) {
    std::fill(std::begin(input.ten), std::end(input.ten), 0);
    unsigned code = cmd_inkey();
    *cmd_key = 0;
    if ((code & 0xFF00) == DISPLAY_CELL) {  // typed on the braille display's keys
      key_click();
      clear_key_buf();
      *chp = code & 0xFF;
      return 1;
    }
    if ((code & 0xFF00) == DISPLAY_ROUTE) {
      display_route = static_cast<int>(code & 0xFF);
      *chp = PIN_ROUTE;
      return 0;
    }
    const KeyPress k = input.last_press;
    // Only a printable key value starts a chord: with Ctrl held, or as the
    // first key of a ^Q, ^K or ^L sequence, a dot key is a command key, and
    // a keypad dot key without Num Lock is the cursor key it then is.
    int value = static_cast<int>(code & 0xFF), high = static_cast<int>(code >> 8);
    bool printable = ((value >= 0x20 && value < 0x7F) || (value >= 0xA1 && value <= 0xDF)) &&
                     high != CTRL_MARK && !check_two_key(high);
    if (printable && dot_of_key(k.key, k.base) && !k.repeat) {
      sense_chord(k, cmd_key);
      int pattern = 0;
      for (int i = 1; i <= 6; ++i)
        if (input.ten[i]) pattern |= 1 << (i - 1);
      if (pattern) {
        kbd_nfer_done();
        *chp = keyin_table[pattern];
        key_click();
        clear_key_buf();
        return 1;
      }
      continue;
    }
    kbd_nfer_done();
    if (code == 0x0020) {
      key_click();
      if (doc.dx == doc.page_col + 1) s_beep();
      clear_key_buf();
      *chp = 0x20;
      return 1;
    }
    int c = conv_key_code(code);
    if (c < 0 || c == WORD_CALL) continue;
    key_click();
    clear_key_buf();
    *chp = static_cast<unsigned>(c);
    return 0;
  }
}

void keybord_type() {
  if (run.first) return;
  if (cfg.beep_msg) d_beep();
  const LayoutName& n = kytype_names[std::clamp(cfg.kytype, 0, 5)];
  say(MSG_KEYBOARD_TYPE, n.shortname, n.screen);
  feedback().hold();
}

}  // namespace tavo
