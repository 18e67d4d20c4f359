// What the terminal machine writes to draw the screen model: pure functions
// from models to bytes, so that the output can be checked without a tty.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace tavo {

// SGR for a screen attribute: foreground bits 0-3, background bits 4-7,
// colours in the PC order (black blue green cyan red magenta yellow white),
// bit 3 of each the bright form.
std::string sgr_for_attr(uint8_t attr);

// The bytes that bring a terminal showing `shown` to `want`: cursor moves
// and the changed glyphs only, then the cursor placed and shown or hidden
// explicitly. With `shown` null the terminal's contents are unknown and the
// whole screen is drawn. Empty when nothing differs.
std::string render_update(const ScreenModel* shown, const ScreenModel& want);

// A screen that only says the window is too small, cut to its width.
std::string render_too_small(int cols, int rows);

// The message said when the terminal is too small at start, as UTF-8.
std::string too_small_message(int cols, int rows);

}  // namespace tavo
