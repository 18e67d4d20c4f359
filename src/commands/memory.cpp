#include "commands/memory.h"

#include <cstring>

#include "commands/command_table.h"
#include "commands/cursor.h"
#include "commands/editing.h"
#include "base/settings.h"
#include "display/pin.h"
#include "edit/char_entry.h"
#include "edit/page_lines.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "store/undo.h"

namespace tavo {

KEY_BUF m_key_buf[MACRO_KEYS];

namespace {

void beep1() {
  if (cfg.beep_msg) s_beep();
}
void beep2() {
  if (cfg.beep_msg) d_beep();
}

// The macro mark sits at column 78 of the function-key row.
void macro_mark(const char* text) { vram_out(78, cfg.y_row + 3, ATR_NEUTRAL, text, 0); }

void redraw_below() {
  NoGiveWay finish;
  drow_part_scrn(dy);
}

}  // namespace

void push_line() {
  int before = u_line;
  copy_to_u_buf(ep);
  if (u_line == before) return;  // the pool is full: reported, nothing kept
  cur_down();
  beep1();
  voice("ｷﾞｮ'ｰｦ ｷｵｸ");
}

void undo_line() {
  if (!u_top) {
    beep2();
    voice("ﾌｯｶﾂ ﾃﾞｷﾏｾ*ﾝ");
    pin_disp_jis("ﾌｯｶﾂ ﾃﾞｷﾏｾﾝ");
    guide_flg = 0;
    return;
  }
  LINE_* r = move_from_u_buf(ep);
  if (!r) return;  // refused on a protected page line (the message is given)
  voice("ﾌｯｶﾂ");
  ep = r;
  mark_ajust_ins();
  // Without room for a line after a trailing page line (reported), the
  // page lines below are still put back.
  end_page_gyou(PG_INS);
  page_gyou_fix(ep, PG_INS);
  redraw_below();
  update = 1;
}

void undo_clear() {
  if (u_line == 0) {
    voice("ｷｵｸ ｷﾞｮｰｶﾞ ｱﾘﾏｾﾝ");
    comment("記憶行データがありません");
    guide_flg = 0;
    return;
  }
  voice("ｷﾞｮ'ｰ ｷｵｸﾊﾞ'ｯﾌｧｦ ｸﾘ'ｱｰ ｼﾏ*ｽｶ? YN");
  pin_disp_jis("ｷﾞｮｰ ﾊﾞｯﾌｧｦ ｸﾘｱｰ? YN");
  if (askyn(1, "行記憶バッファをクリアしますか ?") == 1) clear_u_buf();
}

void copy_line() {
  LINE_* n = alloc_line(ep);
  if (!n) return;
  mark_ajust_ins();
  // Without room for a line after a trailing page line (reported), the
  // page lines below are still put back.
  end_page_gyou(PG_INS);
  std::memcpy(n->m_buf, ep->m_buf, page_col + 1);
  n->m_buf[page_col + 1] = FILLER;
  beep1();
  voice("ｷﾞｮｰﾌｸ'ｼｬ");
  {
    int save = now_line;
    now_line = save + 1;  // the new line's number
    page_gyou_fix(n, PG_INS);
    now_line = save;
  }
  if (n_strlen(end_pt->m_buf) != 0) get_new_line();
  redraw_below();
  update = 1;
}

void undo_char() {
  // Where no cell can be entered the remembered one stays remembered.
  if (u_char_pos == 0 || no_edit || mem_full) return;
  UNDO_BUF& u = undo_buf[u_char_pos - 1];
  // The recall must not record the cell as deleted again.
  --u_char_pos;
  if (u.c != 0) {
    NoGiveWay finish;
    set_char(u.c);
  } else {
    line_ins();
    cur_down();
  }
  if (u.flg != 1) cur_left();
  u.flg = 0;
  beep1();
  voice("ﾓ'ｼﾞﾌｯｶﾂ");
  update = 1;
}

void undo_char_clear() {
  if (u_char_pos == 0) return;
  voice("ﾓ'ｼﾞ ｷｵｸﾊﾞ'ｯﾌｧｦ ｸﾘｱｰ ｼﾏ*ｽｶ? YN");
  pin_disp_jis("ﾓｼﾞ ﾊﾞｯﾌｧｦ ｸﾘｱｰ? YN");
  if (askyn(1, "削除文字記憶バッファをクリアしますか ?") == 1) {
    u_char_pos = 0;
    for (UNDO_BUF& u : undo_buf) u.flg = 0;  // cells deleted later must not inherit a side
  }
}

void mark_point() {
  m_now_line = now_line;
  m_scrn_top = scrn_top;
  m_ep = ep;
  m_dx = dx;
  m_dy = dy;
}

void back_to_mark() {
  now_line = m_now_line;
  scrn_top = m_scrn_top;
  ep = m_ep;
  dx = m_dx;
  dy = m_dy;
}

void mark_jump() {
  int line = m_now_line, x = m_dx, y = m_dy;
  mark_point();
  if (line < 1) line = 1;  // no mark yet: the start of the document
  dx = x < 1 ? 1 : x;
  dy = y < 1 ? 1 : y;
  set_jump_line(line);
}

void key_macro_set() {
  k_t_cnt = k_t_lost = 0;
  k_macro_flg = !k_macro_flg;
  if (k_macro_flg) {
    beep1();
    voice("ﾏｸﾛｾ'ｯﾃｰ ｶｲｼ");
    macro_mark("ｍ");
  } else {
    beep2();
    voice("ﾏｸﾛｾ'ｯﾃｰ ﾁｭｰｼ");
    macro_mark("  ");
  }
}

void key_macro_do() {
  macro_mark("  ");
  if (k_macro_flg) {
    k_macro_flg = 0;
    // The key that ended the recording, unless the recording was already
    // full and could not take it.
    if (k_t_cnt > 0 && k_t_lost == 0) --k_t_cnt;
    std::memcpy(m_key_buf, m_key_tmp, sizeof(KEY_BUF) * static_cast<size_t>(k_t_cnt));
    k_m_cnt = k_t_cnt;
    macro_mark("OK");
    beep2();
    voice("ﾏｸﾛｾ'ｯﾃｰ ｼｭｰﾘｮｰ");
    return;
  }
  voice("ﾏｸﾛ");
  for (int i = 0; i < k_m_cnt; ++i) {
    pr_char_out();
    if (inkey() == ESC) break;
    const KEY_BUF& k = m_key_buf[i];
    if (k.cmd_key == 0 && k.sts == 0 && static_cast<int>(k.ch) == KEY_MACRO_DO) continue;
    if (dispatch_key(k)) break;
  }
  beep2();
}

}  // namespace tavo
