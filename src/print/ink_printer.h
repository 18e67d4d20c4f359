// Ink printing: a braille line as the screen shows it (braille-font
// characters or kana) or as kana with the braille underneath, with page
// headings and line numbers, in the codes of three printer families.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "print/braille_font.h"

namespace tavo {

// Escape sequences of an ink printer.
struct PRNT_CMDS {
  InkType type;
  std::string_view knj_cmd;  // two-byte mode
  std::string_view ank_cmd;  // one-byte mode
  std::string_view ul_bgn;   // underline on
  std::string_view ul_end;   // underline off
  int gaij_ofs;              // the braille-font row is 0x76 + gaij_ofs
};
extern const PRNT_CMDS pr_cmd[3];  // by InkType
// The commands of print_dpr P_PCPR, P_ESC or P_FMR.
const PRNT_CMDS& pr_cmd_of(int dpr);

// The display settings a printed line follows.
struct InkView {
  int disp_type = 0;      // 0: braille-font characters; otherwise kana
  int totumen = 1;        // 1: as read; 0: mirrored, as written with a slate
  int spc_masu = 2;       // 0: the blank cell prints as a space
  int underline_flg = 1;  // 0: the unused columns of a mirrored line print as ＿
};

// The view as the settings hold it now.
InkView current_ink_view();

struct InkLayout {
  int dpr = 6;           // P_PCPR, P_ESC or P_FMR
  int p12 = 13;          // P_KNGO or P_GMEN
  int margin = 0;        // half-width columns
  int page_row = 22;
  int page_col = 32;
  bool phrases = false;  // the lines are the short phrases
  InkView view;
};

// Shift JIS to JIS X 0208 (the user-defined rows continue past 0x7E).
unsigned sjis_to_jis(uint8_t lead, uint8_t trail);
// The full-width Shift JIS character of a single byte (ASCII or half-width
// katakana), 0 when it has none.
unsigned han2zen(uint8_t b);

// A Shift JIS text in the printer's codes: each call starts with the mode
// switch of its first character and ends in one-byte mode.
std::string print_pr_line(std::string_view text, const PRNT_CMDS& cmd);

// Whether the line's text is the kana translation rather than braille-font
// characters.
bool ink_wants_kana(const InkLayout& l);
// The braille-font characters of a line, mirrored and right-aligned in the
// mirrored view.
std::string ink_braille_text(std::string_view cells, const InkLayout& l);

// One braille line (`lin` counts from 1 in the source). `kana` is the
// line's translation, used when ink_wants_kana.
std::string print_sline(std::string_view cells, int lin, std::string_view kana, const InkLayout& l);
// The heading before the page that starts at line `lin`; `page_cnt`
// counts the pages started on the current sheet.
std::string print_spage_top(int lin, std::string_view name_buf, int page_max, int& page_cnt,
                            const InkLayout& l);
std::string print_sstart(const InkLayout& l);
std::string print_send(bool stopped);

}  // namespace tavo
