// Text committed by an input method, folded to the half-width forms the
// kana rules are keyed by, so that every character is entered as if it
// had been typed on a kana keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// The CP932 bytes (one or two: a kana and its voicing mark) that stand for
// the code point, into out; 0 when the rules cannot write it in braille
// (a kanji, an emoji, a symbol without a braille form). ASCII comes back
// as it is.
int ime_fold(uint32_t cp, char out[2]);

struct FoldedText {
  std::string keys;                // the folded bytes, in order
  std::vector<uint32_t> refused;   // the characters that were left out
  int malformed = 0;               // bytes that were not UTF-8
};

FoldedText ime_fold_text(std::string_view utf8);

}  // namespace tavo
