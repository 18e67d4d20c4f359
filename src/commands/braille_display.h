// The braille display's commands: the current line, the next and previous
// line, the position indicator, the halves of a 20-cell line, and the
// set-up of the serial link (command mode, framing, speed and model).
#pragma once

namespace tavo {

void pin_disp_mode();
void pin_display_now();
void pin_display_down();
void pin_display_up();
void pin_bn_20_l();
void pin_bn_20_r();

// The mode-menu entries: the Braille Note command mode, the framing
// style, and the serial speed and model menu.
void j_com_set();
void pin_di_mode_set();
void pin_dis_set();

}  // namespace tavo
