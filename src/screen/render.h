// Drawing the document: one line a row in the selected display type, line
// numbers, page lines in their colour; redraws give way to typing.
#pragma once

#include <cstdint>

#include "braille/cell_code.h"
#include "base/settings.h"

namespace tavo {

// Dot patterns seen from the writing side: rows run from the right.
inline bool mirrored_view() { return cfg.disp_type == tenji && cfg.totumen == 0; }
// NABCC and katakana take one column a cell, the other displays two.
inline bool one_column_cells() { return cfg.disp_type == nabcc || cfg.disp_type == kata; }

extern int short_cut;      // a redraw was abandoned and is owed
extern int short_cut_sts;  // abandoning is allowed
extern int menu_work;      // a menu covers the screen
extern int disp_flg;       // 0: the editing area is not drawn
extern int kana_guide;     // show the guide of the current line
extern int last_y_row;     // y_row at the last screen_set

// While one lives, redraws finish even when keys are waiting (after edits
// whose rows must not stay stale).
struct NoGiveWay {
  int saved;
  NoGiveWay();
  ~NoGiveWay();
};

void screen_set(int jmp_sts);
void one_page_conv();
void drow_full_scrn();
void drow_part_scrn(int y);
void disp_line(const uint8_t* buf, int lin);
void clear_line(int lin);
void disp_guide();
void underline_set();
// The width rules of the row drawing.
void disp_type_set();
// Converts one line into ten_buf in the current display type.
void conv_line_for_display(const uint8_t* buf);
// The screen column of a line's cell (from 1) in the editing area.
int cell_column(int cell);

}  // namespace tavo
