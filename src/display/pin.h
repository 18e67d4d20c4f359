// The braille display link: its state and the entry points the rest of the
// program calls.
#pragma once

#include <cstdint>

#include "base/fmt.h"

namespace tavo {

// The braille display link.
struct PinState {
  uint8_t rs_data[258] = {};  // receive ring of the serial line (255 slots used)
  int rs_nowp = 0;            // where the next byte is read from the ring
  int rs_setp = 0;            // where the next byte received goes
  int rs_cnt = 0;             // bytes waiting in the ring
  int pin_cursor_flg = 1;     // the cursor is shown on the display
  int pin_x_ofs = 0;          // where a prompt's field starts on the display
  int bn_kisyu = 0;           // the display model (0 not known yet)
  int pin_pg_mode = 1;        // how the position indicator counts
  int pin_out_count = 0;      // frames sent (for the position indicator)
};
extern PinState pin;

// Drops the keys that came from the braille display and wait in the ring.
void clear_key_buf();

// Shows a message on the braille display (does nothing while the link is off).
void pin_disp_jis(const char* msg, MsgArg prm = {});
// Sends the current line to the braille display (nothing while the link is off).
void pin_disp_now_line();

}  // namespace tavo
