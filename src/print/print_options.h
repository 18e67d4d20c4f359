// The print options and what follows from them. The values are the numbers
// the definition file stores and the menu shows.
#pragma once

#include <cstdint>

namespace tavo {

enum PrintOpt {
  P_FILE = 0,  // source: a document file
  P_MEMO = 1,  // source: the document being edited
  P_TANB = 2,  // source: the short phrases
  P_SMJ = 3,   // printer kind: ink
  P_TNJ = 4,   // printer kind: braille
  P_PCPR = 5,
  P_ESC = 6,
  P_FMR = 7,
  P_ESA = 8,   // ESA721, serial
  P_RS = 9,    // braille printer on RS-232C
  P_SNTR = 10, // braille printer on the Centronics port
  P_TBSA = 11, // Tsubasa
  P_KNGO = 12, // ink line form: kana with the braille underneath
  P_GMEN = 13, // ink line form: one line as on the screen
  P_KATA = 14, // single-sided
  P_BOTH = 15, // double-sided (two passes on the ESA721 with 18-line pages)
  P_OMOTE = 16,
  P_URA = 17,
};

// The stored phrases print as three pages of this many lines.
constexpr int PHRASE_PAGE_ROW = 16;
constexpr int PHRASE_COUNT = 48;

struct PrintOptions {
  int src = P_FILE;
  int p12 = P_GMEN;
  int dpr = P_ESC;
  int bot = P_KATA;
  int margin = 10;
  int busuu = 1;
  bool font_set = true;
};

inline bool is_braille_printer(int dpr) { return dpr > P_FMR; }
inline int pr_type(int dpr) { return is_braille_printer(dpr) ? P_TNJ : P_SMJ; }
// The ESA721 and the RS-232C braille printer send through the serial link.
inline bool rs_out(int dpr) { return dpr == P_ESA || dpr == P_RS; }
// Everything else goes to the printer port, where the pause key works.
inline bool lpt_out(int dpr) { return !rs_out(dpr); }

// Braille pages per ink sheet.
int print_page_max(int p12, int page_row);

// The ESA721 prints both sides, in a front and a back pass, only with
// 18-line pages and the double-sided option.
inline bool esa_two_pass(int dpr, int bot, int page_row) {
  return dpr == P_ESA && page_row == 18 && bot == P_BOTH;
}
// The sides value of a pass: double-sided starts with the front.
inline int pass_side(int bot) { return bot == P_BOTH ? P_OMOTE : bot; }
// The ESA721 asks before a pass whether to print single-sided when the
// sides option needs 18-line pages and the document has other ones.
inline bool esa_asks_length(int dpr, int side, int page_row) {
  return dpr == P_ESA && side != P_KATA && page_row != 18;
}

// The menu's text of an option value (PrintOpt 0 to 17): the screen form
// and the speech form.
struct PrintOptText {
  const char* screen;
  const char* speech;
};
const PrintOptText& pr_opt_msg(int value);

// The options as the settings hold them now.
PrintOptions current_print_options();

}  // namespace tavo
