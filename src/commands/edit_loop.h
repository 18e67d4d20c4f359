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
// The key macro: the one being recorded and the one kept.
struct Macro {
  KEY_BUF m_key_tmp[MACRO_KEYS] = {};  // the events being recorded
  int k_t_cnt = 0;                     // events recorded
  int k_t_lost = 0;                    // events a full recording could not take
  int k_macro_flg = 0;                 // a macro is being recorded
  KEY_BUF m_key_buf[MACRO_KEYS] = {};  // the macro kept, replayed by its key
  int k_m_cnt = 0;                     // events of the macro kept
};
extern Macro macro;

void edit();
void key_bord_macro(unsigned ch, int cmd_key, int sts);
void get_beep_pos();
// A cell with its qualifier from the full keyboard (or a six-key chord
// typed as a short-phrase call) through the writing rules into the
// document, or into the braille field while one is open.
void set_char_special(unsigned ch, int cmd_key);
// Acts on one key event as the edit loop does; true when editing has ended.
bool dispatch_key(const KEY_BUF& k);

}  // namespace tavo
