#include "edit/edit_loop.h"

#include <cstdio>
#include <cstring>

#include "commands/command_table.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "screen/fields.h"
#include "keyboard/key_codes.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/buffers.h"
#include "store/line_store.h"

namespace tavo {

KEY_BUF m_key_tmp[MACRO_KEYS];
int k_t_cnt;
int k_t_lost;
int k_macro_flg;
int k_m_cnt;
int voice_pos_sts;

namespace {
int guide_line = 2;
int guide_page = 1;
}  // namespace

void key_bord_macro(unsigned ch, int cmd_key, int sts) {
  if (k_t_cnt >= MACRO_KEYS) {
    ++k_t_lost;
    return;
  }
  m_key_tmp[k_t_cnt++] = KEY_BUF{sts, cmd_key, ch};
}

void voice_guide(int sts, int flg) {
  if (!cfg.voice_flg) return;
  if (flg && cfg.voice_char_flg) {
    if (get_now_page() != guide_page)
      voice_pxy(1);
    else if (doc.now_line != guide_line)
      voice_pxy(0);
    guide_line = doc.now_line;
    guide_page = get_now_page();
  }
  if (cfg.voice_all_time) {
    speech.voice_cr_flg = 0;
    if (sts) {
      int save = doc.dx;
      if (doc.dx > 1) --doc.dx;
      speech.voice_set_char_flg = cfg.v_input_type;
      voice_read_char();
      speech.voice_set_char_flg = 0;
      doc.dx = save;
    } else {
      voice_read_char();
    }
  }
}

void get_beep_pos() {
  clear_sts_line();
  if (cfg.beep_msg) s_beep();
  std::snprintf(tmp_buf, sizeof tmp_buf, "%-2d", cfg.beep_pos);
  INPUT_PRM p = i_prm[2];
  p.y = cfg.y_row + 2;
  p.buf = tmp_buf;
  if (input_parm(&p) == 1) {
    cfg.beep_pos = std::atoi(tmp_buf);
    if (cfg.beep_msg) d_beep();
  }
}

// Kana keyboard input hands its special keys here; with six-key input only
// the short-phrase call (a chord typed with the non-conversion key held)
// arrives, and short phrases are not part of the program yet.
void set_char_special(unsigned, int) {}

bool dispatch_key(const KEY_BUF& k) {
  if (k.cmd_key != 0) {
    set_char_special(k.ch, k.cmd_key);
    return false;
  }
  if (k.sts != 0) {
    set_char(k.ch);
    guide_flg = 1;
  } else {
    run_command(static_cast<int>(k.ch));
  }
  return run.exit_flg != 0;
}

void edit() {
  unsigned ch = 0xFFFF;
  int sts = 0;
  short_cut = 0;
  guide_flg = 1;
  short_cut_sts = 1;
  guide_line = 2;
  guide_page = 1;
  screen_set(1);
  if (cfg.beep_msg) s_beep();
  voice_cmd_set(VC_CAN1);
  voice("ﾍﾝｼｭｰ");
  voice_pos_sts = 1;
  for (;;) {
    set_scrn_top();
    if (guide_flg) disp_guide();
    if (short_cut && !sence_key()) {
      // The redraw a key cut short is owed now that no key waits.
      short_cut = 0;
      NoGiveWay whole;
      one_page_conv();
    }
    voice_guide(sts, voice_pos_sts);
    voice_pos_sts = 1;
    cursor(1);
    cur_set();
    int cmd_key = 0;
    sts = get_key(&ch, &cmd_key);
    speech.voice_cr_flg = 1;
    guide_flg = 1;
    cursor(0);
    if (k_macro_flg) key_bord_macro(ch, cmd_key, sts);
    if (dispatch_key(KEY_BUF{sts, cmd_key, ch})) return;
    if (cfg.beep_pos == doc.dx) c_beep2();
  }
}

}  // namespace tavo
