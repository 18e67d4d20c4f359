#include "edit/char_entry.h"

#include <cstring>

#include "base/feedback.h"
#include "edit/cursor.h"
#include "base/settings.h"
#include "edit/page_lines.h"
#include "edit/word_wrap.h"
#include "display/pin.h"
#include "keyboard/key_codes.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {

Editing ed;


namespace {

void set_length(uint8_t* b, int len) {
  if (len == 0) {
    b[0] = ' ';
    b[1] = 0;
  } else {
    b[len] = 0;
  }
}

}  // namespace

void buff_set(unsigned ch) { buff_set(ch, cfg.ins_flg != 0); }

void buff_set(unsigned ch, bool insert) {
  int ep_len = n_strlen(doc.ep->m_buf);
  if (doc.dx >= doc.page_col + 1 && (protected_page_line(doc, doc.now_line) || ch == ' ')) {
    set_line_eol(doc);
    if (doc.ep != doc.end_pt) cur_right();
    return;
  }
  // Without word wrap no line holds more than page_col cells: a cursor left
  // past the end (while wrap was on) types at the start of the next line.
  if (!cfg.w_l_flg && doc.dx > doc.page_col) {
    if (doc.ep != doc.end_pt) cur_right();
    if (doc.dx > doc.page_col) doc.dx = doc.page_col;
    ep_len = n_strlen(doc.ep->m_buf);
  }
  uint8_t* b = doc.ep->m_buf;
  int x = doc.dx - 1;
  int len;
  if (ep_len < x) {
    for (int i = ep_len; i < x; ++i) b[i] = ' ';
    b[x] = static_cast<uint8_t>(ch);
    len = x + 1;
  } else if (ep_len == x) {
    b[x] = static_cast<uint8_t>(ch);
    len = x + 1;
  } else {
    if (insert) {
      std::memmove(b + x + 1, b + x, doc.page_col - x + 1);
      if (protected_page_line(doc, doc.now_line) || !cfg.w_l_flg) set_line_eol(doc);
    }
    b[x] = static_cast<uint8_t>(ch);
    // The buffer may hold page_col + 1 cells for a moment (word wrap follows).
    len = 0;
    while (len <= doc.page_col && b[len]) ++len;
    while (len > 0 && b[len - 1] == ' ') --len;
  }
  set_length(b, len);
  if (cfg.w_l_flg)
    ++doc.dx;
  else
    cur_right();
}

bool page_line_refuses_entry() {
  if (!protected_page_line(doc, doc.now_line)) return false;
  say(MSG_PAGE_LINE_NO_ENTRY);
  return true;
}

void set_char(unsigned ch) { set_char(ch, cfg.ins_flg); }

void set_char(unsigned ch, int ins_flg) {
  if (pool.mem_full || cfg.no_edit) return;
  if (page_line_refuses_entry()) return;
  doc.update = 1;
  speech.voice_abort = 0;
  if (cfg.voice_flg && cfg.voice_char_flg && !cfg.voice_all_time) {
    if (cfg.v_cancel && speech.v_set_count > 2) voice_cmd_set(VC_CAN1);
    int prev = (doc.dx > 1 && cfg.yomi != 0) ? doc.ep->m_buf[doc.dx - 2] : 0;
    speech.voice_set_char_flg = 1;
    speech.voice_cr_flg = 0;
    voice_char(prev, static_cast<int>(ch));
    speech.voice_set_char_flg = 0;
  }
  enter_cell(ch, ins_flg != 0, false);
}

void enter_cell(unsigned ch, bool insert, bool quiet) {
  doc.update = 1;
  buff_set(ch, insert);
  if (doc.ep == doc.end_pt && n_strlen(doc.ep->m_buf) > 0 && !get_new_line(doc)) return;
  if (doc.ep->nxt_p == doc.end_pt && protected_page_line(doc, doc.now_line + 1) && !get_new_line(doc)) return;
  ed.line_cut_flg = 0;
  word_lap_add(!quiet);
  disp_line(doc.ep->m_buf, doc.dy);
}

void line_del1(int sts) {
  if (doc.ep == doc.end_pt || doc.ep == doc.root) return;
  if (protected_page_line(doc, doc.now_line)) {
    say(MSG_PAGE_LINE_NOT_DELETED);
    scr.guide_flg = 0;
    return;
  }
  LINE_* next = doc.ep->nxt_p;
  if (sts)
    move_to_u_buf(doc, doc.ep);
  else
    free_line(doc, doc.ep);
  doc.ep = next;
  mark_ajust_del(doc, mark);
  page_gyou_fix(doc.ep, PG_DEL);
  end_page_gyou(PG_DEL);
  {
    NoGiveWay finish;
    drow_part_scrn(doc.dy);
  }
  disp_line(doc.ep->m_buf, doc.dy);
  doc.update = 1;
  if (get_page_gyou(doc, doc.now_line)) page_gyou_syori(doc.now_line, UP, 1);
}

}  // namespace tavo
