// Cursor movement and scrolling.
#pragma once

namespace tavo {


void cur_up();
void cur_down();
void cur_right();
void cur_left();
void word_right();
void word_left();
void screen_up();
void screen_down();
void page_up();
void page_down();
void roll_up();
void roll_down();
// The cursor to cell `cell` of the current line (a routing key of the
// braille display), within the cells the cursor may reach.
void cur_route(int cell);
// The end of the line's text; the page's last line (never the document's
// empty last line).
void line_end();
void page_end();
// Jumps to line `lin` and redraws; past the end, to the last page's end.
void set_jump_line(int lin);
// The editing screen on the document from its top: the profile's or the
// jump line's position when `jmp_sts` is set, else line 2.
void screen_set(int jmp_sts);

}  // namespace tavo
