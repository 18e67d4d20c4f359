#include "edit/word_wrap.h"

#include <cstring>
#include <string>
#include <vector>

#include "edit/cursor.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "edit/page_lines.h"
#include "keyboard/key_codes.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "store/line_store.h"

namespace tavo {


namespace {

constexpr uint8_t FULL_STOP = '4';

int text_len(const uint8_t* b) {
  int n = 0;
  while (n <= doc.page_col && b[n]) ++n;
  return n;
}

void fill_after(uint8_t* b, int end, int last) {
  for (int i = end + 1; i <= last; ++i) b[i] = FILLER;
}

// Line number of the line being worked on; the page-line and mark helpers
// read it from now_line.
struct AtLine {
  int saved = doc.now_line;
  explicit AtLine(int n) { doc.now_line = n; }
  ~AtLine() { doc.now_line = saved; }
};

}  // namespace

int spc_tok(const uint8_t* buf) {
  int n = 0;
  while (n < doc.page_col && buf[n] && buf[n] != ' ') ++n;
  return n;
}

int wrap_cut(const uint8_t* cells, int len, int page_col) {
  for (int i = len - 1; i >= 0; --i)
    if (cells[i] == ' ') return i + 1;
  return page_col;
}

int get_mov_pos() {
  const uint8_t* b = doc.ep->m_buf;
  return wrap_cut(b, n_strlen(b), doc.page_col);
}

namespace {

// The lines typing `line` at the end of an empty line gives (the cursor
// follows the text, so each cut continues on the new line).
void break_line(const std::string& line, int cols, std::vector<std::string>& out) {
  std::string cur;
  auto put = [&](std::string l) {
    while (!l.empty() && l.back() == ' ') l.pop_back();
    out.push_back(std::move(l));
  };
  for (char c : line) {
    if (c == ' ' && static_cast<int>(cur.size()) >= cols) {
      put(std::move(cur));  // a space past the end ends the line
      cur.clear();
      continue;
    }
    cur += c;
    if (c != ' ' && static_cast<int>(cur.size()) > cols) {
      int k = wrap_cut(reinterpret_cast<const uint8_t*>(cur.data()), static_cast<int>(cur.size()), cols);
      put(cur.substr(0, static_cast<size_t>(k)));
      cur.erase(0, static_cast<size_t>(k));
    }
  }
  put(std::move(cur));
}

}  // namespace

int wrap_long_lines(BrailleText& text, bool keep_page_lines) {
  const int cols = text.cols;
  if (cols <= 0) return 0;
  int broken = 0;
  for (const std::string& l : text.lines)
    if (static_cast<int>(l.size()) > cols) ++broken;
  if (broken == 0) return 0;
  const bool keep = keep_page_lines && text.rows > 0;
  std::vector<std::string> page_lines, flow;
  flow.reserve(text.lines.size() + static_cast<size_t>(broken) * 2);
  std::vector<std::string> pieces;
  for (size_t i = 0; i < text.lines.size(); ++i) {
    pieces.clear();
    if (static_cast<int>(text.lines[i].size()) > cols)
      break_line(text.lines[i], cols, pieces);
    else
      pieces.push_back(std::move(text.lines[i]));
    size_t first = 0;
    if (keep && i % static_cast<size_t>(text.rows) == 0) {
      page_lines.push_back(std::move(pieces[0]));  // what does not fit goes on below it
      first = 1;
    }
    for (size_t p = first; p < pieces.size(); ++p) flow.push_back(std::move(pieces[p]));
  }
  if (!keep) {
    text.lines = std::move(flow);
  } else {
    // The page lines at their places, the rest of the text around them.
    text.lines.clear();
    size_t f = 0, pl = 0;
    const size_t rows = static_cast<size_t>(text.rows);
    for (size_t at = 0; f < flow.size() || pl < page_lines.size(); ++at) {
      if (at % rows == 0)
        text.lines.push_back(pl < page_lines.size() ? std::move(page_lines[pl++]) : std::string());
      else
        text.lines.push_back(f < flow.size() ? std::move(flow[f++]) : std::string());
    }
  }
  while (!text.lines.empty() && text.lines.back().empty()) text.lines.pop_back();
  return broken;
}

void copy_to_next(LINE_* np, int len) {
  uint8_t* b = doc.ep->m_buf;
  int end = text_len(b);
  int n = end > len ? end - len : 0;
  std::memcpy(np->m_buf, b + len, n);
  np->m_buf[n] = 0;
  fill_after(np->m_buf, n, doc.page_col);
  b[len] = 0;
  fill_after(b, len, doc.page_col);
}

void move_form_next_line(LINE_* now_p, int now_len, LINE_* nxt_p, int nxt_wc, int add_spc_cnt) {
  uint8_t* d = now_p->m_buf;
  uint8_t* s = nxt_p->m_buf;
  int at = now_len;
  if (now_len > 0)
    for (int i = 0; i < add_spc_cnt && at < doc.page_col; ++i) d[at++] = ' ';
  for (int i = 0; i < nxt_wc && at < doc.page_col; ++i) d[at++] = s[i];
  d[at] = 0;
  int skip = nxt_wc;
  int slen = text_len(s);
  while (skip < slen && s[skip] == ' ') ++skip;
  int rest = slen - skip;
  std::memmove(s, s + skip, rest);
  s[rest] = 0;
  fill_after(s, rest, doc.page_col - 1);
}

int word_lap_del1(LINE_* lp) {
  int lnum = doc.now_line;
  for (;;) {
    LINE_* src = lp->nxt_p;
    int snum = lnum + 1;
    if (src && protected_page_line(doc, snum)) {
      src = src->nxt_p;
      ++snum;
    }
    if (!src || src->m_buf[0] == ' ') return 0;
    int len = n_strlen(lp->m_buf);
    int room = doc.page_col - len;
    if (room < 0) return 1;
    int w = spc_tok(src->m_buf);
    if (w > 0) {
      int f = (len > 0 && lp->m_buf[len - 1] == FULL_STOP && cfg.one_space == 0) ? 1 : 0;
      if (w >= room - f) return 1;
      move_form_next_line(lp, len, src, w, 1 + f);
      ed.word_lap_result = 1;
      continue;
    }
    // The source holds nothing: it goes, and the lines below close up. The
    // document's last line stays, emptied by a deletion or not.
    if (src == doc.end_pt) return 0;
    LINE_* next = src->nxt_p;
    free_line(doc, src);
    {
      AtLine at(snum);
      mark_ajust_del(doc, mark);
      if (next) page_gyou_fix(next, PG_DEL);
      end_page_gyou(PG_DEL);
    }
    ed.word_lap_result = 1;
  }
}

int word_lap_loop(LINE_* lp, bool beep) {
  if (lp == doc.end_pt) return 0;
  ed.word_lap_result = 0;
  AtLine at(doc.now_line);
  while (word_lap_del1(lp) == 1) {
    lp = lp->nxt_p;
    ++doc.now_line;
    if (!lp || lp == doc.end_pt) break;
    if (protected_page_line(doc, doc.now_line) && lp->nxt_p) {
      lp = lp->nxt_p;
      ++doc.now_line;
    }
    if (lp == doc.end_pt) break;
  }
  if (beep && cfg.voice_flg && ed.word_lap_result) s_beep();
  return ed.word_lap_result;
}

void word_lap_add(bool beep) {
  if (!cfg.w_l_flg) return;
  if (protected_page_line(doc, doc.now_line)) return;
  uint8_t* b = doc.ep->m_buf;
  int len = n_strlen(b);
  bool cut = ed.line_cut_flg != 0;
  if (!cut && len <= doc.page_col) return;
  int p = cut ? doc.dx : len;
  if (p < 1) return;
  uint8_t examined = b[p - 1];
  bool cell = examined >= (cut ? 0x20 : 0x21) && examined < 0x60;
  if (!cell) {
    if (!cut) b[len] = 0;
    return;
  }
  LINE_* np = alloc_line(doc, doc.ep);
  if (!np) return;
  mark_ajust_ins(doc, mark);
  int k = cut ? doc.dx - 1 : get_mov_pos();
  copy_to_next(np, k);
  if (cfg.voice_flg && beep) s_beep();

  LINE_* saved_ep = doc.ep;
  int saved_line = doc.now_line;
  doc.ep = np;
  ++doc.now_line;
  if (cfg.p_gyou_flg) {
    if (get_page_gyou(doc, doc.now_line) && doc.ep->nxt_p) {
      swap_data(doc.ep, doc.ep->nxt_p);
      doc.ep = doc.ep->nxt_p;
      ++doc.now_line;
    }
    // Without room for a line after a trailing page line (reported), the
    // page lines below are still put back.
    end_page_gyou(PG_INS);
  }
  page_gyou_fix(doc.ep, PG_INS);
  word_lap_loop(doc.ep, beep);
  doc.ep = saved_ep;
  doc.now_line = saved_line;
  drow_part_scrn(doc.dy);
  if (doc.dx > k) {
    doc.dx -= k;
    cur_down();
  }
}

void word_lap_del(bool beep) {
  if (cfg.w_l_flg && !protected_page_line(doc, doc.now_line) && word_lap_loop(doc.ep, beep)) {
    drow_part_scrn(doc.dy);
    return;
  }
  disp_line(doc.ep->m_buf, doc.dy);
}

}  // namespace tavo
