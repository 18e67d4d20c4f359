// The braille display link: entry points the rest of the program calls.
#pragma once

#include "core/fmt.h"

namespace tavo {

// Shows a message on the braille display (does nothing while the link is off).
void pin_disp_jis(const char* msg, MsgArg prm = {});
// Sends the current line to the braille display (nothing while the link is off).
void pin_disp_now_line();

}  // namespace tavo
