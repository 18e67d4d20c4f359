// Giving back what was deleted and repeating what was typed: the line
// memory, the deleted-cell memory, the mark and the key macro.
#pragma once

#include "commands/edit_loop.h"

namespace tavo {


void push_line();
void undo_line();
void undo_clear();
void copy_line();
void undo_char();
void undo_char_clear();
void mark_point();
// The cursor and the screen as mark_point left them.
void back_to_mark();
void mark_jump();
void key_macro_set();
void key_macro_do();

}  // namespace tavo
