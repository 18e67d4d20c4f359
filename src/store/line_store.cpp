#include "store/line_store.h"

#include <cstring>

#include "base/feedback.h"
#include "base/settings.h"
#include "platform/console.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {

namespace {

void overflow_report() {
  say(MSG_LINES_OVERFLOW);
  feedback().wait_key();
  feedback().drop_input();
  pool.mem_full = 1;
}

// Moves `p` forward at most `n` lines; at the end of the list it steps back
// once and stops, as the positioning routines do.
LINE_* step_forward(LINE_* p, int n, int* count) {
  while (n-- > 0) {
    if (!p->nxt_p) {
      if (p->prv_p) {
        p = p->prv_p;
        if (count) --*count;
      }
      break;
    }
    p = p->nxt_p;
    if (count) ++*count;
  }
  return p;
}

}  // namespace

void walk_from_root(Document& d, int lin) {
  d.now_line = 1;
  d.ep = d.scrn_top = step_forward(d.root, lin - 1, &d.now_line);
}

LINE_* alloc_line(Document& d, LINE_* prev) {
  LINE_* n = nullptr;
  if (d.m_line + undo.u_line < pool.max_line) n = pge_alloc(d.page_col);
  if (!n) {
    overflow_report();
    return nullptr;
  }
  ++d.m_line;
  if (prev) {
    if (prev == d.end_pt) d.end_pt = n;
    n->nxt_p = prev->nxt_p;
    n->prv_p = prev;
    if (prev->nxt_p) prev->nxt_p->prv_p = n;
    prev->nxt_p = n;
  } else {
    n->nxt_p = n->prv_p = nullptr;
  }
  n->p_gyo = 0;
  n->space = 0;
  std::memset(n->m_buf, FILLER, d.page_col + 1);
  n->m_buf[0] = ' ';
  n->m_buf[1] = 0;
  return n;
}

void unlink_line(Document& d, LINE_* line) {
  if (line->prv_p) line->prv_p->nxt_p = line->nxt_p;
  if (line->nxt_p) line->nxt_p->prv_p = line->prv_p;
  if (line == d.scrn_top) d.scrn_top = line->nxt_p;
  if (line == d.end_pt) d.end_pt = line->prv_p;
  if (line == d.root) d.root = line->nxt_p;
  line->p_gyo = 0;
  --d.m_line;
}

void free_line(Document& d, LINE_* line) {
  if (!line) return;
  bool was_end = line == d.end_pt;
  unlink_line(d, line);
  if (was_end && d.end_pt) d.end_pt->nxt_p = nullptr;
  pge_free(line);
  pool.mem_full = 0;
}

void clear_buff(Document& d, LINE_* first) {
  if (first) {
    LINE_* stop_prev = first->prv_p;
    for (LINE_* p = first; p;) {
      LINE_* next = p->nxt_p;
      if (p == d.end_pt) d.end_pt = stop_prev;
      if (p == d.root) d.root = nullptr;
      if (p == d.scrn_top) d.scrn_top = nullptr;
      if (p == d.ep) d.ep = nullptr;
      --d.m_line;
      p->p_gyo = 0;
      pge_free(p);
      p = next;
    }
    if (stop_prev) stop_prev->nxt_p = nullptr;
    pool.mem_full = 0;
  }
}

LINE_* get_new_line(Document& d) {
  LINE_* n = alloc_line(d, d.end_pt);
  if (!n) return nullptr;
  n->p_gyo = get_page_gyou(d, d.m_line);
  return n;
}

int n_strlen(const uint8_t* buf) {
  int n = 0;
  while (buf[n]) ++n;
  while (n > 0 && buf[n - 1] == ' ') --n;
  return n;
}

void set_line_eol(Document& d) {
  d.ep->m_buf[d.page_col] = 0;
  d.ep->m_buf[d.page_col + 1] = FILLER;
}

int get_page_gyou(const Document& d, int lin) { return lin >= 1 && (lin - 1) % d.page_row == 0 ? 1 : 0; }

bool protected_page_line(const Document& d, int lin) { return cfg.p_gyou_flg && get_page_gyou(d, lin); }

int get_now_page(const Document& d) { return (d.now_line - 1) / d.page_row + 1; }

int shown_line_no(const Document& d) { return cfg.p_gyou_flg ? (d.now_line - 1) % d.page_row + 1 : d.now_line; }

void page_haed_ajust(Document& d, int pg) {
  walk_from_root(d, (pg - 1) * d.page_row + 1);
  d.dy = 1;
}

void page_ajust(Document& d) {
  if (d.now_line <= 0) {
    d.now_line = 1;
    d.dy = 1;
    d.ep = d.scrn_top = d.root;
    return;
  }
  int n = d.now_line < cfg.y_row ? d.now_line : d.dy;
  // A one-line document has no line before its last; stay on line 1.
  if (d.now_line >= d.m_line) d.now_line = d.m_line > 1 ? d.m_line - 1 : 1;
  // A move cut short at the end counts its rows to the line it lands on.
  if (n > d.now_line) n = d.now_line;
  if (d.now_line < d.dy) {
    n = d.now_line;
    d.scrn_top = d.root;
  } else {
    d.scrn_top = step_forward(d.root, d.now_line - n, nullptr);
  }
  d.dy = 1;
  d.ep = step_forward(d.scrn_top, n - 1, &d.dy);
  if (d.dy < 1) d.dy = 1;
}

void mark_ajust_ins(const Document& d, Mark& m) {
  if (m.m_now_line >= d.now_line && m.m_now_line < d.m_line) ++m.m_now_line;
}

void mark_ajust_del(const Document& d, Mark& m) {
  if (m.m_now_line >= d.now_line && m.m_now_line > 1) --m.m_now_line;
}

int set_data(Document& d, Document& parked, int pge) {
  free_line(d, d.end_pt);
  int n = d.m_line % d.page_row ? d.page_row - d.m_line % d.page_row : 0;
  for (int i = 0; i < n; ++i)
    if (!alloc_line(d, d.end_pt)) return 0;
  int s = (pge - 1) * d.page_row;
  if (s == 0) {
    d.end_pt->nxt_p = parked.root;
    parked.root->prv_p = d.end_pt;
    parked.root = d.root;
  } else {
    LINE_* p = parked.root;
    for (int i = 1; i < s && p->nxt_p; ++i) p = p->nxt_p;
    d.end_pt->nxt_p = p->nxt_p;
    if (p->nxt_p) p->nxt_p->prv_p = d.end_pt;
    d.root->prv_p = p;
    p->nxt_p = d.root;
  }
  return 1;
}

}  // namespace tavo
