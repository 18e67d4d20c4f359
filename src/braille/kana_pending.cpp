// The braille-to-kana translator is not part of the program yet: its output
// stays empty rather than showing anything that is not a translation.
#include "braille/kana.h"

#include "store/buffers.h"

namespace tavo {

void conv2kana(const uint8_t*) {
  ten_buf[0] = 0;
  flg_buf[0] = 0;
}

}  // namespace tavo
