// The short phrases: 48 cell strings, each typed again by its key, the
// half-width kana from ｰ (0xB0) to ﾟ (0xDF).
#pragma once

#include <cstdint>
#include <string>

namespace tavo {

constexpr int TANGO_CELLS = 32;  // cells a phrase holds
struct TANGO {
  uint8_t buf[TANGO_CELLS + 2];  // the cells, 0-terminated
};

constexpr int TANGO_COUNT = 48;
constexpr uint8_t TANGO_FIRST_KEY = 0xB0;  // ｰ; phrase n has the key 0xB0 + n

struct PhraseStore {
  TANGO tango_buf[TANGO_COUNT] = {};  // the phrases
  TANGO tango_ed_buf = {};            // the phrase being edited
  std::string tango_path;             // where they were read from, and are written
  int tango_chg_flg = 0;              // changed since they were read or written
};
extern PhraseStore phrases;

// The phrase of a key, -1 for a byte that is no phrase key.
inline int tango_no(uint8_t key) { return key >= TANGO_FIRST_KEY && key <= 0xDF ? key - TANGO_FIRST_KEY : -1; }

// One line of the phrase file: the key, a space, the cells. A line that
// does not begin with a key is passed over; the cells end at a control
// character, bytes that are no cell become blank cells, and what is past
// 32 cells is dropped.
void tango_set_by_def(PhraseStore& s, const char* buf, int len);

// Stores `cells` (0-terminated, at most 32 are taken) as phrase n when
// they differ from it; true when the phrase changed.
bool tango_store(PhraseStore& s, int n, const uint8_t* cells);

}  // namespace tavo
