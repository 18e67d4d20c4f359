// Braille-to-kana translation of one line into ten_buf and flg_buf.
#pragma once

#include <cstdint>

namespace tavo {

void conv2kana(const uint8_t* s);

}  // namespace tavo
