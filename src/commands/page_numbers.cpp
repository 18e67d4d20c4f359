#include "commands/page_numbers.h"

#include "base/feedback.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "edit/page_lines.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

namespace {

void number_pages(int s) {
  if (!cfg.p_gyou_flg) return;
  if (input_page_sts(s) != 1) return;
  int n = 1, page = 0;
  for (LINE_* p = doc.root; p && p != doc.end_pt; p = p->nxt_p, ++n) {
    if (!get_page_gyou(doc, n)) continue;
    if (++page >= ed.pge_bgn) write_page_gyou(p, s);
  }
  doc.update = 1;
  if (cfg.beep_msg) s_beep();
  one_page_conv();
}

}  // namespace

void add_page_no() { number_pages(1); }
void del_page_no() { number_pages(0); }

void line_no() {
  cfg.line_no_flg = !cfg.line_no_flg;
  scr.tab_set_flg = 1;
  toggle_beep(cfg.line_no_flg);
  say(MSG_LINE_NUMBERS, on_off(cfg.line_no_flg));
  one_page_conv();
}

}  // namespace tavo
