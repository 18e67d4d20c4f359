#include "base/cells.h"

namespace tavo {

uint8_t cell_dots_msb(uint8_t cell) {
  uint8_t m = cell_dots(cell), r = 0;
  for (int i = 0; i < 6; ++i)
    if (m & (1 << i)) r |= static_cast<uint8_t>(1 << (5 - i));
  return r;
}

}  // namespace tavo
