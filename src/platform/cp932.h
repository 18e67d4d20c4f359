// CP932, the program's text, and Unicode as UTF-8, the terminal's. The
// tables come from iconv's "CP932" (not "SHIFT_JIS", which would show the
// byte 0x5C as a yen sign where the program means a backslash).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace tavo {

inline bool cp932_is_lead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool cp932_is_trail(uint8_t c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// The code point of a single byte (ASCII, half-width katakana) or of a
// double-byte character; 0 when the code has none.
uint32_t cp932_byte_unicode(uint8_t b);
uint32_t cp932_pair_unicode(uint8_t lead, uint8_t trail);
// The CP932 bytes of a code point (1 or 2 of them); 0 when it has none.
int cp932_of_unicode(uint32_t cp, uint8_t out[2]);

// East Asian Wide or Fullwidth: takes two terminal columns. Ambiguous
// characters count as narrow.
bool unicode_is_wide(uint32_t cp);

void utf8_append(std::string& out, uint32_t cp);
// Decodes one code point at the start of `s`. Returns the bytes it takes,
// 0 when `s` ends inside a sequence that may still be completed, or -1 for
// a byte that starts no valid sequence (skip that one byte).
int utf8_decode(std::string_view s, uint32_t* cp);

// CP932 text as UTF-8; a byte or pair without a character becomes '?'.
std::string utf8_from_cp932(std::string_view s);
// The same, with the braille font's codes 0xF040-0xF07F (the cell 0x20 +
// the trail byte - 0x40) as the Unicode braille patterns of their cells:
// text for tools that know no such font.
std::string utf8_from_cp932_cells(std::string_view s);
// UTF-8 text as CP932 into `out`; each character without a CP932 form (and
// each malformed byte) becomes '?'. Returns how many there were.
int cp932_from_utf8(std::string_view utf8, std::string& out);
inline std::string cp932_from_utf8(std::string_view utf8) {
  std::string out;
  cp932_from_utf8(utf8, out);
  return out;
}

// How many bytes of `s` fit in `max` bytes without splitting a double-byte
// character.
int cp932_fit(const char* s, int max);
// `s` cut to `width` bytes at a character boundary and padded with spaces.
std::string cp932_padded(const std::string& s, int width);

// How one screen position is drawn on a terminal that gives every model
// position exactly one column.
struct Glyph {
  char text[8];
  uint8_t len;    // bytes of text
  uint8_t span;   // 1: this position; 2: this and the next; 0: second half of the glyph before
  bool reposition;  // the terminal may guess its width wrong: place the cursor after it
  uint8_t attr;   // attribute of the glyph (that of its first position)
};

// Lays out one row (or run starting at a character boundary) of `n`
// positions into `out[n]`.
void row_glyphs(const ScreenCell* cells, int n, Glyph* out);
// The glyph that starts at position `i` of the row, and how many positions
// it takes (1 or 2), without converting it.
Glyph glyph_at(const ScreenCell* cells, int n, int i);
int glyph_span_at(const ScreenCell* cells, int n, int i);
// The same as UTF-8 text, exactly one column per position.
std::string cells_utf8(const ScreenCell* cells, int n);

}  // namespace tavo
