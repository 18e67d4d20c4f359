// Braille-to-kana translation of one line into ten_buf (Shift JIS text) and
// flg_buf (one flag byte per cell), and the translation state that carries
// from line to line. Kana keyboard input shares the same state.
#pragma once

#include <cstdint>

#include "braille/cell_code.h"

namespace tavo {

// Bits of flg_buf.
constexpr uint8_t FLG_ENGLISH = 0x01;  // eij, eiji or eijis was on for the cell
constexpr uint8_t FLG_NUMBER = 0x02;   // the cell was read in number mode
constexpr uint8_t FLG_UNKNOWN = 0x80;  // the cell could not be read: shown as its glyph

// ck_flg values.
constexpr int CK_NONE = 0;
constexpr int CK_DAKU = 1;    // voiced sign pending
constexpr int CK_HANDAKU = 2; // semi-voiced sign pending
constexpr int CK_NUMBER = 3;  // number mode

// The translation state. ck_flg, cap and caps are reset by every
// translation, spcflg is set and eiji depends on the variant; the rest carry
// over to the next line translated.
struct KanaState {
  int ck_flg = 0;   // a pending voiced or semi-voiced sign, or number mode
  int eiji = 0;     // foreign-letter word: letter cells read as Latin letters
  int eij = 0;      // ... opened by the foreign-letter sign
  int eijis = 0;    // foreign-text passage open
  int cap = 0;      // next letter capital
  int caps = 0;     // whole word capital
  int quat = 0;     // English double quotation open inside a passage
  int spcflg = 0;   // the next cell starts a word
  int kagi = 0, kagi2 = 0, kagi22 = 0;        // 「」 〈〉 『』 open
  int kakko = 0, kakko2 = 0, kakko22 = 0;     // （） 〔〕 《》 open
  int sijifu1 = 0, sijifu2 = 0, sijifu3 = 0;  // the three indicator signs open
  int und_line = 0;                           // emphasis open
};
extern KanaState kana_state;

// All of the state above back to 0, as at start-up.
void kana_state_reset();

// Translates the line of cells s (ended by a 0 or 0xFF byte, at most
// o.page_col cells) in the variant the options choose, carrying `st` from
// the line before. Never writes past out's buffers.
void conv2kana(const uint8_t* s, const ConvOptions& o, KanaState& st, ConvOut& out);

}  // namespace tavo
