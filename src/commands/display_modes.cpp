#include "commands/display_modes.h"

#include "braille/cell_code.h"
#include "app/app.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"

namespace tavo {

namespace {

bool ink_only(int type) { return type == wum || type == nwum; }

// Katakana and NABCC, one column a cell: always editable; asked for while
// shown already, nothing more happens.
void one_column_type(int type, void (*beep)(), const char* speech) {
  no_edit = 0;
  if (disp_type == type) return;
  tab_set_flg = 1;
  disp_type = type;
  if (beep_msg) beep();
  voice("%s", speech);
  one_page_conv();
}

}  // namespace

void tenji_mode() {
  no_edit = 0;
  disp_type = tenji;
  tab_set_flg = 1;
  if (beep_msg) s_beep();
  voice("ﾃﾝｼﾞ");
  one_page_conv();
}

void wabun_mode() {
  disp_type = kana_type;
  no_edit = ink_only(disp_type) ? 1 : 0;
  // The ink-only English form runs as the mixed English display; the
  // translator tells the two apart by kana_type.
  if (disp_type == nwum) disp_type = nhk;
  tab_set_flg = 1;
  if (beep_msg) d_beep();
  voice(disp_type == nhk ? "ｴｲｶﾅ" : "ｶﾅ");
  one_page_conv();
}

void kata_mode() { one_column_type(kata, d_beep, "ﾊﾝｶｸ ｶﾀｶ'ﾅ"); }

void nabcc_mode() { one_column_type(nabcc, s_beep, "ﾅ'ﾋﾞｯｸ"); }

void togule_wa_ei() {
  if (disp_type != tenji)
    tenji_mode();
  else
    wabun_mode();
}

void togule_ka_nab() {
  if (disp_type == nabcc)
    kata_mode();
  else
    nabcc_mode();
}

void togule_nhk_mode() {
  switch (kana_type) {
    case 2: kana_type = 3; break;
    case 3: kana_type = 2; break;
    case 4: kana_type = 5; break;
    case 5: kana_type = 4; break;
    default: break;
  }
  wabun_mode();
}

void level2_mode() {
  level2_flg = !level2_flg;
  if (level2_flg) {
    spc_cnt_bak = one_space;
    one_space = 1;
    kana_type = disp_type = nhk;
  } else {
    one_space = spc_cnt_bak;
    kana_type = disp_type = zkana;
  }
  // Both forms are mixed ones, one character a cell: editable, and drawn
  // two columns a cell, so the tab ruler is built again.
  no_edit = 0;
  tab_set_flg = 1;
  if (first) return;
  voice("ﾆ'ｷｭｰ ﾃﾝｼﾞﾓ'ｰﾄﾞ%s", on_off(level2_flg));
  if (beep_msg) s_beep();
  one_page_conv();
}

}  // namespace tavo
