// The program's settings and the flags of start-up and shutdown.
#pragma once

#include <csignal>
#include <string>

namespace tavo {

// Settings: defaults are set by pram_init_sub; the definition file, the
// command line and the menus change them later.
extern int font_type;
extern int read_only;
extern int voice_flg;
extern int v_input_type;
extern int v_cancel;
extern int cur_brink;
extern int v_speed;  // the character '1' to '5'
extern int j_com;
extern int pin_di_mode;
extern int voice_char_flg;
extern int voice_all_time;
extern int v_ikitugi;
extern int beep_msg;
extern int click;
extern int one_space;
extern int totumen;
extern int p_gyou_flg;
extern int underline_flg;
extern int line_no_flg;
extern int back_up;
extern int check_file;
extern int rs_speed;
extern int beep_pos;
extern int y_row;
extern int page_updn_flg;
extern int n_page_row;
extern int n_page_col;
extern int disp_type;
extern int kana_type;
extern int daku_type;
extern int yomi;
extern int kytype;
extern int key_kr6_flg;
extern int key_kr_flg;
extern int osekkai;
extern int check_uon;
extern int check_cyoon;
extern int level2_flg;
extern int back_color_flg;
extern int pr_font_set;
extern int print_src, print_p12, print_bot, print_margin, print_busuu, print_dpr;
extern int spc_masu;

// Start-up and shutdown.
extern int first;
extern int exit_flg;
extern int help_flg;
extern int nif_guide;
extern int set_drv;
extern int speed_set;
extern volatile std::sig_atomic_t stop_key;
extern std::string start_path;

// Window of chords when the terminal reports no key releases, in
// milliseconds (30 to 300).
extern int chord_ms;

void pram_init_sub();

}  // namespace tavo
