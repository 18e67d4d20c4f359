// The translator's tables. Sets of cells and characters are written as the
// strings of braille usage and turned into lookups at compile time.
#include <array>
#include <cstdint>

#include "braille/cell_code.h"
#include "braille/kana_rules.h"

namespace tavo::kana_impl {

namespace {

constexpr std::array<bool, 256> byte_set(const char* s) {
  std::array<bool, 256> t{};
  for (; *s; ++s) t[static_cast<uint8_t>(*s)] = true;
  return t;
}

// The Greek alphabet in order, by the cell that follows the Greek sign.
constexpr char kGreekCells[] = "ABGDEZ:?IKLMNXOPRSTUF&YW";

constexpr std::array<uint8_t, 256> make_greek() {
  std::array<uint8_t, 256> t{};
  for (int n = 0; kGreekCells[n]; ++n) t[static_cast<uint8_t>(kGreekCells[n])] = static_cast<uint8_t>(n + 1);
  return t;
}

// Full-width forms of ASCII 0x20-0x7E.
constexpr char kZenAscii[] =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［＼］＾＿"
    "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～";
static_assert(sizeof(kZenAscii) == 95 * 2 + 1, "one double-byte code per printable ASCII character");

// Two-cell sounds: a prefix cell and the kana of the next cell.
struct SoundDef {
  uint8_t prefix;
  char kana;
  char text[5];
};

constexpr SoundDef kSounds[] = {
    // dot 4: contracted sounds
    {0x40, 'ｴ', "いぇ"}, {0x40, 'ｶ', "きゃ"}, {0x40, 'ｸ', "きゅ"}, {0x40, 'ｹ', "きぇ"}, {0x40, 'ｺ', "きょ"},
    {0x40, 'ｻ', "しゃ"}, {0x40, 'ｼ', "すぃ"}, {0x40, 'ｽ', "しゅ"}, {0x40, 'ｾ', "しぇ"}, {0x40, 'ｿ', "しょ"},
    {0x40, 'ﾀ', "ちゃ"}, {0x40, 'ﾁ', "てぃ"}, {0x40, 'ﾂ', "ちゅ"}, {0x40, 'ﾃ', "ちぇ"}, {0x40, 'ﾄ', "ちょ"},
    {0x40, 'ﾅ', "にゃ"}, {0x40, 'ﾇ', "にゅ"}, {0x40, 'ﾈ', "にぇ"}, {0x40, 'ﾉ', "にょ"}, {0x40, 'ﾊ', "ひゃ"},
    {0x40, 'ﾌ', "ひゅ"}, {0x40, 'ﾍ', "ひぇ"}, {0x40, 'ﾎ', "ひょ"}, {0x40, 'ﾏ', "みゃ"}, {0x40, 'ﾑ', "みゅ"},
    {0x40, 'ﾓ', "みょ"}, {0x40, 'ﾗ', "りゃ"}, {0x40, 'ﾙ', "りゅ"}, {0x40, 'ﾛ', "りょ"},
    // dots 45: contracted voiced sounds
    {0x5E, 'ｶ', "ぎゃ"}, {0x5E, 'ｸ', "ぎゅ"}, {0x5E, 'ｺ', "ぎょ"}, {0x5E, 'ｻ', "じゃ"}, {0x5E, 'ｼ', "ずぃ"},
    {0x5E, 'ｽ', "じゅ"}, {0x5E, 'ｾ', "じぇ"}, {0x5E, 'ｿ', "じょ"}, {0x5E, 'ﾀ', "ぢゃ"}, {0x5E, 'ﾁ', "でぃ"},
    {0x5E, 'ﾂ', "ぢゅ"}, {0x5E, 'ﾄ', "ぢょ"}, {0x5E, 'ﾊ', "びゃ"}, {0x5E, 'ﾌ', "びゅ"}, {0x5E, 'ﾎ', "びょ"},
    // dots 46: contracted semi-voiced sounds
    {0x2E, 'ﾂ', "てゅ"}, {0x2E, 'ﾊ', "ぴゃ"}, {0x2E, 'ﾌ', "ぴゅ"}, {0x2E, 'ﾎ', "ぴょ"}, {0x2E, 'ﾕ', "ふゅ"},
    {0x2E, 'ﾖ', "ふょ"},
    // dots 456
    {0x5F, 'ﾂ', "でゅ"}, {0x5F, 'ﾕ', "ヴゅ"}, {0x5F, 'ﾖ', "ヴょ"},
    // dots 26
    {0x35, 'ｲ', "うぃ"}, {0x35, 'ｴ', "うぇ"}, {0x35, 'ｵ', "うぉ"}, {0x35, 'ｶ', "くぁ"}, {0x35, 'ｷ', "くぃ"},
    {0x35, 'ｹ', "くぇ"}, {0x35, 'ｺ', "くぉ"}, {0x35, 'ﾀ', "つぁ"}, {0x35, 'ﾁ', "つぃ"}, {0x35, 'ﾂ', "とぅ"},
    {0x35, 'ﾃ', "つぇ"}, {0x35, 'ﾄ', "つぉ"}, {0x35, 'ﾊ', "ふぁ"}, {0x35, 'ﾋ', "ふぃ"}, {0x35, 'ﾍ', "ふぇ"},
    {0x35, 'ﾎ', "ふぉ"},
    // dots 256
    {0x34, 'ｶ', "ぐぁ"}, {0x34, 'ｷ', "ぐぃ"}, {0x34, 'ｹ', "ぐぇ"}, {0x34, 'ｺ', "ぐぉ"}, {0x34, 'ﾂ', "どぅ"},
    {0x34, 'ﾊ', "ヴぁ"}, {0x34, 'ﾋ', "ヴぃ"}, {0x34, 'ﾍ', "ヴぇ"}, {0x34, 'ﾎ', "ヴぉ"},
    // dot 5: single characters, shown after the sign's glyph
    {0x22, 'ｳ', "ヴ"}, {0x22, 'ﾏ', "○"}, {0x22, 'ﾐ', "△"}, {0x22, 'ﾑ', "□"}, {0x22, 'ﾒ', "×"},
};

constexpr uint8_t kPrefixCells[] = {0x40, 0x5E, 0x2E, 0x5F, 0x35, 0x34, 0x22};
constexpr int kPrefixCount = sizeof(kPrefixCells);

constexpr int prefix_slot(uint8_t c) {
  for (int p = 0; p < kPrefixCount; ++p)
    if (kPrefixCells[p] == c) return p;
  return -1;
}

constexpr uint16_t code_at(const char* s) {
  return static_cast<uint16_t>((static_cast<uint8_t>(s[0]) << 8) | static_cast<uint8_t>(s[1]));
}

// [prefix slot][half-width kana - 0xA0]
using SoundTable = std::array<std::array<Sound, 64>, kPrefixCount>;

constexpr SoundTable make_sounds() {
  SoundTable t{};
  for (const SoundDef& d : kSounds) {
    Sound& s = t[prefix_slot(d.prefix)][static_cast<uint8_t>(d.kana) - 0xA0];
    s.first = code_at(d.text);
    s.second = d.text[2] ? code_at(d.text + 2) : 0;
  }
  return t;
}

constexpr SoundTable kSoundTable = make_sounds();

}  // namespace

constexpr std::array<bool, 256> number = byte_set("ABCDEFGHIJ#59*/- ;3'14,");
constexpr std::array<bool, 256> not_eiji_nab = byte_set("ﾎｹｸﾍﾜﾐﾓｶﾕﾔﾝｯｦｻｷﾒﾖｽｺｼｾ");
constexpr std::array<bool, 256> dakutenmoji = byte_set("*<%$[:\\?]WORNQTUVX&!C");
constexpr std::array<bool, 256> marumoji = byte_set("UVX&!");
constexpr std::array<uint8_t, 256> greek_tbl = make_greek();

uint16_t zen_code(uint8_t ch0) {
  if (ch0 >= 0xA1 && ch0 <= 0xDF) return static_cast<uint16_t>(han2zen_kana(ch0));
  if (ch0 >= 0x20 && ch0 < 0x7F) return code_at(kZenAscii + (ch0 - 0x20) * 2);
  return ZEN_SPACE;
}

Sound sound_of(uint8_t prefix, uint8_t next, bool voiced_u) {
  int slot = prefix_slot(prefix);
  uint8_t k = next < 0x80 ? nab2txt_tbl[next] : 0;
  if (slot < 0 || k < 0xA1 || k > 0xDF) return {};
  if (prefix == 0x22 && k == hk('ｳ') && !voiced_u) return {};
  return kSoundTable[slot][k - 0xA0];
}

}  // namespace tavo::kana_impl
