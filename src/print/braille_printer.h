// The bytes of the four braille printers: the ESA721 (with its front and
// back passes for 18-line pages), a braille printer on RS-232C or on the
// Centronics port, and the Tsubasa, which takes kana codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

// ESA721 control strings.
extern const std::array<std::string_view, 6> esa_row_type;
// The Tsubasa's code of each cell byte: the character whose Japanese
// braille has the cell's dots.
extern const std::array<uint8_t, 256> nab2tubasa_tbl;

struct BrailleLayout {
  int dpr = 8;           // P_ESA, P_RS, P_SNTR or P_TBSA
  int side = 14;         // the sides value of this pass: P_KATA, P_OMOTE or P_URA
  int margin = 0;        // Tsubasa only
  int page_row = 22;
  bool phrases = false;  // the lines are the short phrases
};

// The key a short phrase prints under (lin = 1 ... 48), as a half-width code.
inline uint8_t phrase_key_code(int lin) { return static_cast<uint8_t>(0xAF + lin); }
// That key with two spaces, as cells.
std::string phrase_prefix_cells(int lin);

// The start of a pass (the ESA721 length question, when asked, was
// answered Yes).
std::string print_tstart(const BrailleLayout& l);
// Before the first line of each page; `page_cnt` counts the pages started
// in the pass.
std::string print_tpage_top(int lin, int& page_cnt, const BrailleLayout& l);
// Whether the pass prints line `lin` at all (the ESA721's two passes each
// take their side's pages).
bool print_tline_wanted(int lin, const BrailleLayout& l);
std::string print_tline(std::string_view cells, int lin, const BrailleLayout& l);
// The end of a pass; `last_line` is the last line handled.
std::string print_tend(int last_line, bool stopped, const BrailleLayout& l);

}  // namespace tavo
