// Until the translator lands the kana display types show dot patterns.
#include "braille/cell_code.h"
#include "braille/kana.h"

namespace tavo {

void conv2kana(const uint8_t* s) { conv2ten(s); }

}  // namespace tavo
