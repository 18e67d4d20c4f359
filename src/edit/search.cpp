#include "edit/search.h"

#include <algorithm>
#include <cstring>

#include "base/feedback.h"
#include "base/settings.h"
#include "braille/cell_code.h"
#include "edit/char_entry.h"
#include "edit/word_wrap.h"
#include "screen/render.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {

SearchState finds;

namespace {

int cells_len(const uint8_t* s) { return static_cast<int>(std::strlen(reinterpret_cast<const char*>(s))); }

// The written part of a line: up to its end mark, which a line holds at
// page_col (page_col + 1 while word wrap is about to move a word).
int written(const Document& d, const LINE_* p) {
  return static_cast<int>(strnlen(reinterpret_cast<const char*>(p->m_buf), static_cast<size_t>(d.page_col) + 2));
}

// The cells a search looks at: the lone blank of an empty line is no cell
// of the text (replacing it by nothing would give it back).
int searched(const Document& d, const LINE_* p) {
  if (p->m_buf[0] == ' ' && p->m_buf[1] == 0) return 0;
  return written(d, p);
}

int leading_blanks(const Document& d, const LINE_* p) {
  int n = 0, len = written(d, p);
  while (n < len && p->m_buf[n] == ' ') ++n;
  return n;
}

}  // namespace

int copy_cells(uint8_t* dst, size_t cap, const uint8_t* src) {
  if (cap == 0) return 0;
  size_t n = strnlen(reinterpret_cast<const char*>(src), cap - 1);
  std::memmove(dst, src, n);
  dst[n] = 0;
  return static_cast<int>(n);
}

const uint8_t* find_entry(const SearchState& s, int n) { return n == 0 ? s.find_edit : s.find_buf[n]; }

void find_buf_set(SearchState& s, const uint8_t* str) {
  if (!str[0]) return;
  uint8_t kept[FIND_ENTRY_SIZE];
  copy_cells(kept, sizeof kept, str);
  int at = 1;
  while (at <= s.find_max && std::strcmp(reinterpret_cast<char*>(s.find_buf[at]), reinterpret_cast<char*>(kept)) != 0)
    ++at;
  if (at > s.find_max) {
    s.find_max = std::min(s.find_max + 1, FIND_HISTORY);
    at = s.find_max;
  }
  for (int i = at; i > 1; --i) std::memcpy(s.find_buf[i], s.find_buf[i - 1], FIND_ENTRY_SIZE);
  std::memcpy(s.find_buf[1], kept, FIND_ENTRY_SIZE);
}

bool find_forward(const Document& d, LINE_* ep, int line, int from, const uint8_t* str, TextPos& hit) {
  const int n = cells_len(str);
  if (n == 0) return false;
  for (LINE_* p = ep; p; p = p->nxt_p, ++line, from = 0) {
    const int len = searched(d, p);
    from = std::max(from, 0);
    if (from + n > len) continue;
    const void* at = memmem(p->m_buf + from, static_cast<size_t>(len - from), str, static_cast<size_t>(n));
    if (at) {
      hit = {p, line, static_cast<int>(static_cast<const uint8_t*>(at) - p->m_buf) + 1};
      return true;
    }
  }
  return false;
}

bool find_backward(const Document& d, LINE_* ep, int line, int limit, const uint8_t* str, TextPos& hit) {
  const int n = cells_len(str);
  if (n == 0) return false;
  for (LINE_* p = ep; p; p = p->prv_p, --line) {
    const uint8_t* b = p->m_buf;
    const int len = searched(d, p);
    // In the cursor's line an occurrence must begin before the cursor; in
    // earlier lines any will do, up to the last cell.
    int start = len - n;
    if (p == ep) start = std::min(start, limit - 2);
    for (int s = start; s >= 0; --s) {
      if (b[s] == str[0] && std::memcmp(b + s, str, static_cast<size_t>(n)) == 0) {
        hit = {p, line, s + 1};
        return true;
      }
    }
  }
  return false;
}

bool line_of_kind(const Document& d, const LINE_* p, int line, int kind) {
  if (get_page_gyou(d, line)) return false;
  const uint8_t* b = p->m_buf;
  const int text = n_strlen(b);
  if (p == d.end_pt && text == 0) return false;  // the empty last line is no part of the text
  switch (kind) {
    case empty_line: return text == 0;
    case sentence_start: return b[0] == ' ' && b[1] == ' ' && b[2] != ' ' && b[2] != 0 && b[2] != FILLER;
    case title_line: return text > 0 && b[0] == ' ' && b[1] == ' ' && b[2] == ' ';
    default: return false;
  }
}

bool find_structure(const Document& d, const TextPos& at, int sts, TextPos& hit) {
  const int kind = sts < 0 ? -sts : sts;
  LINE_* p = at.ep;
  int line = at.line;
  auto step = [&] {
    p = sts < 0 ? p->prv_p : p->nxt_p;
    line += sts < 0 ? -1 : 1;
  };
  // A line without text has no start the cursor could be before.
  const int first = leading_blanks(d, p) + 1;
  if (n_strlen(p->m_buf) == 0 || (sts < 0 ? at.dx <= first : at.dx >= first)) step();
  for (; p; step()) {
    if (!line_of_kind(d, p, line, kind)) continue;
    hit = {p, line, n_strlen(p->m_buf) == 0 ? 1 : leading_blanks(d, p) + 1};
    return true;
  }
  return false;
}

void skip_line(Document& d, int sgn, int m_dy) {
  if (sgn > 0) {
    if (!d.ep->nxt_p) return;
    d.ep = d.ep->nxt_p;
    ++d.now_line;
    if (!d.scrn_top->nxt_p || d.dy < m_dy)
      ++d.dy;
    else
      d.scrn_top = d.scrn_top->nxt_p;
  } else {
    if (!d.ep->prv_p) return;
    d.ep = d.ep->prv_p;
    --d.now_line;
    if (d.scrn_top != d.root)
      d.scrn_top = d.scrn_top->prv_p;
    else
      --d.dy;
  }
}

void follow_to(Document& d, const TextPos& to, int m_dy) {
  while (d.now_line < to.line && d.ep->nxt_p) skip_line(d, 1, m_dy);
  while (d.now_line > to.line && d.ep->prv_p) skip_line(d, -1, m_dy);
  d.dx = to.dx;
}

int replace_at_cursor(int n, const uint8_t* repl, TextPos& next) {
  // A longer replacement may need a new line for each cell it adds (word
  // wrap moving words down, a line break); without room for them it is not
  // begun, so that no line is left half replaced or overfull.
  const int r = cells_len(repl);
  if (r > n && doc.m_line + undo.u_line + r + 2 > pool.max_line) {
    say(MSG_LINES_OVERFLOW);
    feedback().wait_key();
    pool.mem_full = 1;
    next = {doc.ep, doc.now_line, doc.dx};
    return 0;
  }
  ScreenOff off;
  uint8_t* b = doc.ep->m_buf;
  const int x = doc.dx - 1;
  const int len = written(doc, doc.ep);
  n = std::clamp(n, 0, std::max(len - x, 0));
  if (n > 0) {
    std::memmove(b + x, b + x + n, static_cast<size_t>(len - x - n));
    const int end = len - n;
    b[end] = 0;
    for (int i = end + 1; i <= doc.page_col + 1; ++i) b[i] = FILLER;
    if (end == 0) {  // an empty line holds one blank
      b[0] = ' ';
      b[1] = 0;
    }
    doc.update = 1;
  }
  bool broke = false;
  for (const uint8_t* c = repl; *c; ++c) {
    // A blank after a full line is the line break; the rest then opens a
    // line of its own, so that it cannot run into the text of the next.
    const bool line_break = *c == ' ' && c[1] && doc.dx > doc.page_col;
    enter_cell(*c, true, true);
    if (!pool.mem_full && line_break && doc.ep != doc.end_pt) {
      const Document at = doc;
      ed.line_cut_flg = 1;
      word_lap_add(false);
      ed.line_cut_flg = 0;
      doc.ep = at.ep;
      doc.now_line = at.now_line;
      doc.scrn_top = at.scrn_top;
      doc.dx = at.dx;
      doc.dy = at.dy;
      broke = true;
    }
    if (pool.mem_full) {
      next = {doc.ep, doc.now_line, doc.dx};
      return -1;
    }
  }
  // A shorter line, or the rest after a line break, takes up words from
  // the next line, as a deletion does.
  if ((r < n || broke) && cfg.w_l_flg && doc.ep != doc.end_pt && !protected_page_line(doc, doc.now_line))
    word_lap_loop(doc.ep, false);
  next = {doc.ep, doc.now_line, doc.dx};
  return 1;
}

}  // namespace tavo
