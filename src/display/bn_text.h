// Message text (half-width katakana and ASCII, CP932) turned into braille
// cells for the display, and the document line with its position indicator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavo {

// Most cells a message gives (both cells of a pair count).
constexpr int BN_TEXT_MAX = 78;
// jis2nab_tbl's marker of a small kana: no cell of its own.
constexpr uint8_t BN_SMALL_KANA = 0xFD;

// The cell of each single-byte character; 0 where there is none (and for
// the characters that give two cells, see bn_pair_cells).
extern const std::array<uint8_t, 256> jis2nab_tbl;
// Character classes: 0 dropped, 1 space, LF and punctuation, 2 digits,
// 3 letters, 4 kana, 5 small kana and the voicing marks.
int check_asc_type(uint8_t c);
// The two cells of ':' '<' '=' '>' '?' '_' '`' '~'; false for the others.
bool bn_pair_cells(uint8_t c, uint8_t out[2]);

// Turns the 0-ended text `s_buf` into cells in `rs_buf` (room for
// BN_TEXT_MAX + 1 bytes; ended by a 0). Returns the cell count.
int conv_asc2nabcc(const uint8_t* s_buf, uint8_t* rs_buf);
inline int conv_asc2nabcc(const char* s_buf, uint8_t* rs_buf) {
  return conv_asc2nabcc(reinterpret_cast<const uint8_t*>(s_buf), rs_buf);
}

// One two-cell sound of the syllable table: its half-width spelling, the
// prefix cell and the cell of its kana.
struct BnSyllable {
  const char* spelling;
  uint8_t prefix;
  uint8_t kana;
};
extern const std::array<BnSyllable, 78> bn_syllables;

// Where the cursor is, for the position indicator.
struct BnPosition {
  int dx = 1;            // cursor cell, from 1
  int page_col = 32;     // page width in cells
  int line_in_page = 1;  // line within its page, from 1
  int page_no = 1;
};

// The 40-cell line with the position indicator of `mode` (1 line and
// column, 2 page) after the cells of `buf` (0-ended, at most page_col
// cells), into `out` (41 bytes, 0-ended). False, and nothing written, for
// mode 0 or a page wider than 32 cells: the line is then shown as it is.
bool bn_position_line(const uint8_t* buf, int mode, const BnPosition& pos, uint8_t out[41]);

}  // namespace tavo
