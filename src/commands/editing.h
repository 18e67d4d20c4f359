// Deleting, inserting and splitting: the editing commands.
#pragma once

namespace tavo {

// What a deleted cell or character sounds like: a beep while typing is
// spoken as it is typed, else the word "deletion".
void delete_feedback();
// Insert mode switched on or off, told by beeps and in words.
void insert_feedback(int on);

void char_bs();
void char_del();
void insert_mode();
void cr_cmd();
void line_cut();
void form_feed();
void left_del();
void right_del();
void word_del();
void line_del();
void line_ins();

}  // namespace tavo
