#include "platform/term_render.h"

#include <algorithm>
#include <cstring>

#include "platform/cp932.h"

namespace tavo {

namespace {

// PC colour index -> ANSI colour number.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void cursor_to(std::string& out, int x, int y) {
  out += "\x1b[";
  out += std::to_string(y);
  out += ';';
  out += std::to_string(x);
  out += 'H';
}

// Positions of a row: 1 or 2 where a glyph starts (its width in positions),
// 0 on the second half of a two-position glyph.
void row_spans(const ScreenCell* cells, uint8_t* span) {
  for (int x = 0; x < SCREEN_W;) {
    int w = glyph_span_at(cells, SCREEN_W, x);
    span[x] = static_cast<uint8_t>(w);
    if (w == 2) span[x + 1] = 0;
    x += w;
  }
}

// The positions of the glyph that covers `x`.
void glyph_extent(const uint8_t* span, int x, int* first, int* last) {
  int s = (span[x] == 0 && x > 0) ? x - 1 : x;
  *first = s;
  *last = std::min(SCREEN_W - 1, s + std::max<int>(1, span[s]) - 1);
}

// Marks every position whose glyph must be drawn again: a changed
// position, and all of any glyph (old or new) that overlaps one, since a
// terminal blanks the whole of a wide character that is partly overwritten.
void widen_dirty(const uint8_t* old_s, const uint8_t* new_s, bool* dirty) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int x = 0; x < SCREEN_W; ++x) {
      if (!dirty[x]) continue;
      for (const uint8_t* sp : {old_s, new_s}) {
        if (!sp) continue;
        int a, b;
        glyph_extent(sp, x, &a, &b);
        for (int i = a; i <= b; ++i)
          if (!dirty[i]) dirty[i] = changed = true;
      }
    }
  }
}

// A block of rows that moved by a few rows (a line inserted or removed in the
// editing area; their line numbers may differ): rows first..last of `want`
// are mostly the rows `by` higher (by > 0: they moved down) or lower of
// `shown`. Taken when it saves drawing at least three rows.
struct Shift {
  int first = 0, last = -1, by = 0;
};

bool similar(const ScreenModel& a, int ya, const ScreenModel& b, int yb) {
  constexpr int kMaxDiffer = SCREEN_W / 8;
  int differ = 0;
  for (int x = 0; x < SCREEN_W; ++x)
    if (!(a.cell[ya][x] == b.cell[yb][x]) && ++differ > kMaxDiffer) return false;
  return true;
}

Shift find_shift(const ScreenModel& shown, const ScreenModel& want, const bool* unknown) {
  Shift best;
  bool stale[SCREEN_H];
  int changed_rows = 0;
  for (int y = 0; y < SCREEN_H; ++y) changed_rows += stale[y] = unknown[y] || !similar(want, y, shown, y);
  if (changed_rows < 3) return best;  // the usual keystroke: nothing moved
  int best_gain = 2;  // rows that a move saves; three at least
  for (int by : {1, -1, 2, -2, 3, -3}) {
    int y = 0;
    while (y < SCREEN_H) {
      auto moved_here = [&](int r) {
        int from = r - by;
        return from >= 0 && from < SCREEN_H && !unknown[from] && similar(want, r, shown, from);
      };
      if (!moved_here(y)) {
        ++y;
        continue;
      }
      int a = y, gain = 0;
      for (; y < SCREEN_H && moved_here(y); ++y) gain += stale[y];
      if (gain > best_gain) {
        best_gain = gain;
        best = Shift{a, y - 1, by};
      }
    }
  }
  return best;
}

}  // namespace

std::string sgr_for_attr(uint8_t attr) {
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
  std::string s = "\x1b[0;";
  s += std::to_string((fg & 8 ? 90 : 30) + kAnsi[fg & 7]);
  s += ';';
  s += std::to_string((bg & 8 ? 100 : 40) + kAnsi[bg & 7]);
  s += 'm';
  return s;
}

std::string render_update(const ScreenModel* shown, const ScreenModel& want) {
  std::string out;
  out.reserve(shown ? 512 : 8192);
  const bool full = shown == nullptr;
  bool cursor_hidden = false;
  int attr = -1;           // SGR in force, -1 unknown
  int tx = -1, ty = -1;    // terminal cursor (0-based), -1 unknown
  if (full) out += "\x1b[0m\x1b[H\x1b[2J";

  // Rows that moved are moved on the terminal (scrolling region and
  // insert or delete line), a few blocks at most (text flowing past a page
  // line moves in two); what the terminal then shows is `moved`.
  ScreenModel moved;
  bool unknown[SCREEN_H] = {};
  if (!full) {
    moved = *shown;
    for (int round = 0; round < 4; ++round) {
      Shift sh = find_shift(moved, want, unknown);
      if (sh.by == 0) break;
      int k = sh.by > 0 ? sh.by : -sh.by;
      int top = sh.by > 0 ? sh.first - k : sh.first;
      int bottom = sh.by > 0 ? sh.last : sh.last + k;
      if (!cursor_hidden && shown->cursor_visible) out += "\x1b[?25l";
      cursor_hidden = true;
      out += "\x1b[0m\x1b[" + std::to_string(top + 1) + ';' + std::to_string(bottom + 1) + 'r';
      cursor_to(out, 1, top + 1);
      out += "\x1b[" + std::to_string(k) + (sh.by > 0 ? 'L' : 'M');
      out += "\x1b[r";
      const size_t rows = static_cast<size_t>(sh.last - sh.first + 1);
      std::memmove(moved.cell[sh.first], moved.cell[sh.first - sh.by], rows * sizeof moved.cell[0]);
      std::memmove(unknown + sh.first, unknown + sh.first - sh.by, rows * sizeof unknown[0]);
      int blank_from = sh.by > 0 ? top : sh.last + 1;
      for (int y = blank_from; y < blank_from + k; ++y) unknown[y] = true;
    }
    shown = &moved;
  }

  uint8_t new_s[SCREEN_W], old_s[SCREEN_W];
  for (int y = 0; y < SCREEN_H; ++y) {
    bool whole = full || unknown[y];
    bool dirty[SCREEN_W];
    bool any = false;
    for (int x = 0; x < SCREEN_W; ++x) {
      dirty[x] = whole || !(shown->cell[y][x] == want.cell[y][x]);
      any = any || dirty[x];
    }
    if (!any) continue;
    row_spans(want.cell[y], new_s);
    if (!whole) row_spans(shown->cell[y], old_s);
    widen_dirty(whole ? nullptr : old_s, new_s, dirty);

    if (!cursor_hidden && (full || shown->cursor_visible)) out += "\x1b[?25l";
    cursor_hidden = true;
    for (int x = 0; x < SCREEN_W; ++x) {
      if (new_s[x] == 0 || !dirty[x]) continue;
      const Glyph g = glyph_at(want.cell[y], SCREEN_W, x);
      if (tx != x || ty != y) cursor_to(out, x + 1, y + 1);
      if (attr != g.attr) {
        out += sgr_for_attr(g.attr);
        attr = g.attr;
      }
      out.append(g.text, g.len);
      // Past the last column, or after a glyph whose width the terminal
      // may judge otherwise, the next glyph is placed explicitly.
      tx = (g.reposition || x + g.span >= SCREEN_W) ? -1 : x + g.span;
      ty = y;
    }
  }

  bool cursor_changed = full || shown->cur_x != want.cur_x || shown->cur_y != want.cur_y ||
                        shown->cursor_visible != want.cursor_visible || shown->cursor_blink != want.cursor_blink;
  if (!cursor_hidden && !cursor_changed) return out;
  if (full || shown->cursor_blink != want.cursor_blink) out += want.cursor_blink ? "\x1b[1 q" : "\x1b[2 q";
  cursor_to(out, std::clamp(want.cur_x, 1, SCREEN_W), std::clamp(want.cur_y, 1, SCREEN_H));
  out += want.cursor_visible ? "\x1b[?25h" : "\x1b[?25l";
  return out;
}

std::string too_small_message(int cols, int rows) {
  std::string size = std::to_string(cols) + "x" + std::to_string(rows);
  return utf8_from_cp932("画面を 80x25 以上にしてください (今は " + size + ") - the window must be at least 80x25");
}

std::string render_too_small(int cols, int rows) {
  std::string msg = too_small_message(cols, rows);
  std::string out = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  int used = 0;
  for (std::string_view rest = msg; !rest.empty();) {
    uint32_t cp;
    int n = utf8_decode(rest, &cp);
    if (n <= 0) break;
    used += unicode_is_wide(cp) ? 2 : 1;
    if (used > std::max(cols, 1)) break;
    out.append(rest.substr(0, static_cast<size_t>(n)));
    rest.remove_prefix(static_cast<size_t>(n));
  }
  return out;
}

}  // namespace tavo
