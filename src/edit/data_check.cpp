#include "edit/data_check.h"

#include <cstring>

#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/settings.h"
#include "keyboard/key_codes.h"
#include "input/keys.h"
#include "screen/status.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {

const char u_chk_str[] = "I[WTS!Y>JC%?NMXY+D";
const char u_chk_str1[] = "A*:OKUZ/E'B<\\RLV(HF$]QP&=G";
const char ck_256[] = "!$&*-07<N[UV";
const char ck_26[] = "5BFIORQTUV&!";

namespace {

constexpr uint8_t Q5 = '"';         // dot 5, the voiced sign
constexpr uint8_t FULL_STOP = '4';
constexpr uint8_t COMMA = ';';

bool in(const char* cells, uint8_t c) { return c != 0 && std::strchr(cells, c) != nullptr; }

// Cells of the line under check by position from 1; outside the written
// cells (before the first, at or after the end mark) a position reads as 0.
struct Cells {
  const uint8_t* s;
  const uint8_t* flg;  // the translation's flags, one a cell (none: nullptr)
  int len;   // cells before the end (0 or 0xFF), at most page_col
  int text;  // the same without trailing spaces

  Cells(const uint8_t* buf, int page_col, const uint8_t* flags = nullptr) : s(buf), flg(flags), len(0) {
    while (len < page_col && s[len] != 0 && s[len] != FILLER) ++len;
    text = len;
    while (text > 0 && s[text - 1] == ' ') --text;
  }
  uint8_t at(int pos) const { return pos >= 1 && pos <= len ? s[pos - 1] : 0; }
  // A space or the end of the line.
  bool ends_word(int pos) const { return at(pos) == ' ' || at(pos) == 0; }
  // The translator read the cell in a foreign-letter word or a number.
  bool context(int pos) const { return at(pos) != 0 && flg && (flg[pos - 1] & 0x7F) != 0; }
  bool unreadable(int pos) const { return at(pos) != 0 && flg && (flg[pos - 1] & FLG_UNKNOWN) != 0; }
};

constexpr int CONTINUE = 0;
constexpr int SKIP = -1;  // the next cell is passed over too

// The rule of the cell at position i: CONTINUE, SKIP or the position of a
// finding.
int cell_rule(const Cells& l, int i, const LineCheck& o) {
  const uint8_t c = l.at(i), prev = l.at(i - 1), next = l.at(i + 1), after = l.at(i + 2);
  const bool next_ends = l.ends_word(i + 1);
  switch (c) {
    case Q5:
      return next == Q5 ? i + 1 : CONTINUE;

    case '&':  // ヘ: the particle is written エ
      if (l.context(i - 1) || prev == Q5) return CONTINUE;
      if (next == 'S' || next == '\'' || next_ends || next == COMMA || next == FULL_STOP) return i;
      return CONTINUE;

    case 'U':  // ハ: the particle is written ワ
      if (l.context(i - 1) || (i > 1 && (prev == Q5 || prev == 'U' || prev == ','))) return CONTINUE;
      if (next_ends || next == COMMA || next == FULL_STOP) return i;
      return CONTINUE;

    case '@':
      if (!next_ends && (next == '&' || next == ']')) return SKIP;
      [[fallthrough]];
    case '.':
    case '^':  // ウ after a contracted sound is written as the long-vowel mark
      if (l.context(i - 1)) return CONTINUE;
      if (next == 'O' && after == 'C') return CONTINUE;
      return after == 'C' ? i + 2 : CONTINUE;

    case FULL_STOP:
      if (!next_ends) return in(ck_256, next) ? SKIP : i;
      if (next == ' ') {
        if (l.context(i - 1)) return CONTINUE;
        // One space after a full stop where two are written.
        if (after != ' ' && after != 0) return i + 1;
      }
      return CONTINUE;

    case '5':
      if (!next_ends && in(ck_26, next)) return SKIP;
      if (i == 1 && next != ' ') return CONTINUE;
      if (l.context(i - 1)) return i;
      return after == 'C' ? i + 2 : CONTINUE;

    case '8':
      if (!next_ends && l.context(i + 1)) return CONTINUE;
      if (next_ends && l.context(i - 1)) return CONTINUE;
      if (prev != ' ' && prev != 0 && !l.context(i)) return i;
      return CONTINUE;

    case COMMA:
      if (next == ' ' && after == ' ' && i < l.text) return i + 1;  // two spaces after a comma
      if (l.context(i - 1) || prev == ' ' || prev == 0 || l.context(i + 1) || next == '-' || next == '\'')
        return CONTINUE;
      return next_ends ? CONTINUE : i;

    case 'C':  // ウ
      if (!o.check_uon && !o.check_cyoon) return CONTINUE;
      if (l.context(i - 1)) return CONTINUE;
      if (i > 1) {
        if (in("B*KEAZ", prev) || (prev == '?' && next == '(')) return CONTINUE;
        if (i > 2) {
          const uint8_t prev2 = l.at(i - 2);
          if ((prev == 'S' && prev2 == 'W') || (prev == ')' && prev2 == 'I') || (prev == 'J' && prev2 == 'W'))
            return CONTINUE;
        }
      }
      if (in(u_chk_str, prev)) return i;
      if (next_ends || next == COMMA || next == FULL_STOP) return i;
      return CONTINUE;

    case '3':  // the long-vowel mark
      if (!o.check_cyoon) return CONTINUE;
      if (l.context(i - 1)) return CONTINUE;
      return i > 1 && in(u_chk_str1, prev) ? i : CONTINUE;

    default:
      return CONTINUE;
  }
}

int first_finding(const Cells& l, int from, const LineCheck& o) {
  for (int i = from < 1 ? 1 : from; i <= o.conv.page_col + 1;) {
    const uint8_t c = l.at(i);
    if (c == 0) return 0;
    if (c == ',' && l.at(i + 1) == '-' && i >= 2 && l.at(i - 1) != ' ') {
      i += 2;
      continue;
    }
    if (l.unreadable(i)) return i;
    if (i == 2 && l.at(1) == ' ' && c != ' ') return i;  // indented by exactly one space
    int r = cell_rule(l, i, o);
    if (r > 0) return r;
    i += r == SKIP ? 2 : 1;
  }
  return 0;
}

}  // namespace

LineCheck line_check_options(int page_col) {
  LineCheck o;
  o.conv = conv_options(page_col);
  // One flag byte per cell needs the voiced kana in one character.
  o.conv.daku_type = 0;
  o.check_uon = cfg.check_uon;
  o.check_cyoon = cfg.check_cyoon;
  return o;
}

int check_data_s1(const uint8_t* str, int from, const LineCheck& o, KanaState& st, ConvOut& out) {
  conv2kana(str, o.conv, st, out);
  int pos = first_finding(Cells(str, o.conv.page_col, out.flg_buf), from, o);
  return pos > o.conv.page_col ? o.conv.page_col : pos;
}

int check_wordlap(const Document& d, int pg_flg, int ox) {
  if (pg_flg || !d.ep) return 0;
  Cells cur(d.ep->m_buf, d.page_col);
  const int len = cur.text;
  if (len == 0) return 0;
  LINE_* next = d.ep->nxt_p;
  if (next && protected_page_line(d, d.now_line + 1)) next = next->nxt_p;
  if (!next || next->m_buf[0] == ' ') return 0;
  if (len + 1 < ox) return 0;
  int word = 0;
  while (word < d.page_col && next->m_buf[word] != 0 && next->m_buf[word] != FILLER && next->m_buf[word] != ' ')
    ++word;
  const int stop = cur.at(len) == FULL_STOP ? 1 : 0;
  if (len + 1 + stop + word <= d.page_col) return len + 2 + stop;
  return 0;
}

int check_data_sub(CheckFinding* found) {
  int start = doc.dx + 1;
  for (;;) {
    if (get_page_gyou(doc, doc.now_line)) set_scrn_top_xy();
    if (inkey() == ESC) return -1;
    doc.dx = start;
    int pos = check_data_s1(doc.ep->m_buf, start, line_check_options(doc.page_col), kana_state, conv);
    if (found) *found = CheckFinding::rule;
    if (pos == 0) {
      pos = check_wordlap(doc, protected_page_line(doc, doc.now_line) ? 1 : 0, start);
      if (found) *found = CheckFinding::wrap;
    }
    if (pos != 0) {
      doc.dx = pos;
      return 0;
    }
    if (!doc.ep->nxt_p) break;
    // The screen follows as in the search: the cursor row stays where the
    // check started while the screen can scroll.
    doc.ep = doc.ep->nxt_p;
    ++doc.now_line;
    start = 1;
    doc.dx = 1;
    if (doc.scrn_top->nxt_p == nullptr || doc.dy < mark.m_dy)
      ++doc.dy;
    else
      doc.scrn_top = doc.scrn_top->nxt_p;
  }
  return 1;
}

}  // namespace tavo
