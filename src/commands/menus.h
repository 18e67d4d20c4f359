// The one-key menus: mode menu 1, mode menu 2 and the ESC menu.
#pragma once

namespace tavo {

void esc_cmd();
void mode_menu();
void cmds_menu();

}  // namespace tavo
