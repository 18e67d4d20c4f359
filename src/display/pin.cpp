#include "display/pin.h"

#include "core/settings.h"

namespace tavo {

// The link itself is not built yet; with j_com off (the default and the only
// state the program can reach so far) nothing is sent.
void pin_disp_jis(const char*, MsgArg) {
  if (!j_com) return;
}

void pin_disp_now_line() {
  if (!j_com) return;
}

}  // namespace tavo
