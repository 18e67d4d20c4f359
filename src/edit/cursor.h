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

}  // namespace tavo
