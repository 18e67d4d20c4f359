#include "commands/editing.h"

#include <cstring>

#include "base/feedback.h"
#include "base/settings.h"
#include "platform/console.h"
#include "edit/cursor.h"
#include "edit/char_entry.h"
#include "edit/page_lines.h"
#include "edit/word_wrap.h"
#include "keyboard/key_codes.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "store/line_store.h"
#include "store/undo.h"

namespace tavo {

namespace {

int text_len(const uint8_t* b) { return static_cast<int>(std::strlen(reinterpret_cast<const char*>(b))); }

// Entries not in use keep their flag clear: a cell deleted at the cursor
// leaves the flag as it finds it.
void remember_left(uint8_t c) {
  undo.undo_buf[undo.u_char_pos].flg = 1;
  undo_char_set(c);
  undo.undo_buf[undo.u_char_pos].flg = 0;  // when recording is off nothing took it
}

void fill_after(uint8_t* b, int end) {
  for (int i = end + 1; i <= doc.page_col; ++i) b[i] = FILLER;
}

void wrap_after_delete(bool beep) {
  NoGiveWay finish;
  word_lap_del(beep);
}

// The cell at the cursor deleted (a line with nothing at the cursor goes);
// `feedback`: the user hears of it, as a deletion of their own.
void delete_cell(bool feedback) {
  uint8_t* b = doc.ep->m_buf;
  int n = n_strlen(b);
  if ((n == 0 && doc.dx == 1) || (b[doc.dx - 1] == 0 && doc.dx == 1)) {
    line_del1(0);
    return;
  }
  if (doc.dx > n) {
    doc.dx = n + 1;
    undo_char_set(' ');
  } else {
    undo_char_set(b[doc.dx - 1]);
    std::memmove(b + doc.dx - 1, b + doc.dx, doc.page_col - (doc.dx - 1));
    set_line_eol(doc);
  }
  if (cfg.beep_msg) s_beep();
  if (feedback) delete_feedback();
  if (doc.ep != doc.end_pt) wrap_after_delete(feedback);
  doc.update = 1;
}

}  // namespace

void char_del() {
  if (cfg.no_edit) return;
  delete_cell(true);
}

void char_bs() {
  if (cfg.no_edit) return;
  if (doc.dx == 1 && (doc.ep == doc.root || protected_page_line(doc, doc.now_line))) return;
  if (cfg.beep_msg) s_beep();
  undo.undo_buf[undo.u_char_pos].flg = 1;
  if (doc.dx == 1) {
    if (n_strlen(doc.ep->m_buf) == 0)
      line_del1(0);
    else
      undo.undo_buf[undo.u_char_pos].flg = 0;
  }
  cur_left();
  char_del();
  undo.undo_buf[undo.u_char_pos].flg = 0;  // when char_del removed a line instead of a cell
  scr.guide_flg = 1;
}

void insert_mode() {
  cfg.ins_flg = !cfg.ins_flg;
  insert_feedback(cfg.ins_flg);
  scr.guide_flg = 0;
}

void cr_cmd() {
  if (doc.ep == doc.end_pt && n_strlen(doc.ep->m_buf) == 0) {
    if (!get_new_line(doc)) return;
    doc.update = 1;
  }
  if (doc.ep->nxt_p == doc.end_pt && protected_page_line(doc, doc.now_line + 1)) {
    if (!get_new_line(doc)) return;
    doc.update = 1;
  }
  doc.dx = 1;
  cur_down();
  disp_line(doc.ep->m_buf, doc.dy);
  page_gyou_syori(doc.now_line, DOWN, 0);
}

void line_cut() {
  ed.line_cut_flg = 1;
  if (cfg.beep_msg) s_beep();
  say(MSG_LINE_SPLIT);
  word_lap_add();
  disp_line(doc.ep->m_buf, doc.dy);
  doc.update = 1;
}

void form_feed() {}

void left_del() {
  if (cfg.no_edit) return;
  uint8_t* b = doc.ep->m_buf;
  if (b[doc.dx - 1] == FILLER) {
    line_del();
    return;
  }
  int len = text_len(b);
  int from = doc.dx - 1;  // the cursor cell moves to the start
  for (int i = std::min(from, len) - 1; i >= 0; --i) remember_left(b[i]);
  if (from <= len) {
    std::memmove(b, b + from, len - from + 1);
    fill_after(b, len - from);
  } else {
    b[0] = 0;
    fill_after(b, 0);
  }
  word_lap_del();
  doc.dx = 1;
  doc.update = 1;
  if (cfg.beep_msg) s_beep();
  say(MSG_LEFT_DELETED);
}

void right_del() {
  if (cfg.no_edit) return;
  uint8_t* b = doc.ep->m_buf;
  int len = text_len(b);
  int at = doc.dx - 1;
  if (b[at] != FILLER && at <= len) {
    for (int i = at; i < len; ++i) undo_char_set(b[i]);
    undo_char_set(' ');  // the line end
  }
  int end = std::min(at, len);
  b[end] = 0;
  fill_after(b, end);
  word_lap_del();
  doc.update = 1;
  if (cfg.beep_msg) s_beep();
  say(MSG_RIGHT_DELETED);
}

void word_del() {
  if (cfg.no_edit) return;
  auto cell = [](int x) { return doc.ep->m_buf[x - 1]; };
  uint8_t c = cell(doc.dx);
  if (c == ' ' || c == 0 || c == FILLER) return;
  // Cell by cell as the deletion keys do, told once for the word.
  while (doc.dx != 1 && cell(doc.dx - 1) != 0 && cell(doc.dx - 1) != ' ') {
    if (cfg.beep_msg) s_beep();
    undo.undo_buf[undo.u_char_pos].flg = 1;
    --doc.dx;
    delete_cell(false);
    undo.undo_buf[undo.u_char_pos].flg = 0;
    scr.guide_flg = 1;
  }
  while (cell(doc.dx) != 0 && cell(doc.dx) != ' ') delete_cell(false);
  if (cell(doc.dx) == ' ') delete_cell(false);
  if (cfg.beep_msg) s_beep();
  say(MSG_WORD_DELETED);
}

void line_del() {
  int before = doc.m_line;
  line_del1(1);
  if (doc.m_line == before) return;  // refused: line_del1 has said why
  doc.dx = 1;
  if (cfg.beep_msg) s_beep();
  say(MSG_LINE_DELETED);
}

void line_ins() {
  if (doc.ep == doc.root) return;
  LINE_* old = doc.ep;
  if (doc.ep == doc.end_pt) {
    if (!get_new_line(doc)) return;
  } else {
    LINE_* n = alloc_line(doc, doc.ep->prv_p);
    if (!n) return;
    doc.ep = n;
  }
  // Without room for a line after a trailing page line (reported), the
  // page lines below are still put back.
  end_page_gyou(PG_INS);
  mark_ajust_ins(doc, mark);
  if (cfg.beep_msg) s_beep();
  doc.dx = 1;
  say(MSG_LINE_INSERTED);
  page_gyou_fix(doc.ep, PG_INS);
  if (doc.scrn_top == old && doc.ep != old) doc.scrn_top = doc.ep;
  {
    NoGiveWay finish;
    drow_part_scrn(doc.dy);
  }
  disp_line(doc.ep->m_buf, doc.dy);
  doc.update = 1;
}

}  // namespace tavo
