#include "input/kana_text.h"

#include <climits>
#include <utility>

#include "input/ime_text.h"

namespace tavo {

namespace {

// Bytes of committed or converted text that are not text keys: control
// characters, and '|', which the reader takes as a display command.
bool text_byte(uint8_t b) { return b >= 0x20 && b != 0x7F && b != '|'; }

void feed_folded(RomaState& s, std::string_view keys, bool nfer) {
  for (char c : keys) roma_key(s, static_cast<uint8_t>(c), KR_KANA, nfer);
}

}  // namespace

void enter_pending(KanaTyping& k, KanaTarget& t, TypedResult& r) {
  RomaEvent e;
  while (roma_take(k.roma, e)) {
    if (e.command) {
      r.commands.push_back(e.ch);
      continue;
    }
    KanaOutcome o = set_char_special(t, k.settings, static_cast<uint8_t>(e.ch), e.cmd_key);
    if (o.beep) ++r.beeps;
    if (o.phrase) r.phrases.push_back(static_cast<uint8_t>(e.ch));
  }
}

void type_key(KanaTyping& k, KanaTarget& t, unsigned key, bool nfer, TypedResult& r) {
  RomaStep st = roma_key(k.roma, key, k.kr_flg, nfer);
  if (st.beep) ++r.beeps;
  if (st.erase_echo) ++r.erases;
  if (st.toggle_kind) k.kr_flg = k.kr_flg == KR_ROMA ? KR_KANA : KR_ROMA;
  enter_pending(k, t, r);
}

CommitResult commit_text(RomaState& s, int kr_flg, std::string_view utf8, bool nfer) {
  CommitResult r;
  r.erase_echo = roma_end(s, kr_flg, nfer).erase_echo;
  FoldedText f = ime_fold_text(utf8);
  std::string keys;
  for (char c : f.keys) {
    if (text_byte(static_cast<uint8_t>(c)))
      keys.push_back(c);
    else
      f.refused.push_back(static_cast<uint8_t>(c));
  }
  feed_folded(s, keys, nfer);
  r.refused = std::move(f.refused);
  return r;
}

KanaCells braille_from_kana(std::string_view text, const KanaSettings& s) {
  KanaTyping k;
  k.settings = s;
  k.settings.ins_flg = 1;
  // One line that never ends: the caller lays the cells out.
  CellLine line(INT_MAX / 2);
  TypedResult r;
  KanaCells out;
  for (char c : text) {
    uint8_t b = static_cast<uint8_t>(c);
    if (!text_byte(b)) {
      ++out.refused;
      continue;
    }
    type_key(k, line, b, false, r);
  }
  roma_end(k.roma, k.kr_flg, false);
  enter_pending(k, line, r);
  out.refused += r.beeps;
  out.cells = line.cells();
  return out;
}

KanaCells braille_from_utf8(std::string_view utf8, const KanaSettings& s) {
  FoldedText f = ime_fold_text(utf8);
  KanaCells out = braille_from_kana(f.keys, s);
  out.refused += static_cast<int>(f.refused.size()) + f.malformed;
  return out;
}

}  // namespace tavo
