#include "display/pin.h"

#include "base/settings.h"

namespace tavo {

uint8_t rs_data[258];
int rs_nowp, rs_setp, rs_cnt;
int pin_cursor_flg = 1;
int pin_x_ofs;
int bn_kisyu;
int pin_pg_mode = 1;
int pin_out_count;

// The link itself is not built yet; with j_com off (the default and the only
// state the program can reach so far) nothing is sent.
void pin_disp_jis(const char*, MsgArg) {
  if (!cfg.j_com) return;
}

void pin_disp_now_line() {
  if (!cfg.j_com) return;
}

void clear_key_buf() { rs_nowp = rs_setp = rs_cnt = 0; }

}  // namespace tavo
