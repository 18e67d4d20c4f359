#include "speech/page_range.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/settings.h"
#include "display/pin.h"
#include "input/fields.h"
#include "screen/platform/console.h"
#include "screen/prompts.h"
#include "speech/voice.h"

namespace tavo {

namespace {

// Reads a page number of up to three digits at column x; returns the key
// that ended the input.
int page_number(int x, int* page) {
  char field[4];
  std::snprintf(field, sizeof field, "%-3d", std::clamp(*page, 0, 999));
  int row = y_row + 2;
  int keep = insflg;
  insflg = 0;  // typed digits replace the proposed ones
  gotoxy(x, row);
  cursor(1);
  int k = Input(field, 1, 1);
  cursor(0);
  insflg = keep;
  *page = std::atoi(field);
  return k;
}

}  // namespace

int page_range_fields(int fld, int* s_pge, int* e_pge) {
  for (;;) {
    if (fld != 2 && fld != 3) return fld;
    char text[64];
    std::snprintf(text, sizeof text, "[%3d]から[%3d]頁 [↑]戻る[ESC]中止", *s_pge, *e_pge);
    vram_out(45, y_row + 2, color_type[c_gide], text, 0);
    std::snprintf(text, sizeof text, "ｶｲｼ %-3d ｼｭｰﾘｮｰ %-3d", *s_pge, *e_pge);
    pin_disp_jis("%s", text);
    char num[8];
    if (fld == 2) {
      std::snprintf(num, sizeof num, "%-3d", *s_pge);
      voice("ｶｲｼ ﾍﾟｰｼﾞ %s", num);
      if (beep_msg) s_beep();
      int k = page_number(46, s_pge);
      if (k == 13 || k == 31) fld = 3;
      else if (k == 27) return PR_CANCEL;
      else if (k == 30) return PR_BACK;
    } else {
      std::snprintf(num, sizeof num, "%-3d", *e_pge);
      voice("ｼｭｰﾘｮｰ ﾍﾟｰｼﾞ %s", num);
      if (beep_msg) s_beep();
      int k = page_number(55, e_pge);
      if (k == 13) {
        if (*e_pge >= *s_pge) return PR_CONFIRM;
        t_beep();
      } else if (k == 27) {
        return PR_CANCEL;
      } else if (k == 30) {
        fld = 2;
      }
    }
  }
}

}  // namespace tavo
