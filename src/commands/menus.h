// The one-key menus: mode menu 1, mode menu 2 and the ESC menu.
#pragma once

namespace tavo {

// A key of a menu: its letter (or sign), the kana of the same key in kana
// mode and its function key, any of them 0 for none.
inline bool is_key(int c, int letter, int kana, int fkey = 0) {
  return (letter && c == letter) || (kana && c == kana) || (fkey && c == fkey);
}

void esc_cmd();
void mode_menu();
void cmds_menu();

}  // namespace tavo
