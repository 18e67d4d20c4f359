#include "commands/edit_loop.h"

#include <cstdio>
#include <cstring>

#include "base/feedback.h"
#include "commands/command_table.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "edit/cursor.h"
#include "edit/cursor_voice.h"
#include "files/recovery.h"
#include "screen/fields.h"
#include "keyboard/key_codes.h"
#include "input/keys.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {

Macro macro;

void key_bord_macro(unsigned ch, int cmd_key, int sts) {
  if (macro.k_t_cnt >= MACRO_KEYS) {
    ++macro.k_t_lost;
    return;
  }
  macro.m_key_tmp[macro.k_t_cnt++] = KEY_BUF{sts, cmd_key, ch};
}

void get_beep_pos() {
  clear_sts_line();
  if (cfg.beep_msg) s_beep();
  std::snprintf(fields.tmp_buf, sizeof fields.tmp_buf, "%-2d", cfg.beep_pos);
  INPUT_PRM p = i_prm[2];
  p.y = cfg.y_row + 2;
  p.buf = fields.tmp_buf;
  if (input_parm(&p) == 1) {
    cfg.beep_pos = std::atoi(fields.tmp_buf);
    if (cfg.beep_msg) d_beep();
  }
}

bool dispatch_key(const KEY_BUF& k) {
  if (k.cmd_key != 0) {
    set_char_special(k.ch, k.cmd_key);
    return false;
  }
  if (k.sts != 0) {
    set_char(k.ch);
    scr.guide_flg = 1;
  } else if (k.ch == PIN_ROUTE) {
    cur_route(display_route);
  } else {
    run_command(static_cast<int>(k.ch));
  }
  return run.exit_flg != 0;
}

void edit() {
  unsigned ch = 0xFFFF;
  int sts = 0;
  scr.short_cut = 0;
  scr.guide_flg = 1;
  scr.short_cut_sts = 1;
  ed.guide_line = 2;
  ed.guide_page = 1;
  screen_set(1);
  if (cfg.beep_msg) s_beep();
  voice_cmd_set(VC_CAN1);
  say(MSG_BACK_TO_EDITING);
  ed.voice_pos_sts = 1;
  // The key wait brings the recovery copy up to date once typing stops.
  input.idle_due = [] { return recovery_due_us(recovery); };
  input.on_idle = recovery_refresh;
  for (;;) {
    set_scrn_top();
    if (scr.guide_flg) disp_guide();
    if (scr.short_cut && !sence_key()) {
      // The redraw a key cut short is owed now that no key waits.
      scr.short_cut = 0;
      NoGiveWay whole;
      one_page_conv();
    }
    voice_guide(sts, ed.voice_pos_sts);
    ed.voice_pos_sts = 1;
    cursor(1);
    cur_set();
    int cmd_key = 0;
    sts = get_key(&ch, &cmd_key);
    speech.voice_cr_flg = 1;
    scr.guide_flg = 1;
    cursor(0);
    // A routing key names a cell of the line shown then: not for a macro.
    if (macro.k_macro_flg && !(sts == 0 && ch == PIN_ROUTE)) key_bord_macro(ch, cmd_key, sts);
    if (dispatch_key(KEY_BUF{sts, cmd_key, ch})) return;
    recovery_note_key(machine().now_us());
    if (cfg.beep_pos == doc.dx) c_beep2();
  }
}

}  // namespace tavo
