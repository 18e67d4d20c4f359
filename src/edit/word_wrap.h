// Word wrap: overflowing words move down, deletions pull words up.
#pragma once

#include <cstdint>

#include "store/line_store.h"

namespace tavo {


// `beep`: a speech user hears that words moved (not for edits of many
// cells at once).
void word_lap_add(bool beep = true);
// Re-flows after a deletion at the cursor.
void word_lap_del(bool beep = true);
int word_lap_loop(LINE_* lp, bool beep = true);
int word_lap_del1(LINE_* lp);
int get_mov_pos();
void copy_to_next(LINE_* np, int len);
void move_form_next_line(LINE_* now_p, int now_len, LINE_* nxt_p, int nxt_wc, int add_spc_cnt);
int spc_tok(const uint8_t* buf);

}  // namespace tavo
