// Internals of the braille-to-kana translator: the state of one call, the
// writing primitives, the tables and the cell rules. Only kana*.cpp use it.
#pragma once

#include <array>
#include <cstdint>

#include "braille/cell_code.h"
#include "braille/kana.h"

namespace tavo::kana_impl {

// The two bytes of a double-byte literal as one code (first byte high).
consteval uint16_t sj(const char (&s)[3]) {
  return static_cast<uint16_t>((static_cast<uint8_t>(s[0]) << 8) | static_cast<uint8_t>(s[1]));
}
// A half-width katakana literal as its byte.
constexpr uint8_t hk(char c) { return static_cast<uint8_t>(c); }

constexpr uint16_t GLYPH = 0xF040;  // dot-pattern glyph of the blank cell; + cell - 0x20
constexpr uint16_t ZEN_SPACE = 0x8140;

inline bool is_blank(uint8_t c) { return c == CELL_BLANK || c == 0; }
inline bool is_digit_cell(uint8_t c) { return c >= 'A' && c <= 'J'; }
inline bool is_letter_cell(uint8_t c) { return c >= 'A' && c <= 'Z'; }

// Tables, indexed by a byte (cell or working character).
extern const std::array<bool, 256> number;        // cells that keep number mode alive
extern const std::array<bool, 256> not_eiji_nab;  // working characters no letter in a foreign word
extern const std::array<bool, 256> dakutenmoji;   // cells that take the voiced sign
extern const std::array<bool, 256> marumoji;      // cells that take the semi-voiced sign
extern const std::array<uint8_t, 256> greek_tbl;  // cell -> place in the alphabet + 1, or 0

// The full-width Shift JIS form of a working character.
uint16_t zen_code(uint8_t ch0);

// A prefix cell and a kana cell read as one sound; second is 0 when the
// sound is a single character.
struct Sound {
  uint16_t first = 0, second = 0;
};
Sound sound_of(uint8_t prefix, uint8_t next, bool voiced_u);

// A rule either finishes the cell (DONE) or hands it to the plain step with a
// working character (the value returned).
constexpr int DONE = -1;

// One call of conv2kana: the line, the write positions and the flags derived
// from the settings.
struct Tr {
  KanaState& st;  // the state carried from line to line
  ConvOut& out;   // where the text and the flags go
  const uint8_t* s = nullptr;
  int n = 0;  // cells in the line
  int i = 0;  // the current cell
  uint8_t ch = 0;

  int dst = 0;   // write position in ten_buf
  int flgp = 0;  // write position in flg_buf
  int j = 0;     // columns still free
  bool chk_flg = false;  // the next glyph written is an unrecognised cell

  bool level2 = false;
  int daku_type = 0;   // the form of the voiced-sound marks
  int spc_masu = 2;    // a blank cell shows as a grid mark (not 0) or a space
  bool daku1 = false;  // voiced kana as the plain kana and a separate mark
  bool NOT_KENG = false;
  bool NOT_ENGM = false;
  bool NHK_MODE = false;
  bool ENG_MODE = false;
  bool NHK_ONLY = false;

  int cyukifu = 0;  // an annotation bracket is open
  int ckbk = 0;     // number state saved by the dot-6 rule

  // The cell k places after the current one (k = 0 is the current one); the
  // end of the line reads as 0.
  uint8_t at(int k) const { return i + k < n ? s[i + k] : 0; }
  uint8_t prev() const { return i > 0 ? s[i - 1] : CELL_BLANK; }
  // The cells after the current one are exactly `cells`.
  bool seq(const char* cells) const {
    for (int k = 1; *cells; ++k, ++cells)
      if (at(k) != static_cast<uint8_t>(*cells)) return false;
    return true;
  }
  // Nothing written yet is the start of a word.
  bool word_start() const { return dst == 0 || prev() == CELL_BLANK || st.spcflg == 1; }
  bool english() const { return st.eiji || st.eijis; }
  bool english_state() const { return st.eij || st.eiji || st.eijis; }
  void clear_eiji() {
    if (NOT_ENGM) st.eiji = 0;
  }
  void consume(int k = 1) { i = i + k < n ? i + k : n - 1; }

  // Writing primitives: each writes one flag byte.
  uint8_t flag() const {
    return static_cast<uint8_t>((english_state() ? FLG_ENGLISH : 0) | (st.ck_flg == CK_NUMBER ? FLG_NUMBER : 0));
  }
  void put_flag(uint8_t f) {
    if (flgp < TEN_BUF_SIZE) out.flg_buf[flgp++] = f;
  }
  // One character (one screen column); the last byte stays for the 0.
  void put(uint16_t code) {
    if (dst + 2 < TEN_BUF_SIZE) {
      out.ten_buf[dst++] = static_cast<uint8_t>(code >> 8);
      out.ten_buf[dst++] = static_cast<uint8_t>(code);
    }
    --j;
  }
  void chr(uint16_t code) {
    put_flag(flag());
    put(code);
  }
  void glyph(uint8_t c, uint8_t f) {
    put_flag(f);
    put(static_cast<uint16_t>(GLYPH + (is_cell(c) ? c - CELL_BLANK : 0)));
    if (level2 && c != 0x2C) st.cap = st.caps = 0;
  }
  // A sign that only braille has: not shown in the ink-print variants.
  void braille_only(uint8_t c) {
    uint8_t f = flag();
    chk_flg = false;
    if (NOT_KENG)
      put_flag(f);
    else
      glyph(c, f);
  }
  // The glyph in every variant (and DONE, for the rules that end with it).
  int kept(uint8_t c) {
    uint8_t f = static_cast<uint8_t>(flag() | (chk_flg ? FLG_UNKNOWN : 0));
    chk_flg = false;
    glyph(c, f);
    return DONE;
  }
  int marked(uint8_t c) {
    chk_flg = true;
    return kept(c);
  }
  // The current cell and the k after it as kept glyphs.
  int run(int k) {
    bool m = chk_flg;
    for (int t = 0; t <= k && i + t < n; ++t) {
      chk_flg = m;
      kept(at(t));
    }
    consume(k);
    return DONE;
  }
};

// In number mode: writes the cell as a number symbol when it is one
// (true) and ends number mode where the sign does.
bool number_symbol(Tr& t);
// The rule of the current cell: DONE, or the working character for the
// plain step.
int cell_rule(Tr& t);

}  // namespace tavo::kana_impl
