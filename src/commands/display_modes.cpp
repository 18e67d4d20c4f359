#include "commands/display_modes.h"

#include "base/feedback.h"
#include "base/settings.h"
#include "platform/console.h"
#include "braille/cell_code.h"
#include "edit/char_entry.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"

namespace tavo {

namespace {

bool ink_only(int type) { return type == wum || type == nwum; }

// Katakana and NABCC, one column a cell: always editable; asked for while
// shown already, nothing more happens.
void one_column_type(int type, void (*beep)(), MsgId name) {
  cfg.no_edit = 0;
  if (cfg.disp_type == type) return;
  scr.tab_set_flg = 1;
  cfg.disp_type = type;
  if (cfg.beep_msg) beep();
  say(name);
  one_page_conv();
}

}  // namespace

void tenji_mode() {
  cfg.no_edit = 0;
  cfg.disp_type = tenji;
  scr.tab_set_flg = 1;
  if (cfg.beep_msg) s_beep();
  say(MSG_BRAILLE_VIEW);
  one_page_conv();
}

void wabun_mode() {
  cfg.disp_type = cfg.kana_type;
  cfg.no_edit = ink_only(cfg.disp_type) ? 1 : 0;
  // The ink-only English form runs as the mixed English display; the
  // translator tells the two apart by kana_type.
  if (cfg.disp_type == nwum) cfg.disp_type = nhk;
  scr.tab_set_flg = 1;
  if (cfg.beep_msg) d_beep();
  say(cfg.disp_type == nhk ? MSG_ENGLISH_KANA_VIEW : MSG_KANA_VIEW);
  one_page_conv();
}

void kata_mode() { one_column_type(kata, d_beep, MSG_KATAKANA_VIEW); }

void nabcc_mode() { one_column_type(nabcc, s_beep, MSG_NABCC_VIEW); }

void togule_wa_ei() {
  if (cfg.disp_type != tenji)
    tenji_mode();
  else
    wabun_mode();
}

void togule_ka_nab() {
  if (cfg.disp_type == nabcc)
    kata_mode();
  else
    nabcc_mode();
}

void togule_nhk_mode() {
  switch (cfg.kana_type) {
    case 2: cfg.kana_type = 3; break;
    case 3: cfg.kana_type = 2; break;
    case 4: cfg.kana_type = 5; break;
    case 5: cfg.kana_type = 4; break;
    default: break;
  }
  wabun_mode();
}

void level2_mode() {
  cfg.level2_flg = !cfg.level2_flg;
  if (cfg.level2_flg) {
    run.spc_cnt_bak = cfg.one_space;
    cfg.one_space = 1;
    cfg.kana_type = cfg.disp_type = nhk;
  } else {
    cfg.one_space = run.spc_cnt_bak;
    cfg.kana_type = cfg.disp_type = zkana;
  }
  // Both forms are mixed ones, one character a cell: editable, and drawn
  // two columns a cell, so the tab ruler is built again.
  cfg.no_edit = 0;
  scr.tab_set_flg = 1;
  if (run.first) return;
  say(MSG_GRADE2_MODE, on_off(cfg.level2_flg));
  if (cfg.beep_msg) s_beep();
  one_page_conv();
}

}  // namespace tavo
