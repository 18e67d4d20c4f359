// Fuzz target of the Unicode braille text reader: any bytes as UTF-8 text.
#include "braille_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavo::fuzz::check_reader(
      data, size, [](std::string_view b, const tavo::ReadLimits& l) { return tavo::read_unicode_braille(b, l); },
      [](const tavo::BrailleText& t) { return tavo::write_unicode_braille(t); });
  return 0;
}
