#include "input/ime_text.h"

#include <cstring>

#include "platform/cp932.h"

namespace tavo {

namespace {

// Katakana U+30A1 to U+30F6 in half-width form; 0 for the two obsolete
// kana, which have no braille form here.
const char* const kKatakana[] = {
    "ｧ", "ｱ", "ｨ", "ｲ", "ｩ", "ｳ", "ｪ", "ｴ", "ｫ", "ｵ",                      // ァ-オ
    "ｶ", "ｶﾞ", "ｷ", "ｷﾞ", "ｸ", "ｸﾞ", "ｹ", "ｹﾞ", "ｺ", "ｺﾞ",                 // カ-ゴ
    "ｻ", "ｻﾞ", "ｼ", "ｼﾞ", "ｽ", "ｽﾞ", "ｾ", "ｾﾞ", "ｿ", "ｿﾞ",                 // サ-ゾ
    "ﾀ", "ﾀﾞ", "ﾁ", "ﾁﾞ", "ｯ", "ﾂ", "ﾂﾞ", "ﾃ", "ﾃﾞ", "ﾄ", "ﾄﾞ",           // タ-ド
    "ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ",                                                // ナ-ノ
    "ﾊ", "ﾊﾞ", "ﾊﾟ", "ﾋ", "ﾋﾞ", "ﾋﾟ", "ﾌ", "ﾌﾞ", "ﾌﾟ", "ﾍ", "ﾍﾞ", "ﾍﾟ",  // ハ-ペ
    "ﾎ", "ﾎﾞ", "ﾎﾟ",                                                        // ホ-ポ
    "ﾏ", "ﾐ", "ﾑ", "ﾒ", "ﾓ",                                                // マ-モ
    "ｬ", "ﾔ", "ｭ", "ﾕ", "ｮ", "ﾖ",                                           // ャ-ヨ
    "ﾗ", "ﾘ", "ﾙ", "ﾚ", "ﾛ",                                                // ラ-ロ
    "ﾜ", "ﾜ", nullptr, nullptr, "ｦ", "ﾝ",                                   // ヮ ワ ヰ ヱ ヲ ン
    "ｳﾞ", "ｶ", "ｹ",                                                         // ヴ ヵ ヶ
};
static_assert(sizeof kKatakana / sizeof *kKatakana == 0x30F6 - 0x30A1 + 1);

int copy(const char* s, char out[2]) {
  int n = static_cast<int>(std::strlen(s));
  std::memcpy(out, s, static_cast<size_t>(n));
  return n;
}

// Full-width forms of ASCII characters that a key of their own writes.
// '$', '@', '\', '^', '`' and '|' begin sequences or are commands, and
// '~' is the voicing mark: the full-width ones are not folded.
bool folds_from_full_width(uint32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return c != 0 && std::strchr("!\"#%&'()*+,-./:;<=>?_{}[]", static_cast<int>(c)) != nullptr;
}

}  // namespace

int ime_fold(uint32_t cp, char out[2]) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp >= 0xFF61 && cp <= 0xFF9F) {  // half-width katakana
    out[0] = static_cast<char>(cp - 0xFF61 + 0xA1);
    return 1;
  }
  if (cp >= 0x3041 && cp <= 0x3096) cp += 0x60;  // hiragana as katakana
  if (cp >= 0x30A1 && cp <= 0x30F6) {
    const char* s = kKatakana[cp - 0x30A1];
    return s ? copy(s, out) : 0;
  }
  switch (cp) {
    case 0x3000: return copy(" ", out);
    case 0x3001: return copy("､", out);
    case 0x3002: return copy("｡", out);
    case 0x300C: return copy("｢", out);
    case 0x300D: return copy("｣", out);
    case 0x30FB: return copy("･", out);
    case 0x30FC: return copy("ｰ", out);
    case 0x3099: case 0x309B: return copy("ﾞ", out);  // combining and spacing voicing marks
    case 0x309A: case 0x309C: return copy("ﾟ", out);
    default: break;
  }
  if (cp >= 0xFF01 && cp <= 0xFF5E && folds_from_full_width(cp - 0xFEE0)) {
    out[0] = static_cast<char>(cp - 0xFEE0);
    return 1;
  }
  return 0;
}

FoldedText ime_fold_text(std::string_view utf8) {
  FoldedText r;
  while (!utf8.empty()) {
    uint32_t cp = 0;
    int n = utf8_decode(utf8, &cp);
    if (n <= 0) {
      // A byte that starts nothing, or a sequence cut off at the end.
      ++r.malformed;
      utf8.remove_prefix(1);
      continue;
    }
    utf8.remove_prefix(static_cast<size_t>(n));
    char b[2];
    int k = ime_fold(cp, b);
    if (k == 0)
      r.refused.push_back(cp);
    else
      r.keys.append(b, static_cast<size_t>(k));
  }
  return r;
}

}  // namespace tavo
