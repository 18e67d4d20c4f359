// The cell code (one NABCC byte 0x20-0x5F per braille cell), its per-cell
// tables and the display converters of one line into ten_buf.
#pragma once

#include <array>
#include <cstdint>

namespace tavo {

enum DispType { tenji = 0, kana = 1, zkana = 2, nhk = 3, wum = 4, nwum = 5, nabcc = 6, kata = 7, eigo = 8 };

constexpr uint8_t CELL_BLANK = 0x20;
constexpr uint8_t CELL_MIN = 0x20;
constexpr uint8_t CELL_MAX = 0x5F;
inline bool is_cell(uint8_t c) { return c >= CELL_MIN && c <= CELL_MAX; }

constexpr int TEN_BUF_SIZE = 258;

// What the display converters and the translator write for one line.
struct ConvOut {
  uint8_t ten_buf[TEN_BUF_SIZE] = {};  // the line as text (CP932)
  uint8_t flg_buf[TEN_BUF_SIZE] = {};  // one flag byte per cell
  int end_line = 0x9E;                 // second byte of the end-of-line mark 0x81 end_line
  int no_end_line = 0;                 // the line has no room for the mark
};
extern ConvOut conv;

extern const std::array<uint8_t, 128> nab2kata_tbl;
extern const std::array<uint8_t, 128> nab2txt_tbl;
extern const std::array<uint8_t, 128> nab2voice_tbl;
extern const std::array<uint8_t, 64> r_tbl;        // mirror image of cell - 0x20, as a cell
extern const std::array<uint8_t, 64> keyin_table;  // dot pattern (bit 0 = dot 1) -> cell

// Dots of a cell as a mask with bit 0 = dot 1 ... bit 5 = dot 6.
uint8_t cell_dots(uint8_t cell);
// Dots of a cell as a mask with bit 5 = dot 1 ... bit 0 = dot 6.
uint8_t cell_dots_msb(uint8_t cell);
// The Unicode braille pattern of a cell (U+2800 + dots).
uint32_t cell_unicode(uint8_t cell);

void conv2ten(const uint8_t* buf);
void conv2kata(const uint8_t* buf);
void conv2nab(const uint8_t* buf);
void reverse_tenji();
unsigned han2zen_kana(uint8_t ch);
uint8_t nab2suuji(uint8_t ch);

}  // namespace tavo
