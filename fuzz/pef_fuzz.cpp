// Fuzz target of the PEF reader: any bytes as a PEF document. The written
// document must read back with its geometry and catalog too.
#include "braille_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavo::fuzz::check_reader(
      data, size, [](std::string_view b, const tavo::ReadLimits& l) { return tavo::read_pef(b, l); },
      [](const tavo::BrailleText& t) { return tavo::write_pef(t); });
  return 0;
}
