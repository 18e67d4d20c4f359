// The cell code (one NABCC byte 0x20-0x5F per braille cell), its per-cell
// tables and the display converters of one line into ten_buf.
#pragma once

#include <array>
#include <cstdint>

#include "base/cells.h"
#include "base/settings.h"

namespace tavo {



constexpr uint8_t FILLER = 0xFF;  // the not yet written part of a line buffer
constexpr int TEN_BUF_SIZE = 258;

// What the display converters and the translator write for one line.
struct ConvOut {
  uint8_t ten_buf[TEN_BUF_SIZE] = {};  // the line as text (CP932)
  uint8_t flg_buf[TEN_BUF_SIZE] = {};  // one flag byte per cell
  int end_line = 0x9E;                 // second byte of the end-of-line mark 0x81 end_line
  int no_end_line = 0;                 // the line has no room for the mark
};
extern ConvOut conv;

// How a line is converted and laid out.
struct ConvOptions {
  int page_col = 32;       // cells per line: the line is cut at and padded to it
  int disp_type = tenji;   // the display type (the kana variants)
  int kana_type = 2;       // the kana form
  int daku_type = 0;       // the form of the voiced-sound marks
  int level2_flg = 0;      // grade-2 reading
  int spc_masu = 2;        // padding: grid marks (2) or blank
  int underline_flg = 1;   // blank padding rather than underscores
  int totumen = 1;         // seen from the raised side; 0 mirrored
  int write_sts = 0;       // pr_file printing, ka_file kana export: no padding, no end mark
  int end_line = 0x9E;     // second byte of the end-of-line mark
  int no_end_line = 0;     // no room for the mark
};
// The options the settings give for lines of `page_col` cells, with the
// end mark the display uses now.
ConvOptions conv_options(int page_col);

extern const std::array<uint8_t, 128> nab2kata_tbl;
extern const std::array<uint8_t, 128> nab2txt_tbl;
extern const std::array<uint8_t, 128> nab2voice_tbl;
extern const std::array<uint8_t, 64> r_tbl;        // mirror image of cell - 0x20, as a cell
extern const std::array<uint8_t, 64> keyin_table;  // dot pattern (bit 0 = dot 1) -> cell


// The display converters: one line of cells into out.ten_buf.
void conv2ten(const uint8_t* buf, const ConvOptions& o, ConvOut& out);
void conv2kata(const uint8_t* buf, const ConvOptions& o, ConvOut& out);
void conv2nab(const uint8_t* buf, const ConvOptions& o, ConvOut& out);
void reverse_tenji(ConvOut& out);
unsigned han2zen_kana(uint8_t ch);
uint8_t nab2suuji(uint8_t ch);

}  // namespace tavo
