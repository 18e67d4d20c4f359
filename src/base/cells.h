// The cell code: a braille cell is one byte, the NABCC character of its dot
// pattern, 0x20 (the blank cell) to 0x5F.
#pragma once

#include <array>
#include <cstdint>

namespace tavo {

constexpr uint8_t CELL_BLANK = 0x20;
constexpr uint8_t CELL_MIN = 0x20;
constexpr uint8_t CELL_MAX = 0x5F;
inline bool is_cell(uint8_t c) { return c >= CELL_MIN && c <= CELL_MAX; }

// Dots of cells 0x20-0x5F, as the digits of the dot numbers.
inline constexpr const char* kDots[64] = {
    "",     "2346", "5",    "3456", "1246", "146",   "12346", "3",    "12356", "23456", "16",
    "346",  "6",    "36",   "46",   "34",   "356",   "2",     "23",   "25",    "256",   "26",
    "235",  "2356", "236",  "35",   "156",  "56",    "126",   "123456", "345", "1456",  "4",
    "1",    "12",   "14",   "145",  "15",   "124",   "1245",  "125",  "24",    "245",   "13",
    "123",  "134",  "1345", "135",  "1234", "12345", "1235",  "234",  "2345",  "136",   "1236",
    "2456", "1346", "13456", "1356", "246", "1256",  "12456", "45",   "456"};

constexpr std::array<uint8_t, 64> make_dots() {
  std::array<uint8_t, 64> m{};
  for (int i = 0; i < 64; ++i)
    for (const char* p = kDots[i]; *p; ++p) m[i] |= static_cast<uint8_t>(1 << (*p - '1'));
  return m;
}
inline constexpr std::array<uint8_t, 64> kMask = make_dots();

// Dots of a cell as a mask with bit 0 = dot 1 ... bit 5 = dot 6.
inline uint8_t cell_dots(uint8_t cell) { return is_cell(cell) ? kMask[cell - 0x20] : 0; }
// Dots of a cell as a mask with bit 5 = dot 1 ... bit 0 = dot 6.
uint8_t cell_dots_msb(uint8_t cell);
// The Unicode braille pattern of a cell (U+2800 + dots): Unicode numbers
// the dots as we do.
inline uint32_t cell_unicode(uint8_t cell) { return 0x2800u + cell_dots(cell); }

}  // namespace tavo
