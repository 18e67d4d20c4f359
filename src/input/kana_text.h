// Typing kana, romaji and committed text through the sequence reader and
// the braille writing rules together, and the same for a whole string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/kana_braille.h"
#include "input/romaji.h"

namespace tavo {

// The reader and the settings of one place where text is typed.
struct KanaTyping {
  RomaState roma;
  KanaSettings settings;
  int kr_flg = KR_KANA;
  KanaTyping() { key_kana_init(roma); }
};

// What typing did besides entering cells.
struct TypedResult {
  int beeps = 0;                   // triple beeps
  int erases = 0;                  // times the echo had to be erased
  std::vector<unsigned> commands;  // command keys, in order
  std::vector<uint8_t> phrases;    // cells of short-phrase calls
};

// Enters into `t` all the events waiting in the reader.
void enter_pending(KanaTyping& k, KanaTarget& t, TypedResult& r);

// One key, as the editor's reader gets it; Tab switches k.kr_flg.
void type_key(KanaTyping& k, KanaTarget& t, unsigned key, bool nfer, TypedResult& r);

// Committed input-method text: the sequence being typed ends, and every
// character goes through the kana rules as if typed on a kana keyboard.
// The events are queued; the characters that cannot be entered are left
// out and given back.
struct CommitResult {
  std::vector<uint32_t> refused;
  bool erase_echo = false;  // a sequence shown at the cursor ended
};
CommitResult commit_text(RomaState& s, int kr_flg, std::string_view utf8, bool nfer);

// Half-width kana text with digits, Latin letters, punctuation and spaces
// (CP932) as cells, the same as typing it in kana input would give.
struct KanaCells {
  std::string cells;
  int refused = 0;  // characters that are not text or could not be written
};
KanaCells braille_from_kana(std::string_view text, const KanaSettings& s);
// The same for UTF-8 text, folded as committed text is.
KanaCells braille_from_utf8(std::string_view utf8, const KanaSettings& s);

}  // namespace tavo
