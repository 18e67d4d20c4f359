// Braille-to-kana translation of one line into ten_buf (Shift JIS text) and
// flg_buf (one flag byte per cell), and the translation state that carries
// from line to line. Kana keyboard input shares the same state.
#pragma once

#include <cstdint>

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

// Program-wide translation state. ck_flg, cap and caps are reset by every
// translation, spcflg is set and eiji depends on the variant; the rest carry
// over to the next line translated.
extern int ck_flg;
extern int eiji;    // foreign-letter word: letter cells read as Latin letters
extern int eij;     // ... opened by the foreign-letter sign
extern int eijis;   // foreign-text passage open
extern int cap;     // next letter capital
extern int caps;    // whole word capital
extern int quat;    // English double quotation open inside a passage
extern int spcflg;  // the next cell starts a word
extern int kagi, kagi2, kagi22;     // 「」 〈〉 『』 open
extern int kakko, kakko2, kakko22;  // （） 〔〕 《》 open
extern int sijifu1, sijifu2, sijifu3;  // the three indicator signs open
extern int und_line;                   // emphasis open

// All of the state above back to 0, as at start-up.
void kana_state_reset();

// Translates the line of cells s (ended by a 0 or 0xFF byte, at most
// page_col cells) in the variant chosen by disp_type, kana_type and
// level2_flg. Never writes past ten_buf or flg_buf.
void conv2kana(const uint8_t* s);

}  // namespace tavo
