#include "commands/mode_toggles.h"

#include "base/feedback.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "input/six_key.h"
#include "platform/console.h"
#include "screen/render.h"
#include "screen/status.h"
#include "store/line_store.h"

namespace tavo {

void word_l_off() {
  cfg.w_l_flg = !cfg.w_l_flg;
  if (!cfg.w_l_flg && doc.dx > doc.page_col) doc.dx = doc.page_col;  // only word wrap lets the cursor past the last cell
  if (cfg.w_l_flg && cfg.beep_msg) s_beep();
  say(cfg.w_l_flg ? MSG_WORD_WRAP_ON : MSG_WORD_WRAP_OFF);
  scr.guide_flg = 0;
}

void r_only_mode() {
  cfg.read_only = !cfg.read_only;
  say(cfg.read_only ? MSG_READ_ONLY : MSG_SAVE_ALLOWED);
  scr.guide_flg = 0;
}

void alarm() {
  cfg.beep_msg = !cfg.beep_msg;
  say(cfg.beep_msg ? MSG_BUZZER_ON : MSG_BUZZER_OFF);
  scr.guide_flg = 0;
}

void flame_back() {
  cfg.back_color_flg = !cfg.back_color_flg;
  back_color_set(cfg.back_color_flg);
}

void rev_mode() {
  cfg.totumen = !cfg.totumen;
  scr.tab_set_flg = 1;
  toggle_beep(cfg.totumen);
  say(cfg.totumen ? MSG_RAISED_VIEW : MSG_SUNKEN_VIEW);
  drow_full_scrn();
  rev_ten_code();
}

void osekkai_mode() {
  static constexpr const char* kFolMsg[4] = {"ｾﾞﾛ", "1", "2", "3"};
  static constexpr const char* kDigit[4] = {"0", "1", "2", "3"};
  cfg.osekkai = cfg.osekkai >= 3 || cfg.osekkai < 0 ? 0 : cfg.osekkai + 1;
  say(MSG_FOLLOW_LEVEL, kFolMsg[cfg.osekkai], kDigit[cfg.osekkai]);
  scr.guide_flg = 0;
  set_scrn_top();
}

void scrn_size() {
  cfg.y_row = cfg.y_row == 21 ? 17 : 21;
  page_haed_ajust(doc, get_now_page(doc));
  clrscr();
  back_color_set(cfg.back_color_flg);
  toggle_beep(cfg.y_row == 21);
  say(MSG_SCREEN_ROWS, cfg.y_row == 21 ? 25 : 20);
  drow_full_scrn();
}

}  // namespace tavo
