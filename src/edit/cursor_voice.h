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
void voice_read_char();
void voice_read_word();

}  // namespace tavo
