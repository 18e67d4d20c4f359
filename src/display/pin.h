// The braille display link: its state and the entry points the rest of the
// program calls.
#pragma once

#include <cstdint>

#include "base/fmt.h"

namespace tavo {

// Receive ring of the serial line (255 slots used).
extern uint8_t rs_data[258];
extern int rs_nowp, rs_setp, rs_cnt;
// Drops the keys that came from the braille display and wait in the ring.
void clear_key_buf();
extern int pin_cursor_flg;
extern int pin_x_ofs;
extern int bn_kisyu;
extern int pin_pg_mode;
extern int pin_out_count;

// Shows a message on the braille display (does nothing while the link is off).
void pin_disp_jis(const char* msg, MsgArg prm = {});
// Sends the current line to the braille display (nothing while the link is off).
void pin_disp_now_line();

}  // namespace tavo
