// The main loop: one key event a round, dispatched to character entry or to
// the command table.
#pragma once

namespace tavo {

struct KEY_BUF {
  int sts;
  int cmd_key;
  unsigned ch;
};

constexpr int MACRO_KEYS = 128;
extern KEY_BUF m_key_tmp[MACRO_KEYS];
extern int k_t_cnt;
extern int k_t_lost;  // events a full recording could not take
extern int k_macro_flg;
extern int k_m_cnt;

extern int voice_pos_sts;
extern int in_key_6, in_key_work, key_count, key_in_ptr, key_out_ptr;

void edit();
void key_bord_macro(unsigned ch, int cmd_key, int sts);
void voice_guide(int sts, int flg);
void get_beep_pos();
// Hands a special key of the kana input to the kana rules.
void set_char_special(unsigned ch, int cmd_key);

}  // namespace tavo
