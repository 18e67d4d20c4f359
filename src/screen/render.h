// Drawing the document: one line a row in the selected display type, line
// numbers, page lines in their colour; redraws give way to typing.
#pragma once

#include <cstdint>
#include <cstring>

#include "braille/cell_code.h"
#include "base/settings.h"

namespace tavo {


// What the screen shows and how it is being drawn.
struct ScreenState {
  int short_cut = 0;        // a redraw was abandoned and is owed
  int short_cut_sts = 1;    // abandoning a redraw for a waiting key is allowed
  int menu_work = 0;        // a menu covers the screen
  int disp_flg = 1;         // 0: the editing area is not drawn
  int kana_guide = 1;       // show the guide of the current line
  int last_y_row = 21;      // y_row at the last screen_set
  int guide_flg = 1;        // the edit loop restores the guide line
  int tab_set_flg = 1;      // the tab ruler follows the document's width
  int tab_disp_flg = 0;     // the tab ruler is shown in place of the status line
  int guide_row_shown = 0;  // function-key labels shown: 0 plain, 1 Shift, 2 Ctrl
  char top_guide[84] = {};  // the status line as last built (80 columns)
  const char* btm_guide[3][10] = {};  // function-key labels: plain, Shift, Ctrl

  ScreenState() { std::memset(top_guide, ' ', 80); }
};
extern ScreenState scr;

// While one lives, redraws finish even when keys are waiting (after edits
// whose rows must not stay stale).
struct NoGiveWay {
  int saved;
  NoGiveWay();
  ~NoGiveWay();
};

// While one lives, the editing area is not drawn: edits of many lines at
// once, drawn whole afterwards.
struct ScreenOff {
  int saved = scr.disp_flg;
  ScreenOff() { scr.disp_flg = 0; }
  ~ScreenOff() { scr.disp_flg = saved; }
};

void one_page_conv();
void drow_full_scrn();
void drow_part_scrn(int y);
void disp_line(const uint8_t* buf, int lin);
void clear_line(int lin);
void disp_guide();
void underline_set();
// The width rules of the row drawing.
void disp_type_set();
// The conversion options of the settings for the document's lines.
ConvOptions display_conv_options();
// Converts one line into ten_buf in the current display type.
void conv_line_for_display(const uint8_t* buf, ConvOptions o);
// The screen column of a line's cell (from 1) in the editing area.
int cell_column(int cell);
// The terminal's cursor on the document's cursor.
void cur_set();

}  // namespace tavo
