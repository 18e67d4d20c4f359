// The short phrases: 48 cell strings, each typed again by its key.
#pragma once

#include <cstdint>
#include <string>

namespace tavo {

struct TANGO {
  uint8_t buf[34];  // the cells, 0-terminated
};

constexpr int TANGO_COUNT = 48;

struct PhraseStore {
  TANGO tango_buf[TANGO_COUNT] = {};  // the phrases
  std::string tango_path;             // where they were read from, and are written
  int tango_chg_flg = 0;              // changed since they were read or written
};
extern PhraseStore phrases;

}  // namespace tavo
