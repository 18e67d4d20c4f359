#include "commands/memory.h"

#include <cstring>

#include "commands/command_table.h"
#include "edit/cursor.h"
#include "commands/editing.h"
#include "base/feedback.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "edit/page_lines.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {


namespace {

void beep1() {
  if (cfg.beep_msg) s_beep();
}
void beep2() {
  if (cfg.beep_msg) d_beep();
}

// The macro mark sits at column 78 of the function-key row.
void macro_mark(const char* text) { vram_out(78, cfg.y_row + 3, ATR_NEUTRAL, text, 0); }

void redraw_below() {
  NoGiveWay finish;
  drow_part_scrn(doc.dy);
}

}  // namespace

void push_line() {
  int before = undo.u_line;
  copy_to_u_buf(doc, doc.ep);
  if (undo.u_line == before) return;  // the pool is full: reported, nothing kept
  cur_down();
  beep1();
  say(MSG_LINE_KEPT);
}

void undo_line() {
  if (!undo.u_top) {
    beep2();
    say(MSG_NOTHING_TO_RESTORE);
    scr.guide_flg = 0;
    return;
  }
  LINE_* r = move_from_u_buf(doc, doc.ep);
  if (!r) return;  // refused on a protected page line (the message is given)
  say(MSG_LINE_RESTORED);
  doc.ep = r;
  mark_ajust_ins(doc, mark);
  // Without room for a line after a trailing page line (reported), the
  // page lines below are still put back.
  end_page_gyou(PG_INS);
  page_gyou_fix(doc.ep, PG_INS);
  redraw_below();
  doc.update = 1;
}

void undo_clear() {
  if (undo.u_line == 0) {
    say(MSG_NO_LINES_KEPT);
    scr.guide_flg = 0;
    return;
  }
  if (ask(MSG_ASK_CLEAR_LINES, 1) == 1) clear_u_buf();
}

void copy_line() {
  LINE_* n = alloc_line(doc, doc.ep);
  if (!n) return;
  mark_ajust_ins(doc, mark);
  // Without room for a line after a trailing page line (reported), the
  // page lines below are still put back.
  end_page_gyou(PG_INS);
  std::memcpy(n->m_buf, doc.ep->m_buf, doc.page_col + 1);
  n->m_buf[doc.page_col + 1] = FILLER;
  beep1();
  say(MSG_LINE_COPIED);
  {
    int save = doc.now_line;
    doc.now_line = save + 1;  // the new line's number
    page_gyou_fix(n, PG_INS);
    doc.now_line = save;
  }
  if (n_strlen(doc.end_pt->m_buf) != 0) get_new_line(doc);
  redraw_below();
  doc.update = 1;
}

void undo_char() {
  // Where no cell can be entered the remembered one stays remembered.
  if (undo.u_char_pos == 0 || cfg.no_edit || pool.mem_full) return;
  UNDO_BUF& u = undo.undo_buf[undo.u_char_pos - 1];
  // The recall must not record the cell as deleted again.
  --undo.u_char_pos;
  if (u.c != 0) {
    NoGiveWay finish;
    set_char(u.c);
  } else {
    line_ins();
    cur_down();
  }
  if (u.flg != 1) cur_left();
  u.flg = 0;
  beep1();
  say(MSG_CHAR_RESTORED);
  doc.update = 1;
}

void undo_char_clear() {
  if (undo.u_char_pos == 0) return;
  if (ask(MSG_ASK_CLEAR_CHARS, 1) == 1) {
    undo.u_char_pos = 0;
    for (UNDO_BUF& u : undo.undo_buf) u.flg = 0;  // cells deleted later must not inherit a side
  }
}

void mark_point() {
  mark.m_now_line = doc.now_line;
  mark.m_scrn_top = doc.scrn_top;
  mark.m_ep = doc.ep;
  mark.m_dx = doc.dx;
  mark.m_dy = doc.dy;
}

void back_to_mark() {
  doc.now_line = mark.m_now_line;
  doc.scrn_top = mark.m_scrn_top;
  doc.ep = mark.m_ep;
  doc.dx = mark.m_dx;
  doc.dy = mark.m_dy;
}

void mark_jump() {
  int line = mark.m_now_line, x = mark.m_dx, y = mark.m_dy;
  mark_point();
  if (line < 1) line = 1;  // no mark yet: the start of the document
  doc.dx = x < 1 ? 1 : x;
  doc.dy = y < 1 ? 1 : y;
  set_jump_line(line);
}

void key_macro_set() {
  macro.k_t_cnt = macro.k_t_lost = 0;
  macro.k_macro_flg = !macro.k_macro_flg;
  if (macro.k_macro_flg) {
    beep1();
    say(MSG_MACRO_RECORDING);
    macro_mark("ｍ");
  } else {
    beep2();
    say(MSG_MACRO_STOPPED);
    macro_mark("  ");
  }
}

void key_macro_do() {
  macro_mark("  ");
  if (macro.k_macro_flg) {
    macro.k_macro_flg = 0;
    // The key that ended the recording, unless the recording was already
    // full and could not take it.
    if (macro.k_t_cnt > 0 && macro.k_t_lost == 0) --macro.k_t_cnt;
    std::memcpy(macro.m_key_buf, macro.m_key_tmp, sizeof(KEY_BUF) * static_cast<size_t>(macro.k_t_cnt));
    macro.k_m_cnt = macro.k_t_cnt;
    macro_mark("OK");
    beep2();
    say(MSG_MACRO_SET);
    return;
  }
  say(MSG_MACRO);
  for (int i = 0; i < macro.k_m_cnt; ++i) {
    pr_char_out();
    if (inkey() == ESC) break;
    const KEY_BUF& k = macro.m_key_buf[i];
    if (k.cmd_key == 0 && k.sts == 0 && static_cast<int>(k.ch) == KEY_MACRO_DO) continue;
    if (dispatch_key(k)) break;
  }
  beep2();
}

}  // namespace tavo
