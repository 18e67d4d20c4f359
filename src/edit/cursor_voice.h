// Speaking what is at the cursor: its cell, its word, a run of its line,
// and where it stands.
#pragma once

#include <cstdint>

namespace tavo {

// The cell at column x (from 1) of the current line, 0 past its end.
uint8_t cell_at(int x);
// Reads cells from..to (columns from 1, inclusive) of the current line.
void read_cells(int from, int to);
// The position: line and cell, with the page when sts is set.
void voice_pxy(int sts);
// The cell at column x of the current line, read as the reading mode
// reads it (a digit or letter where the line around it is a number or a
// foreign word).
void voice_read_char_at(int x);
// The same at the cursor (the reading command).
void voice_read_char();
// What the edit loop says before it waits: the position when the line or
// page changed (with `flg` and position speech on), and while typing the
// cell at the cursor (the one just typed when `sts`).
void voice_guide(int sts, int flg);
void voice_read_word();

}  // namespace tavo
