#include "commands/mode_toggles.h"

#include "base/settings.h"
#include "display/pin.h"
#include "edit/char_entry.h"
#include "input/six_key.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

namespace {

// A setting's new state in three forms: the first text of each pair when it
// is now on, the second when off.
void announce(bool on, const char* speech, const char* spoken_on, const char* spoken_off, const char* braille,
              const char* shown_on, const char* shown_off, const char* screen, const char* screen_on,
              const char* screen_off) {
  voice(speech, on ? spoken_on : spoken_off);
  pin_disp_jis(braille, on ? shown_on : shown_off);
  comment(screen, on ? screen_on : screen_off);
  scr.guide_flg = 0;
}

}  // namespace

void word_l_off() {
  cfg.w_l_flg = !cfg.w_l_flg;
  if (!cfg.w_l_flg && doc.dx > doc.page_col) doc.dx = doc.page_col;  // only word wrap lets the cursor past the last cell
  if (cfg.w_l_flg && cfg.beep_msg) s_beep();
  announce(cfg.w_l_flg, "ﾜｰﾄﾞﾗ'ｯﾌﾟ %s", "ｵ'ﾝ", "ｵ'ﾌ", "ﾜｰﾄﾞﾗｯﾌﾟ %s", "ｵﾝ", "ｵﾌ", "ワードラップをしま%s", "す", "せん");
}

void r_only_mode() {
  cfg.read_only = !cfg.read_only;
  announce(cfg.read_only, "%s", "ﾘｰﾄﾞｵ'ﾝﾘｰ", "ﾎｶﾝ ｶﾉｰ", "%s", "ﾘｰﾄﾞ ｵﾝﾘｰ", "ﾎｶﾝ ｶﾉｰ", "ファイルを%sにしました。",
           "リードオンリー", "保管可能");
}

void alarm() {
  s_beep();
  cfg.beep_msg = !cfg.beep_msg;
  announce(cfg.beep_msg, "ﾌﾞ'ｻﾞｰ %s", "ｵ'ﾝ", "ｵ'ﾌ", "ﾌﾞｻﾞｰ %s", "ｵﾝ", "ｵﾌ", "ブザーを鳴らしま%s", "す", "せん");
}

void flame_back() {
  cfg.back_color_flg = !cfg.back_color_flg;
  back_color_set(cfg.back_color_flg);
}

void rev_mode() {
  cfg.totumen = !cfg.totumen;
  scr.tab_set_flg = 1;
  toggle_beep(cfg.totumen);
  voice("%s ﾋｮ'ｰｼﾞ", cfg.totumen ? "ﾄﾂﾒﾝ" : "ｵｰﾒﾝ");
  drow_full_scrn();
  rev_ten_code();
}

void scrn_size() {
  cfg.y_row = cfg.y_row == 21 ? 17 : 21;
  page_haed_ajust(get_now_page());
  clrscr();
  back_color_set(cfg.back_color_flg);
  toggle_beep(cfg.y_row == 21);
  voice("%sｷﾞｮｰｶﾞ'ﾒﾝ", cfg.y_row == 21 ? "25" : "20");
  drow_full_scrn();
}

}  // namespace tavo
