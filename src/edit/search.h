// The search engine: the search and replacement strings with the history of
// recent strings, finding a string forwards and backwards, the lines the
// structural jumps stop at (empty lines, sentence starts, titles), the
// cursor's walk to what was found, and replacing an occurrence.
#pragma once

#include <cstddef>
#include <cstdint>

#include "store/line_store.h"

namespace tavo {

constexpr int FIND_BUF_SIZE = 67;    // a search or replacement string: 65 cells and the end
constexpr int FIND_ENTRY_SIZE = 34;  // a history entry: 33 cells and the end
constexpr int FIND_HISTORY = 20;     // history entries at most

// The strings all search commands share, for the whole run.
struct SearchState {
  uint8_t fi_buf[FIND_BUF_SIZE] = {};  // the search string
  uint8_t fr_buf[FIND_BUF_SIZE] = {};  // the replacement
  // Entry 0: the string being edited, whole, given back when the edit is
  // cancelled (a search string may be longer than a history entry).
  uint8_t find_edit[FIND_BUF_SIZE] = {};
  // Entries 1 to find_max: the history, most recent first (index 0 unused).
  uint8_t find_buf[FIND_HISTORY + 1][FIND_ENTRY_SIZE] = {};
  int find_max = 1;  // entries in the history, 1 to 20
};
extern SearchState finds;

// Copies the cells of `src` (0-ended) into `dst` of `cap` bytes, as many as
// fit with the end; returns the cells copied.
int copy_cells(uint8_t* dst, size_t cap, const uint8_t* src);
// History entry `n` (0: the string being edited).
const uint8_t* find_entry(const SearchState& s, int n);
// Puts `str` at the head of the history: found there, it moves up; new, the
// history grows (to 20 at most, the oldest lost). Only its first 33 cells
// are kept. An empty string is not kept.
void find_buf_set(SearchState& s, const uint8_t* str);

// A place in the document: the line, its number and a cell (from 1).
struct TextPos {
  LINE_* ep = nullptr;
  int line = 0;
  int dx = 0;
};

// The first occurrence of `str` that begins at byte `from` (from 0) of line
// `ep` (number `line`) or later, in that line or the lines after it; the
// search never wraps to the start.
bool find_forward(const Document& d, LINE_* ep, int line, int from, const uint8_t* str, TextPos& hit);
// The nearest occurrence before the cell `limit` (from 1) of line `ep`: the
// last one in that line that begins before it, else the last one of the
// nearest earlier line that holds one.
bool find_backward(const Document& d, LINE_* ep, int line, int limit, const uint8_t* str, TextPos& hit);

// The kinds of line the structural search stops at.
enum LineKind { empty_line = 1, sentence_start = 2, title_line = 3 };
// Line `p` (number `line`) is of the kind. Page lines and the document's
// empty last line never are.
bool line_of_kind(const Document& d, const LINE_* p, int line, int kind);
// The next (sts > 0) or previous (sts < 0) line of kind |sts| from the
// place `at`. A line whose text begins after the cursor (forwards) or
// before it (backwards) is looked at first; so from inside a title the next
// title is found. The place found is the line's first cell of text.
bool find_structure(const Document& d, const TextPos& at, int sts, TextPos& hit);

// One line down (sgn 1) or up (-1), the screen following as a search does:
// going down the cursor row moves down until it reaches `m_dy` (the row
// the search started on), then the screen scrolls; going up the screen
// scrolls until it shows the first line, then the cursor row moves up.
void skip_line(Document& d, int sgn, int m_dy);
// The cursor onto `to`, a line at a time with skip_line.
void follow_to(Document& d, const TextPos& to, int m_dy);

// Replaces the `n` cells at the cursor of the open document by `repl`
// (0-ended), whole, as if they were typed in insert mode: word wrap moves
// what no longer fits and pulls words up when the line got shorter. Nothing
// is drawn, spoken or kept in the deleted-cell memory. The cursor ends
// after the replacement; `next` is where the next search starts (the cell
// after it). Returns 1 done; 0 when the line pool has no room for it
// (nothing is changed, the overflow is reported); -1 when the pool ran out
// midway.
int replace_at_cursor(int n, const uint8_t* repl, TextPos& next);

}  // namespace tavo
