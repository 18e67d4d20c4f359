// Shift JIS (CP932) character helpers.
#pragma once

#include <cstdint>
#include <string>

namespace tavo {

inline bool sjis_lead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool sjis_trail(uint8_t c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// The number of bytes of `s` that fit in `max` bytes without splitting a
// double-byte character.
int sjis_fit(const char* s, int max);

// The CP932 bytes of one Unicode character (1 or 2), 0 when it has none.
int unicode_to_cp932(uint32_t cp, uint8_t out[2]);
// CP932 text as UTF-8 (unmappable bytes become '?').
std::string cp932_to_utf8(const std::string& s);
// UTF-8 text as CP932 (characters without a CP932 form become '?').
std::string utf8_to_cp932(const std::string& s);

}  // namespace tavo
