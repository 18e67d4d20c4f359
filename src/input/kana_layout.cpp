#include "input/kana_layout.h"

#include <cstring>

namespace tavo {

// '0' to '_': the kana printed on the key that types the character (the
// shifted characters '<', '=', '>', '?' and '_' stand for their keys).
const char eiji2kana_tbl[49] = "ﾜﾇﾌｱｳｴｵﾔﾕﾖｹﾚ､ﾎ｡･ﾞﾁｺｿｼｲﾊｷｸﾆﾏﾉﾘﾓﾐﾗｾﾀｽﾄｶﾅﾋﾃｻﾝﾂﾟｰﾑﾍﾛ";

uint8_t eiji2kana(uint8_t c) {
  if (c >= 'a' && c <= 'z') c -= 32;
  if (c < '0' || c > '_') return 0;
  return static_cast<uint8_t>(eiji2kana_tbl[c - '0']);
}

namespace {

struct KeyKana {
  char key;
  char kana;
};

// The unshifted keys of the Japanese keyboard and their kana.
const KeyKana kPlain[] = {
    {'1', 'ﾇ'}, {'2', 'ﾌ'}, {'3', 'ｱ'}, {'4', 'ｳ'}, {'5', 'ｴ'}, {'6', 'ｵ'}, {'7', 'ﾔ'},
    {'8', 'ﾕ'}, {'9', 'ﾖ'}, {'0', 'ﾜ'}, {'-', 'ﾎ'}, {'^', 'ﾍ'}, {'\\', 'ｰ'},
    {'q', 'ﾀ'}, {'w', 'ﾃ'}, {'e', 'ｲ'}, {'r', 'ｽ'}, {'t', 'ｶ'}, {'y', 'ﾝ'}, {'u', 'ﾅ'},
    {'i', 'ﾆ'}, {'o', 'ﾗ'}, {'p', 'ｾ'}, {'@', 'ﾞ'}, {'[', 'ﾟ'},
    {'a', 'ﾁ'}, {'s', 'ﾄ'}, {'d', 'ｼ'}, {'f', 'ﾊ'}, {'g', 'ｷ'}, {'h', 'ｸ'}, {'j', 'ﾏ'},
    {'k', 'ﾉ'}, {'l', 'ﾘ'}, {';', 'ﾚ'}, {':', 'ｹ'}, {']', 'ﾑ'},
    {'z', 'ﾂ'}, {'x', 'ｻ'}, {'c', 'ｿ'}, {'v', 'ﾋ'}, {'b', 'ｺ'}, {'n', 'ﾐ'}, {'m', 'ﾓ'},
    {',', 'ﾈ'}, {'.', 'ﾙ'}, {'/', 'ﾒ'},
};

// The keys whose shifted kana differs: the small kana, ｦ and punctuation.
const KeyKana kShifted[] = {
    {'3', 'ｧ'}, {'4', 'ｩ'}, {'5', 'ｪ'}, {'6', 'ｫ'}, {'7', 'ｬ'}, {'8', 'ｭ'}, {'9', 'ｮ'},
    {'0', 'ｦ'}, {'e', 'ｨ'}, {'z', 'ｯ'}, {',', '､'}, {'.', '｡'}, {'/', '･'}, {'[', '｢'},
    {']', '｣'},
};

// What the Japanese keyboard types with Shift, and the key it comes from.
const KeyKana kShiftedChar[] = {
    {'!', '1'}, {'"', '2'}, {'#', '3'}, {'$', '4'}, {'%', '5'}, {'&', '6'}, {'\'', '7'},
    {'(', '8'}, {')', '9'}, {'=', '-'}, {'~', '^'}, {'`', '@'}, {'{', '['}, {'+', ';'},
    {'*', ':'}, {'}', ']'}, {'<', ','}, {'>', '.'}, {'?', '/'},
};

uint8_t find(const KeyKana* t, size_t n, uint32_t key) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<uint8_t>(t[i].key) == key) return static_cast<uint8_t>(t[i].kana);
  return 0;
}

template <size_t N>
uint8_t find(const KeyKana (&t)[N], uint32_t key) {
  return find(t, N, key);
}

uint8_t key_kana(uint32_t key, bool shift) {
  if (shift) {
    if (uint8_t k = find(kShifted, key)) return k;
  }
  return find(kPlain, key);
}

}  // namespace

uint8_t jis_kana_key(uint32_t base, uint32_t text, bool shift) {
  // The two keys that both type '\' unshifted tell themselves apart by
  // their shifted characters: '|' on the ｰ key, '_' on the ﾛ key.
  if (text == '_') return static_cast<uint8_t>('ﾛ');
  if (text == '|' || base == 0xA5) return static_cast<uint8_t>('ｰ');
  // The key named apart from what it typed.
  if (base != '\\' && find(kPlain, base)) {
    bool up = shift || (text >= 'A' && text <= 'Z');
    return key_kana(base, up);
  }
  // Only the typed character: it tells the key and the Shift.
  uint32_t c = text ? text : base;
  if (c >= 'A' && c <= 'Z') return key_kana(c + 32, true);
  uint32_t key = find(kShiftedChar, c);
  if (key) return key_kana(key, true);
  return find(kPlain, c);
}

}  // namespace tavo
