// The line memory (a stack of deleted and remembered lines in the page pool)
// and the deleted-cell memory.
#pragma once

#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {

struct UNDO_BUF {
  uint8_t flg;  // 1: deleted to the left of the cursor
  uint8_t c;    // the deleted cell; 0 stands for a removed line break
};
constexpr int UNDO_ENTRIES = 258;

// The line memory and the deleted-cell memory.
struct LineMemory {
  LINE_* u_top = nullptr;  // the newest remembered line; older ones through prv_p
  int u_line = 0;          // lines in the line memory
  int u_char_pos = 0;      // entries of undo_buf in use
  int u_char_sts = 1;      // recording deleted cells is on
  UNDO_BUF undo_buf[UNDO_ENTRIES] = {};  // the deleted cells, oldest first
};
extern LineMemory undo;

void copy_to_u_buf(Document& d, LINE_* lp);
void move_to_u_buf(Document& d, LINE_* lp);
LINE_* move_from_u_buf(Document& d, LINE_* lp);
void clear_u_buf();
int resize_undo_buf(int old_col, int page_col);
void undo_char_set(int ch);

}  // namespace tavo
