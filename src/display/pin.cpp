#include "display/pin.h"

#include "base/settings.h"

namespace tavo {

PinState pin;

// The link itself is not built yet; with j_com off (the default and the only
// state the program can reach so far) nothing is sent.
void pin_disp_jis(const char*, MsgArg) {
  if (!cfg.j_com) return;
}

void pin_disp_now_line() {
  if (!cfg.j_com) return;
}

void clear_key_buf() { pin.rs_nowp = pin.rs_setp = pin.rs_cnt = 0; }

}  // namespace tavo
