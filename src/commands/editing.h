// Deleting, inserting and splitting: the editing commands.
#pragma once

namespace tavo {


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
