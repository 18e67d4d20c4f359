#include "commands/navigation.h"

#include <algorithm>
#include <cstring>

#include "commands/command_table.h"
#include "commands/search_cmds.h"
#include "base/feedback.h"
#include "base/settings.h"
#include "edit/cursor.h"
#include "edit/cursor_voice.h"
#include "edit/page_lines.h"
#include "edit/search.h"
#include "screen/fields.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {


void line_top() { doc.dx = 1; }

void page_top() {
  page_haed_ajust(doc, get_now_page(doc));
  doc.dx = 1;
  one_page_conv();
  page_gyou_syori(doc.now_line, DOWN, 1);
}

void page_togule() {
  if (cmds.page_top_flg)
    page_end();
  else
    page_top();
  cmds.page_top_flg = !cmds.page_top_flg;
}

void scrn_end() {
  while (doc.dy < cfg.y_row && doc.ep->nxt_p) {
    doc.ep = doc.ep->nxt_p;
    ++doc.now_line;
    ++doc.dy;
  }
  if (doc.ep == doc.end_pt && doc.ep->prv_p) {
    doc.ep = doc.ep->prv_p;
    --doc.now_line;
    if (doc.dy > 1) --doc.dy;
  }
  page_gyou_syori(doc.now_line, UP, 1);
  line_end();
  if (cfg.beep_msg) s_beep();
  say(MSG_SCREEN_END);
  disp_line(doc.ep->m_buf, doc.dy);
}

void file_top() {
  doc.scrn_top = doc.ep = doc.root;
  doc.now_line = 1;
  doc.dy = 1;
  if (cfg.beep_msg) s_beep();
  say(MSG_DOCUMENT_TOP);
  one_page_conv();
  page_gyou_syori(doc.now_line, DOWN, 1);
}

void file_end() {
  doc.ep = doc.scrn_top = doc.end_pt;
  doc.now_line = doc.m_line;
  doc.dy = 1;
  while (doc.dy < cfg.y_row && doc.scrn_top->prv_p) {
    doc.scrn_top = doc.scrn_top->prv_p;
    ++doc.dy;
  }
  if (doc.ep == doc.end_pt && doc.ep->prv_p) {
    if (doc.scrn_top->prv_p) {
      doc.scrn_top = doc.scrn_top->prv_p;
    } else {
      --doc.dy;
    }
    doc.ep = doc.ep->prv_p;
    --doc.now_line;
  }
  if (cfg.beep_msg) s_beep();
  say(MSG_DOCUMENT_END);
  one_page_conv();
  page_gyou_syori(doc.now_line, DOWN, 1);
}

void title_prv() { title_search(-title_line); }
void title_nxt() { title_search(title_line); }
void mes_prv() { title_search(-sentence_start); }
void mes_nxt() { title_search(sentence_start); }

void block_bgn() {}
void block_end() {}

void tab_set() {
  if (run.first) {
    std::memset(cfg.tab_tbl, 0, 66);
    return;
  }
  say(MSG_TAB_STOPS);
  ask_tab_pos();
}

void tab_cmd() {
  bool any = false;
  for (int i = 0; i < 65; ++i)
    if (cfg.tab_tbl[i] == 1) any = true;
  if (any) {
    ++doc.dx;
    while (doc.dx <= doc.page_col && cfg.tab_tbl[doc.dx - 1] != 1) ++doc.dx;
    if (doc.dx > doc.page_col) doc.dx = 1;
    if (cfg.voice_flg) voice_pxy(0);
  }
  scr.guide_flg = 0;
}

void tab_disp() {
  scr.tab_disp_flg = !scr.tab_disp_flg;
  toggle_beep(scr.tab_disp_flg);
  say(scr.tab_disp_flg ? MSG_TAB_RULER_ON : MSG_TAB_RULER_OFF);
  scr.guide_flg = 0;
}

namespace {

// Runs one of the numeric jump prompts on the comment line.
bool ask_number(int which, int width) {
  clear_sts_line();
  space(fields.tmp_buf, width);
  if (cfg.beep_msg) s_beep();
  INPUT_PRM p = i_prm[which];
  p.y = cfg.y_row + 2;
  p.buf = fields.tmp_buf;
  int ok = input_parm(&p);
  if (cfg.beep_msg) d_beep();
  return ok == 1;
}

}  // namespace

void jump_page() {
  if (ask_number(0, 3)) {
    say(MSG_MOVED_TO_PAGE, fields.tmp_buf);
    page_haed_ajust(doc, std::atoi(fields.tmp_buf));
    one_page_conv();
  }
  page_gyou_syori(doc.now_line, DOWN, 1);
}

void jump_lin() {
  if (!ask_number(1, 4)) return;
  say(MSG_MOVED_TO_LINE, fields.tmp_buf);
  run.jump_line = std::atoi(fields.tmp_buf);
  set_jump_line(run.jump_line);
  page_gyou_syori(doc.now_line, DOWN, 1);
}

}  // namespace tavo
