// Entering a cell into the current line, removing the current line.
#pragma once

#include <cstdint>

namespace tavo {

// The editing engine's modes and the state its primitives share.
struct Editing {
  int line_cut_flg = 0;     // word wrap cuts at the cursor (line cut)
  int word_lap_result = 0;  // the last re-flow moved something
  int roll_cnt = 9;         // speed of continuous scrolling, 0-9 (9 the fastest)
  int pge_no = 0;           // the next page number to write
  int pge_pos = -1;         // index of the number sign on page lines
  int pge_bgn = 0;          // the page the numbering starts on
  int voice_pos_sts = 0;    // speak the cursor position this round
  int guide_line = 2;       // the line whose position was spoken last
  int guide_page = 1;       // ... and its page
};
extern Editing ed;

// Enters a cell at the cursor in the user's insert or overwrite mode, or
// in the mode given (1 insert, 0 overwrite).
// While page lines are protected nothing is typed onto one (its page
// number would be pushed out): true, with the message, when the cursor is
// on one.
bool page_line_refuses_entry();
void set_char(unsigned ch);
void set_char(unsigned ch, int ins_flg);
void buff_set(unsigned ch);
// Stores the cell at the cursor, inserting or overwriting as `insert` says.
void buff_set(unsigned ch, bool insert);
// Enters a cell as typing does (the empty last line kept, word wrap moving
// an overflowing word) without speaking it; `quiet` also keeps the re-flow
// from beeping, for edits of many cells at once.
void enter_cell(unsigned ch, bool insert, bool quiet);
void line_del1(int sts);

}  // namespace tavo
