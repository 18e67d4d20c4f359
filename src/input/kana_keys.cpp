#include "input/kana_keys.h"

#include <string>

#include "base/cells.h"
#include "base/feedback.h"
#include "base/settings.h"
#include "display/pin.h"
#include "input/kana_layout.h"
#include "input/kana_text.h"
#include "input/keys.h"
#include "input/romaji.h"
#include "keyboard/kbd.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "store/line_store.h"
#include "store/pool.h"

namespace tavo {

namespace {

// The dot-1 key of each six-key layout, as the announcement names it.
constexpr const char* kLayoutKey[6] = {"F", "O", "4", "J", "E", "1"};

void show_input_mode() {
  if (input.on_input_mode) input.on_input_mode();
}

void announce() {
  show_input_mode();
  if (cfg.key_kr6_flg == 0)
    say(MSG_INPUT_SIX_KEY, kLayoutKey[cfg.kytype >= 0 && cfg.kytype < 6 ? cfg.kytype : 0]);
  else if (cfg.key_kr_flg == KR_ROMA)
    say(MSG_INPUT_ROMAJI);
  else
    say(MSG_INPUT_KANA, cfg.jis_kana ? " JIS" : "", cfg.jis_kana ? "（JISかな配列）" : "");
  feedback().hold();
}

void switch_kind() {
  cfg.key_kr_flg = cfg.key_kr_flg == KR_KANA ? KR_ROMA : KR_KANA;
  announce();
}

void erase_echo() {
  if (input.echo_shown && input.on_echo_end) input.on_echo_end();
  input.echo_shown = false;
  gotoxy(input.echo_x, input.echo_y);
}

// The keys of the syllable so far at the cursor where it began.
void show_echo() {
  std::string_view keys = roma_echo(input.roma);
  if (keys.empty()) {
    if (input.echo_shown) erase_echo();
    return;
  }
  gotoxy(input.echo_x, input.echo_y);
  cputs(std::string(keys).c_str());
  input.echo_shown = true;
}

// The syllable ended in a cell that goes into the text now: entering it
// draws the line again, and the keys shown with it.
bool redrawn_by_entry(const RomaState& r) {
  if (!roma_has_pending(r) || pool.mem_full || cfg.no_edit) return false;
  const RomaEvent& e = r.pending[r.taken];
  return !e.command && e.cmd_key != k_cmd_swap && e.cmd_key != k_cmd_nfer;
}

// A committed character the rules cannot write in braille.
void refuse(uint32_t cp) {
  uint8_t two[2];
  int n = cp932_of_unicode(cp, two);
  std::string shown = n > 0 ? std::string(reinterpret_cast<char*>(two), static_cast<size_t>(n)) : std::string("?");
  say(MSG_NO_BRAILLE_FORM, shown);
  feedback().hold();
}

// The key a press gives in kana input with the JIS kana layout (also a key
// that types a character of its own, as the yen key may).
unsigned jis_key(unsigned code, const KeyPress& k) {
  if (!cfg.jis_kana || cfg.key_kr_flg != KR_KANA || k.key != Key::Char || (code > 0xFF && code != TEXT_KEY))
    return code;
  if (k.mods & (MOD_CTRL | MOD_ALT)) return code;
  uint8_t kana = jis_kana_key(k.base, k.text, (k.mods & MOD_SHIFT) != 0);
  return kana ? kana : code;
}

}  // namespace

void typing_drop() {
  roma_drop(input.roma);
  input.echo_shown = false;
}

int get_key_roma(unsigned* chp, int* cmd_key) {
  RomaState& r = input.roma;
  bool placed = false;
  for (;;) {
    RomaEvent e;
    if (roma_take(r, e)) {
      kbd_nfer_done();
      *cmd_key = 0;
      if (e.command) {
        int c = conv_key_code(e.ch);
        if (c < 0 || c == WORD_CALL) continue;
        key_click();
        clear_key_buf();
        *chp = static_cast<unsigned>(c);
        return 0;
      }
      if (e.cmd_key == k_cmd_nfer) {
        // The phrase call stands for the whole character: a voicing mark
        // split off a committed kana is not entered after the phrase.
        while (roma_has_pending(r) && !r.pending[r.taken].command && r.pending[r.taken].cmd_key == k_cmd_swap)
          roma_take(r, e);
        e = RomaEvent{false, e.ch, k_cmd_nfer};
      }
      if (e.cmd_key != -1) key_click();
      if (e.ch == CELL_BLANK && e.cmd_key == 0) {
        if (doc.dx == doc.page_col + 1) s_beep();
        clear_key_buf();
      }
      *chp = e.ch;
      *cmd_key = e.cmd_key;
      return 1;
    }
    if (!placed) {
      // Typing goes where the caller put the cursor; a syllable carried
      // over from the last key is shown there too.
      input.echo_x = wherex();
      input.echo_y = wherey();
      placed = true;
    }
    show_echo();
    unsigned code = cmd_text_inkey();
    const KeyPress k = input.last_press;
    bool nfer = kbd_nfer_down();
    code = jis_key(code, k);
    if (code == TEXT_KEY) {
      std::string utf8;
      utf8_append(utf8, k.text);
      CommitResult c = commit_text(r, cfg.key_kr_flg, utf8, nfer);
      if (c.erase_echo) erase_echo();
      for (uint32_t cp : c.refused) refuse(cp);
      continue;
    }
    RomaStep st = roma_key(r, code, cfg.key_kr_flg, nfer);
    if (st.toggle_kind || (st.erase_echo && !redrawn_by_entry(r))) erase_echo();
    if (st.erase_echo) input.echo_shown = false;
    if (st.beep) t_beep();
    if (st.toggle_kind) switch_kind();
  }
}

void key_k6_type() {
  typing_drop();
  cfg.key_kr6_flg = !cfg.key_kr6_flg;
  announce();
}

void key_kr6_type() {
  typing_drop();
  if (cfg.key_kr6_flg == 0) {
    cfg.key_kr6_flg = 1;
    cfg.key_kr_flg = KR_ROMA;
  } else if (cfg.key_kr_flg != KR_KANA) {
    cfg.key_kr_flg = KR_KANA;
  } else {
    cfg.key_kr6_flg = 0;
  }
  announce();
}

void key_kr_type() {
  if (!cfg.key_kr6_flg) return;
  typing_drop();
  switch_kind();
}

void jis_kana_toggle() {
  typing_drop();
  cfg.jis_kana = !cfg.jis_kana;
  toggle_beep(cfg.jis_kana);
  show_input_mode();
  say(cfg.jis_kana ? MSG_JIS_KANA_ON : MSG_JIS_KANA_OFF);
  feedback().hold();
}

EchoEnd::EchoEnd(void (*redraw)()) : saved_(input.on_echo_end) { input.on_echo_end = redraw; }
EchoEnd::~EchoEnd() { input.on_echo_end = saved_; }

}  // namespace tavo
