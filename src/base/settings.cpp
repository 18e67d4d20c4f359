#include "base/settings.h"

#include "platform/console.h"

namespace tavo {

int font_type;
int read_only;
int voice_flg;
int v_input_type;
int v_cancel;
int cur_brink;
int v_speed;
int j_com;
int pin_di_mode;
int voice_char_flg;
int voice_all_time;
int v_ikitugi;
int beep_msg;
int click;
int one_space;
int totumen;
int p_gyou_flg;
int underline_flg;
int line_no_flg;
int back_up;
int check_file;
int rs_speed;
int beep_pos;
int y_row = 21;
int page_updn_flg;
int n_page_row;
int n_page_col;
int disp_type;
int kana_type;
int daku_type;
int yomi;
int kytype;
int key_kr6_flg;
int key_kr_flg;
int osekkai;
int check_uon;
int check_cyoon;
int level2_flg;
int back_color_flg;
int pr_font_set;
int print_src, print_p12, print_bot, print_margin, print_busuu, print_dpr;
int spc_masu;

int first;
int exit_flg;
int help_flg;
int nif_guide = 1;
int set_drv = -1;
int speed_set;
volatile std::sig_atomic_t stop_key;
std::string start_path;

int chord_ms = 100;

void pram_init_sub() {
  font_type = 0;
  read_only = 0;
  voice_flg = 0;
  v_input_type = 1;
  v_cancel = 1;
  cur_brink = 1;
  v_speed = '3';
  j_com = 0;
  pin_di_mode = 0;
  voice_char_flg = 0;
  voice_all_time = 0;
  v_ikitugi = 0;
  beep_msg = 0;
  click = 0;
  one_space = 0;
  totumen = 1;
  p_gyou_flg = 1;
  underline_flg = 1;
  line_no_flg = 1;
  back_up = 1;
  check_file = 0;
  rs_speed = 4;
  beep_pos = 0;
  y_row = 21;
  n_page_row = 22;
  n_page_col = 32;
  disp_type = 0;
  kana_type = 2;
  daku_type = 0;
  yomi = 2;
  kytype = 0;
  key_kr6_flg = 0;
  key_kr_flg = 2;
  osekkai = 2;
  check_uon = check_cyoon = 0;
  level2_flg = 0;
  back_color_flg = 1;
  pr_font_set = 1;
  print_src = 0;
  print_p12 = 13;
  print_bot = 14;
  print_margin = 10;
  print_busuu = 1;
  print_dpr = 6;
  spc_masu = 2;
  chord_ms = 100;
  static constexpr int kColors[COLOR_ROLES] = {2, 6, 7, 16, 7, 6, 16, 7, 0, 0};
  for (int i = 0; i < COLOR_ROLES; ++i) color_setting(i, kColors[i]);
}

}  // namespace tavo
