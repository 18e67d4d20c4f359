// The line memory (a stack of deleted and remembered lines in the page pool)
// and the deleted-cell memory.
#pragma once

#include "store/buffers.h"
#include "store/line_store.h"

namespace tavo {

extern LINE_* u_top;
extern int u_char_pos;  // entries of undo_buf in use
extern int u_char_sts;  // recording deleted cells is on

void copy_to_u_buf(LINE_* lp);
void move_to_u_buf(LINE_* lp);
LINE_* move_from_u_buf(LINE_* lp);
void clear_u_buf();
int resize_undo_buf(int old_col);
void undo_char_set(int ch);

}  // namespace tavo
