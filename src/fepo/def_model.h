// The definition file as the set-up program edits it: its lines as they
// are, the settings they give, and the smallest change of the lines that
// gives other settings. Lines the program does not change (comments,
// unknown sections, lines the editor ignores) stay as they were, byte for
// byte, with their own line ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// What the definition file sets: every setting an option letter, a colour,
// a tab stop or a print option reaches.
struct DefValues {
  int beep_msg, back_up, click, disp_type, level2_flg, back_color_flg, line_no_flg, voice_char_flg;
  int j_com, pin_di_mode, bn_kisyu, kytype, jump_line, menu_mode, n_page_col, n_page_row;
  int read_only, p_gyou_flg, key_kr6_flg, key_kr_flg, osekkai, totumen, one_space, y_row;
  int underline_flg, voice_flg, v_speed, speed_set, profile, font_type, yomi, voice_all_time;
  int v_input_type, check_file, v_cancel, rs_speed, v_ikitugi, nif_guide, beep_pos, daku_type;
  int pr_font_set, cur_brink, set_drv, spc_masu, check_uon, page_updn_flg, check_cyoon;
  int colors[10];
  int tabs[65];
  int print_src, print_p12, print_dpr, print_margin, print_bot, print_busuu;
  bool operator==(const DefValues&) const = default;
};

struct DefLine {
  std::string text;  // the line without its end (CP932 bytes as in the file)
  std::string end;   // "\r\n", "\n", "\r" or "" (the last line)
};

struct DefFile {
  std::vector<DefLine> lines;
  std::string newline = "\r\n";  // the line end of lines added
};

DefFile read_def(std::string_view bytes);
std::string def_bytes(const DefFile& f);
// The section each line is in (-1 before the first section line or in a
// section of another name); a section line itself is in the section it
// opens.
std::vector<int> def_sections(const DefFile& f);

// Whether two sets of settings act the same: a speech speed without a
// speech device and a display model with the link off count for nothing.
bool same_settings(const DefValues& a, const DefValues& b);

// The settings the lines give, read by the editor's own reader.
using DefEvaluator = std::function<DefValues(const DefFile&)>;

// The option letters the form edits, in the order they are written.
extern const char DEF_OPTION_LETTERS[];
// Whether the option letter's settings differ between a and b.
bool option_differs(char letter, const DefValues& a, const DefValues& b);
// The option characters that take the settings of `letter` from `base`
// (the lines without that letter) to `want`.
std::string option_tokens(char letter, const DefValues& base, const DefValues& want);
// Takes every occurrence of the option letter, with its value characters,
// out of the section-0 lines; lines left empty go.
void remove_option(DefFile& f, char letter);

// Changes the lines so that they give `want`: the options, colours, tab
// stops and print options that differ are rewritten, everything else is
// kept. False when the lines cannot be made to give it.
bool apply_values(DefFile& f, const DefValues& want, const DefEvaluator& eval);

}  // namespace tavo
