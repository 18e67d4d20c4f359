#include "store/undo.h"

#include <algorithm>
#include <cstring>

#include "base/feedback.h"
#include "base/settings.h"
#include "platform/console.h"
#include "store/pool.h"

namespace tavo {

LineMemory undo;

void copy_to_u_buf(Document& d, LINE_* lp) {
  LINE_* n = alloc_line(d, nullptr);
  if (!n) return;
  n->prv_p = undo.u_top;
  n->nxt_p = nullptr;
  std::memcpy(n->m_buf, lp->m_buf, d.page_col + 1);
  undo.u_top = n;
  --d.m_line;
  ++undo.u_line;
}

void move_to_u_buf(Document& d, LINE_* lp) {
  if (!lp) return;
  unlink_line(d, lp);
  ++undo.u_line;
  lp->nxt_p = nullptr;
  lp->prv_p = undo.u_top;
  undo.u_top = lp;
}

LINE_* move_from_u_buf(Document& d, LINE_* lp) {
  if (!undo.u_top) return nullptr;
  if (protected_page_line(d, d.now_line)) {
    say(MSG_NO_RECALL_ON_PAGE_LINE);
    return nullptr;
  }
  LINE_* r = undo.u_top;
  undo.u_top = r->prv_p;
  --undo.u_line;
  if (d.scrn_top == lp) d.scrn_top = r;
  if (lp == d.root) {
    r->prv_p = nullptr;
    r->nxt_p = lp;
    lp->prv_p = r;
    d.root = r;
    d.scrn_top = r;
  } else {
    r->prv_p = lp->prv_p;
    r->nxt_p = lp;
    lp->prv_p->nxt_p = r;
    lp->prv_p = r;
  }
  ++d.m_line;
  if (cfg.beep_msg) s_beep();
  return r;
}

void clear_u_buf() {
  while (undo.u_top) {
    LINE_* next = undo.u_top->prv_p;
    pge_free(undo.u_top);
    --undo.u_line;
    pool.mem_full = 0;
    undo.u_top = next;
  }
  undo.u_line = 0;
}

int resize_undo_buf(int old_col, int page_col) {
  LINE_* old = undo.u_top;
  undo.u_top = nullptr;
  LINE_* below = nullptr;  // the last new line, where the next one links
  int kept = 0;
  int result = 1;
  while (old) {
    LINE_* next = old->prv_p;
    LINE_* n = result == 1 ? pge_alloc(page_col) : nullptr;
    if (n) {
      int cells = std::min(old_col, page_col);
      std::memset(n->m_buf, FILLER, page_col + 2);
      int i = 0;
      for (; i < cells && old->m_buf[i]; ++i) n->m_buf[i] = old->m_buf[i];
      n->m_buf[i] = 0;
      n->nxt_p = n->prv_p = nullptr;
      n->p_gyo = 0;
      n->space = 0;
      if (below)
        below->prv_p = n;
      else
        undo.u_top = n;
      below = n;
      ++kept;
    } else {
      result = -1;  // the lines not yet copied are lost
    }
    pge_free(old);
    old = next;
  }
  undo.u_line = kept;
  return result;
}

void undo_char_set(int ch) {
  if (!undo.u_char_sts) return;
  if (undo.u_char_pos >= 256) {
    // Entry 256 may already carry the flag of the cell being stored.
    std::memmove(&undo.undo_buf[0], &undo.undo_buf[1], sizeof(UNDO_BUF) * 256);
    undo.undo_buf[256].flg = 0;
    --undo.u_char_pos;
  }
  undo.undo_buf[undo.u_char_pos].c = static_cast<uint8_t>(ch);
  ++undo.u_char_pos;
}

}  // namespace tavo
