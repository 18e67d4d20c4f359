#include "display/serial.h"

#include "base/settings.h"
#include "screen/fields.h"
#include "screen/render.h"
#include "screen/status.h"
#include "platform/machine.h"
#include "speech/voice.h"

namespace tavo {

namespace {
int baud_of(int code) {
  switch (code) {
    case 4: return 1200;
    case 5: return 2400;
    case 6: return 4800;
    case 7: return 9600;
    default: return 0;
  }
}
}  // namespace

int rs232c_set() {
  bottom_guide_set();
  if (cfg.rs_speed == 0) return 0;
  machine().serial_close();
  return machine().serial_open(baud_of(cfg.rs_speed)) ? 0 : 1;
}

int rs232c_send_data(int c) { return machine().serial_send(static_cast<uint8_t>(c)) ? 0 : 1; }
int rs232c_receve_size() { return machine().serial_available(); }
int rs232c_receve() { return machine().serial_read(); }

int rs232c_err(int ask) {
  t_beep();
  comment("RS232Cエラー RS232C の設定を未使用にします%s", ask ? "か？ [Y/N]" : " [Y]");
  voice("RS232C ｴ'ﾗｰ ｾｯﾃｲｦ ﾐ'ｼﾖｳﾆ ｼﾏｽ%s", ask ? "*ｶ? YN" : " Y");
  int c = input_1();
  int result = 1;
  if (!ask || c == 'Y' || c == 13) {
    cfg.j_com = 0;
    cfg.rs_speed = 0;
    bottom_guide_set();
    result = 0;
  }
  scr.guide_flg = 1;
  return result;
}

}  // namespace tavo
