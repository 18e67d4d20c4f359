// The data check: from the cursor down to the first cell that looks like a
// transcription error (an unreadable cell, a misplaced space or punctuation
// cell, a particle or long vowel written as Japanese braille does not write
// it, a line that word wrap should have filled).
#pragma once

#include <cstdint>

namespace tavo {

// Tables of cells (0-terminated strings of the cell code).
extern const char u_chk_str[];   // kana after which ウ is suspicious
extern const char u_chk_str1[];  // kana after which the long-vowel mark is suspicious
extern const char ck_256[];      // cells that may follow the full stop directly
extern const char ck_26[];       // cells that may follow the cell "5" directly

// Walks from the cell after the cursor to the end of the document: 1 no
// finding, 0 a finding (ep, now_line and dx on it), -1 Esc pressed.
int check_data_sub();

// The first finding in the line `str` (the current line) from cell dx on,
// as a cell position from 1 (at most page_col), or 0. Translates the line,
// so flg_buf and ten_buf hold its kana afterwards.
int check_data_s1(const uint8_t* str);

// Where the next line's first word would have fitted after the text of the
// current line, or 0; `pg_flg` says the current line is a page line, `ox`
// is the position the check of this line started from.
int check_wordlap(int pg_flg, int ox);

}  // namespace tavo
