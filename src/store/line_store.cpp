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

void walk_from_root(int lin) {
  doc.now_line = 1;
  doc.ep = doc.scrn_top = step_forward(doc.root, lin - 1, &doc.now_line);
}

LINE_* alloc_line(LINE_* prev) {
  LINE_* n = nullptr;
  if (doc.m_line + undo.u_line < pool.max_line) n = pge_alloc();
  if (!n) {
    overflow_report();
    return nullptr;
  }
  ++doc.m_line;
  if (prev) {
    if (prev == doc.end_pt) doc.end_pt = n;
    n->nxt_p = prev->nxt_p;
    n->prv_p = prev;
    if (prev->nxt_p) prev->nxt_p->prv_p = n;
    prev->nxt_p = n;
  } else {
    n->nxt_p = n->prv_p = nullptr;
  }
  n->p_gyo = 0;
  n->space = 0;
  std::memset(n->m_buf, FILLER, doc.page_col + 1);
  n->m_buf[0] = ' ';
  n->m_buf[1] = 0;
  return n;
}

void unlink_line(LINE_* line) {
  if (line->prv_p) line->prv_p->nxt_p = line->nxt_p;
  if (line->nxt_p) line->nxt_p->prv_p = line->prv_p;
  if (line == doc.scrn_top) doc.scrn_top = line->nxt_p;
  if (line == doc.end_pt) doc.end_pt = line->prv_p;
  if (line == doc.root) doc.root = line->nxt_p;
  line->p_gyo = 0;
  --doc.m_line;
}

void free_line(LINE_* line) {
  if (!line) return;
  bool was_end = line == doc.end_pt;
  unlink_line(line);
  if (was_end && doc.end_pt) doc.end_pt->nxt_p = nullptr;
  pge_free(line);
  pool.mem_full = 0;
}

void clear_buff(LINE_* first) {
  if (first) {
    LINE_* stop_prev = first->prv_p;
    for (LINE_* p = first; p;) {
      LINE_* next = p->nxt_p;
      if (p == doc.end_pt) doc.end_pt = stop_prev;
      if (p == doc.root) doc.root = nullptr;
      if (p == doc.scrn_top) doc.scrn_top = nullptr;
      if (p == doc.ep) doc.ep = nullptr;
      --doc.m_line;
      p->p_gyo = 0;
      pge_free(p);
      p = next;
    }
    if (stop_prev) stop_prev->nxt_p = nullptr;
    pool.mem_full = 0;
  }
}

LINE_* get_new_line() {
  LINE_* n = alloc_line(doc.end_pt);
  if (!n) return nullptr;
  n->p_gyo = get_page_gyou(doc.m_line);
  return n;
}

int n_strlen(const uint8_t* buf) {
  int n = 0;
  while (buf[n]) ++n;
  while (n > 0 && buf[n - 1] == ' ') --n;
  return n;
}

void set_line_eol() {
  doc.ep->m_buf[doc.page_col] = 0;
  doc.ep->m_buf[doc.page_col + 1] = FILLER;
}

int get_page_gyou(int lin) { return lin >= 1 && (lin - 1) % doc.page_row == 0 ? 1 : 0; }

bool protected_page_line(int lin) { return cfg.p_gyou_flg && get_page_gyou(lin); }

int get_now_page() { return (doc.now_line - 1) / doc.page_row + 1; }

int shown_line_no() { return cfg.p_gyou_flg ? (doc.now_line - 1) % doc.page_row + 1 : doc.now_line; }

void page_haed_ajust(int pg) {
  walk_from_root((pg - 1) * doc.page_row + 1);
  doc.dy = 1;
}

void page_ajust() {
  if (doc.now_line <= 0) {
    doc.now_line = 1;
    doc.dy = 1;
    doc.ep = doc.scrn_top = doc.root;
    return;
  }
  int n = doc.now_line < cfg.y_row ? doc.now_line : doc.dy;
  // A one-line document has no line before its last; stay on line 1.
  if (doc.now_line >= doc.m_line) doc.now_line = doc.m_line > 1 ? doc.m_line - 1 : 1;
  // A move cut short at the end counts its rows to the line it lands on.
  if (n > doc.now_line) n = doc.now_line;
  if (doc.now_line < doc.dy) {
    n = doc.now_line;
    doc.scrn_top = doc.root;
  } else {
    doc.scrn_top = step_forward(doc.root, doc.now_line - n, nullptr);
  }
  doc.dy = 1;
  doc.ep = step_forward(doc.scrn_top, n - 1, &doc.dy);
  if (doc.dy < 1) doc.dy = 1;
}

void mark_ajust_ins() {
  if (mark.m_now_line >= doc.now_line && mark.m_now_line < doc.m_line) ++mark.m_now_line;
}

void mark_ajust_del() {
  if (mark.m_now_line >= doc.now_line && mark.m_now_line > 1) --mark.m_now_line;
}

int set_data(int pge) {
  free_line(doc.end_pt);
  int n = doc.m_line % doc.page_row ? doc.page_row - doc.m_line % doc.page_row : 0;
  for (int i = 0; i < n; ++i)
    if (!alloc_line(doc.end_pt)) return 0;
  int s = (pge - 1) * doc.page_row;
  if (s == 0) {
    doc.end_pt->nxt_p = file_id[0].root;
    file_id[0].root->prv_p = doc.end_pt;
    file_id[0].root = doc.root;
  } else {
    LINE_* p = file_id[0].root;
    for (int i = 1; i < s && p->nxt_p; ++i) p = p->nxt_p;
    doc.end_pt->nxt_p = p->nxt_p;
    if (p->nxt_p) p->nxt_p->prv_p = doc.end_pt;
    doc.root->prv_p = p;
    p->nxt_p = doc.root;
  }
  return 1;
}

}  // namespace tavo
