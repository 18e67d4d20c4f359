// The braille field: one line of cells edited as the document's lines are,
// with the reading and braille display commands working on it.
#pragma once

#include <cstdint>

namespace tavo {

// Edits the cells of `str` (at most `max`) at the cursor's position; the
// key that ended it: 13 Enter, 27 ESC, and with `up_sts` the line and roll
// keys (30, 31, 234, 235).
int ten_Input(uint8_t* str, int max, int up_sts);
// Enters one cell at the field's cursor, in the field's insert or
// overwrite mode or in the one given; false (and the error beep) when the
// field is full.
void set_char_t(int c);
bool set_char_t(int c, int ins);
// Draws the field.
void disp_ten_line();
// Draws cells at the cursor in the display type, with no end mark.
void t_cputs(const uint8_t* s);

}  // namespace tavo
