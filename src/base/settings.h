// The program's settings and the flags of start-up and shutdown.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>

namespace tavo {

// Display types (the setting disp_type).
enum DispType { tenji = 0, kana = 1, zkana = 2, nhk = 3, wum = 4, nwum = 5, nabcc = 6, kata = 7, eigo = 8 };

// Settings: the defaults here, then the definition file, the command line
// and the menus change them. Run-time changes are not written back.
struct Settings {
  int font_type = 0;       // guide form of the braille font on printers
  int read_only = 0;       // documents are opened read-only
  int voice_flg = 0;       // the speech device (0 none)
  int v_input_type = 1;    // typed signs are clicked, two symbols get short names
  int v_cancel = 1;        // new typing cancels queued speech
  int cur_brink = 1;       // the cursor blinks
  int v_speed = '3';       // speech speed, the character '1' to '5'
  int j_com = 0;           // the braille display link is in use
  int pin_di_mode = 0;     // braille display mode
  int voice_char_flg = 0;  // speak each cell as it is typed
  int voice_all_time = 0;  // speak while typing without waiting
  int v_ikitugi = 0;       // speech pauses at spaces
  int beep_msg = 0;        // a short beep with every guide or message
  int click = 0;           // key click
  int one_space = 0;       // one space (not two) after a full stop
  int totumen = 1;         // cells seen from the raised side; 0 mirrored view
  int p_gyou_flg = 1;      // page lines are protected
  int underline_flg = 1;   // the unwritten part of a line is underlined
  int line_no_flg = 1;     // line numbers are shown
  int back_up = 1;         // a backup is made on save
  int check_file = 0;      // ask before overwriting on save
  int rs_speed = 4;        // serial speed code: 0 unused, 4-7 1200-9600 baud
  int beep_pos = 0;        // a beep when the cursor reaches this cell (0 off)
  int y_row = 21;          // text rows of the editing area (17 short screen)
  int page_updn_flg = 0;   // page keys move by page (1) or by screen (0)
  int n_page_row = 22;     // lines per page of new documents
  int n_page_col = 32;     // cells per line of new documents
  int disp_type = 0;       // display type of the editing area
  int kana_type = 2;       // kana form of the kana display types
  int daku_type = 0;       // form of the voiced-sound marks
  int yomi = 2;            // reading mode of speech
  int kytype = 0;          // six-key layout
  int key_kr6_flg = 0;     // 0 six-key input, 1 kana or romaji input
  int key_kr_flg = 2;      // full-keyboard input: 1 kana, 2 romaji
  int osekkai = 2;         // how much kana input adds by itself (0-3)
  int jis_kana = 0;        // kana input reads the keys as the JIS kana layout
  int check_uon = 0;       // the data check looks at ウ after vowels
  int check_cyoon = 0;     // ... and at the long-vowel mark
  int level2_flg = 0;      // grade-2 (English) display
  int back_color_flg = 1;  // the screen background is blue
  int pr_font_set = 1;     // the braille font is loaded before printing
  int print_src = 0;       // print options: what is printed
  int print_p12 = 13;      // ... ink line form: two lines (kana and braille) or as on the screen
  int print_bot = 14;      // ... braille sides: single, double, fronts, backs
  int print_margin = 10;   // ... left margin
  int print_busuu = 1;     // ... copies
  int print_dpr = 6;       // ... printer kind
  std::string print_target;  // where runs go when TAVO_PRINTER is not set ("cups:QUEUE")
  int spc_masu = 2;        // empty cells shown as grid marks (2) or blank (0)
  int chord_ms = 100;      // chord window without key releases, 30-300 ms
  uint8_t tab_tbl[67] = {};  // the tab stops: 1 at each cell that has one
  int profile = 0;         // the profile resumes the last document (option W)
  int kana_utf8 = 0;       // the kana export of a name without extension: 0 CP932 (.TXT), 1 UTF-8 (.kana.txt)
  int kana_header = 0;     // the UTF-8 kana export starts with the header lines

  // Editing modes, switched while editing.
  int ins_flg = 1;         // 1 insert, 0 overwrite
  int w_l_flg = 1;         // word wrap on
  int no_edit = 0;         // the display type does not allow editing
};
extern Settings cfg;

// Dot patterns seen from the writing side: rows run from the right.
inline bool mirrored_view() { return cfg.disp_type == tenji && cfg.totumen == 0; }
// NABCC and katakana take one column a cell, the other displays two.
inline bool one_column_cells() { return cfg.disp_type == nabcc || cfg.disp_type == kata; }

// The run of the program itself, from start-up to the end.
struct RunState {
  int first = 1;       // start-up is not finished: no redraws, no questions
  int exit_flg = 0;    // the program is to end
  int help_flg = 0;    // help options on the command line
  int nif_guide = 1;   // show the contribution notice under the banner
  int set_drv = -1;    // data drive chosen by option (0 = A), -1 none
  int speed_set = 0;   // a speech speed was given by option
  volatile std::sig_atomic_t stop_key = 0;  // Ctrl-C came: the next key poll is ESC
  std::string start_path;  // the current directory at start; made current at the end
  int jump_line = 2;       // the line editing starts on
  int prof_use = 0;        // the profile is written at the end
  int prof_dx = 1;         // the cell the profile resumes on
  int prof_dy = 1;         // ... its screen row
  int prof_line = 1;       // ... its line
  int spc_cnt_bak = 0;     // one_space as start-up left it
};
extern RunState run;

}  // namespace tavo
