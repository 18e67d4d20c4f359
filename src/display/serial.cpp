#include "display/serial.h"

#include "base/feedback.h"
#include "base/settings.h"
#include "platform/machine.h"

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
  if (cfg.rs_speed == 0) return 0;
  machine().serial_close();
  return machine().serial_open(baud_of(cfg.rs_speed)) ? 0 : 1;
}

int rs232c_send_data(int c) { return machine().serial_send(static_cast<uint8_t>(c)) ? 0 : 1; }
int rs232c_receve_size() { return machine().serial_available(); }
int rs232c_receve() { return machine().serial_read(); }

int rs232c_err(int ask) {
  say(ask ? MSG_ASK_RS232C_ERROR : MSG_RS232C_ERROR);
  int c = feedback().read_key();
  if (!ask || c == 'Y' || c == 13) {
    cfg.j_com = 0;
    cfg.rs_speed = 0;
    return 0;
  }
  return 1;
}

}  // namespace tavo
