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

void edit();
void key_bord_macro(unsigned ch, int cmd_key, int sts);
void voice_guide(int sts, int flg);
void get_beep_pos();
// Hands a special key of the kana input to the kana rules.
void set_char_special(unsigned ch, int cmd_key);
// Acts on one key event as the edit loop does; true when editing has ended.
bool dispatch_key(const KEY_BUF& k);

}  // namespace tavo
