// Fuzz target of the BRF reader: any bytes as an ASCII braille file.
#include "braille_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavo::fuzz::check_reader(
      data, size, [](std::string_view b, const tavo::ReadLimits& l) { return tavo::read_brf(b, l); },
      [](const tavo::BrailleText& t) { return tavo::write_brf(t); });
  return 0;
}
