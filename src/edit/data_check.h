// The data check: from the cursor down to the first cell that looks like a
// transcription error (an unreadable cell, a misplaced space or punctuation
// cell, a particle or long vowel written as Japanese braille does not write
// it, a line that word wrap should have filled).
#pragma once

#include <cstdint>

#include "braille/kana.h"
#include "store/line_store.h"

namespace tavo {

// Tables of cells (0-terminated strings of the cell code).
extern const char u_chk_str[];   // kana after which ウ is suspicious
extern const char u_chk_str1[];  // kana after which the long-vowel mark is suspicious
extern const char ck_256[];      // cells that may follow the full stop directly
extern const char ck_26[];       // cells that may follow the cell "5" directly

// Walks from the cell after the cursor to the end of the document: 1 no
// finding, 0 a finding (ep, now_line and dx on it), -1 Esc pressed.
// What the check stopped at: a place the writing rules question, or a
// word that would fit at the end of the line before.
enum class CheckFinding { rule, wrap };
int check_data_sub(CheckFinding* found = nullptr);

// How a line is checked: its translation, and the optional checks.
struct LineCheck {
  ConvOptions conv;     // the line's width and translation (voiced kana in one character)
  int check_uon = 0;    // ウ after a vowel is looked at
  int check_cyoon = 0;  // ... and the long-vowel mark
};
// The options the settings give for lines of `page_col` cells.
LineCheck line_check_options(int page_col);

// The first finding in the line `str` from cell `from` on, as a cell
// position from 1 (at most the width), or 0. Translates the line with `st`
// into `out`, which holds its kana afterwards.
int check_data_s1(const uint8_t* str, int from, const LineCheck& o, KanaState& st, ConvOut& out);

// Where the next line's first word would have fitted after the text of the
// document's current line, or 0; `pg_flg` says the current line is a page
// line, `ox` is the position the check of this line started from.
int check_wordlap(const Document& d, int pg_flg, int ox);

}  // namespace tavo
