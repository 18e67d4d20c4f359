#include "store/phrases.h"

#include <cstring>

namespace tavo {

PhraseStore phrases;

void tango_set_by_def(PhraseStore& s, const char* buf, int len) {
  if (len < 1) return;
  int n = tango_no(static_cast<uint8_t>(buf[0]));
  if (n < 0) return;
  uint8_t* out = s.tango_buf[n].buf;
  int cells = 0;
  for (int i = 2; i < len; ++i) {
    uint8_t b = static_cast<uint8_t>(buf[i]);
    if (b < 0x20 || b == 0x7F) break;
    // Lower case is the same cell, as in documents.
    if (b >= 0x60 && b <= 0x7E) b = static_cast<uint8_t>(b - 0x20);
    if (cells < TANGO_CELLS) out[cells++] = b <= 0x5F ? b : 0x20;
  }
  out[cells] = 0;
}

bool tango_store(PhraseStore& s, int n, const uint8_t* cells) {
  if (n < 0 || n >= TANGO_COUNT) return false;
  size_t len = ::strnlen(reinterpret_cast<const char*>(cells), TANGO_CELLS);
  uint8_t* buf = s.tango_buf[n].buf;
  if (std::strlen(reinterpret_cast<char*>(buf)) == len && std::memcmp(buf, cells, len) == 0) return false;
  std::memcpy(buf, cells, len);
  buf[len] = 0;
  s.tango_chg_flg = 1;
  return true;
}

}  // namespace tavo
