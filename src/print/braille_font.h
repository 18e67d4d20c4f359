// The braille font: one glyph per cell code, 64 in all (glyph n is the
// cell 0x20 + n). The screen glyphs are 16x16, the printer glyphs 24x24 in
// each ink printer's own byte order. A raised dot is a round blob; the
// empty cell is a dotted frame so that it does not print as nothing; with
// `font_type` every dot position also carries a small guide mark.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavo {

// setfont_prn's printer numbers.
enum InkType { INK_PCPR = 0, INK_ESCP = 1, INK_FMPR = 2 };

using CrtGlyph = std::array<uint8_t, 32>;  // 16 rows of 2 bytes, leftmost pixel in bit 7
using PrnGlyph = std::array<uint8_t, 72>;

// The screen glyph of cell 0x20 + n.
CrtGlyph crt_pattern(int n, bool font_type);
// The printer glyph of cell 0x20 + n. PC-PR and ESC/P: 24 columns of 3
// bytes (top, middle, bottom eight rows; top row in bit 7). FMPR: 24 rows of
// 3 bytes (left, middle, right eight columns; leftmost in bit 7).
PrnGlyph prt_fontset(int n, int type, bool font_type);
// Whether pixel (row, col) of a glyph is set.
bool crt_pixel(const CrtGlyph& g, int row, int col);
bool prt_pixel(const PrnGlyph& g, int type, int row, int col);

// The bytes that download the 64 glyphs into the printer as its external
// characters 0x21 to 0x60 of the braille-font row.
std::string setfont_prn(int type, bool font_type);

}  // namespace tavo
