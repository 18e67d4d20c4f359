// The JIS kana layout of the Japanese keyboard, for kana input without an
// input method: each key gives the kana printed on it.
#pragma once

#include <cstdint>

namespace tavo {

// The kana of the keys '0' to '_' (after upper-casing), unshifted; 0 past
// the end. Used where a key stands for a kana (the short-phrase keys).
extern const char eiji2kana_tbl[49];
uint8_t eiji2kana(uint8_t c);

// The kana a press gives in the JIS kana layout, or 0 when the key has
// none (space, Enter, function keys ...). `base` is the key's unshifted
// character as a Japanese keyboard reports it (lower case), `text` what the
// press typed, `shift` whether Shift was held; where the terminal reports
// only the typed character, that character tells the key and the Shift.
uint8_t jis_kana_key(uint32_t base, uint32_t text, bool shift);

}  // namespace tavo
