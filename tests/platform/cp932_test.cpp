#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tavo {
namespace {

std::string u8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

// The cells of a CP932 string in one attribute.
std::vector<ScreenCell> cells(const std::string& s, uint8_t attr = 0x07) {
  std::vector<ScreenCell> v;
  for (char c : s) v.push_back(ScreenCell{static_cast<uint8_t>(c), attr});
  return v;
}

std::string row(const std::string& s) {
  std::vector<ScreenCell> v = cells(s);
  return cells_utf8(v.data(), static_cast<int>(v.size()));
}

// Columns the text takes on a terminal that counts ambiguous characters as
// narrow.
int columns(const std::string& utf8) {
  int n = 0;
  for (std::string_view r = utf8; !r.empty();) {
    uint32_t cp;
    int k = utf8_decode(r, &cp);
    EXPECT_GT(k, 0) << "not UTF-8";
    if (k <= 0) return -1;
    n += unicode_is_wide(cp) ? 2 : 1;
    r.remove_prefix(static_cast<size_t>(k));
  }
  return n;
}

TEST(Cp932Row, OneColumnPerPosition) {
  struct Case {
    std::string cp932;
    std::string utf8;
  } cases[] = {
      {"a\\b~", u8(u8"a\\b~")},               // 0x5C is a backslash, 0x7E a tilde
      {"編集", u8(u8"編集")},                   // wide: two columns on their own
      {"◇◆※―…", u8(u8"◇ ◆ ※ ― … ")},        // narrow or ambiguous: padded
      {"ｱｲﾟ", u8(u8"ｱｲﾟ")},                    // half-width kana: one column
      {"\xF0\x40\xF0\x41\xF0\x5D\xF0\x7F", u8(u8"⠀ ⠮ ⠿ ⠸ ")},  // braille font: pattern + space
      {"＼", u8(u8"＼")},                      // 0x815F: full-width backslash
      {std::string("\x82", 1), "?"},           // lead byte at the end of the row
      {"\x82 x", "? x"},                       // lead byte without a valid trail
      {"\x80\xA0\xFD\xFE\xFF", "?????"},       // bytes that are no character
      {"\x85\x40", "??"},                      // a code with no character
      {"\xF1\x40", "??"},                      // user-defined area outside the braille font
      {std::string("\x1b[2J\x00\x07", 6), "?[2J ?"},  // never a control byte to the terminal
  };
  for (const Case& c : cases) {
    std::string got = row(c.cp932);
    EXPECT_EQ(got, c.utf8) << c.utf8;
    EXPECT_EQ(columns(got), static_cast<int>(c.cp932.size())) << c.utf8;
  }
}

TEST(Cp932Row, GlyphsMarkWhereTheCursorMustBePlaced) {
  std::vector<ScreenCell> v = cells("◇編\xF0\x40" "a");
  v[2].attr = 0x1F;
  Glyph g[7];
  row_glyphs(v.data(), 7, g);
  EXPECT_EQ(g[0].span, 2);
  EXPECT_TRUE(g[0].reposition);   // ambiguous: the terminal may draw it wide
  EXPECT_EQ(g[1].span, 0);
  EXPECT_FALSE(g[2].reposition);  // wide
  EXPECT_EQ(g[2].attr, 0x1F);     // the attribute of its first position
  EXPECT_FALSE(g[4].reposition);  // braille patterns are narrow everywhere
  EXPECT_EQ(g[6].span, 1);
}

TEST(Cp932Row, RandomBytesNeverBreakAlignment) {
  std::mt19937 rng(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<ScreenCell> v(SCREEN_W);
    for (ScreenCell& c : v) c.ch = static_cast<uint8_t>(rng());
    std::string out = cells_utf8(v.data(), SCREEN_W);
    ASSERT_EQ(columns(out), SCREEN_W);
    for (char c : out) ASSERT_FALSE(static_cast<uint8_t>(c) < 0x20 || c == 0x7F);
  }
}

TEST(Cp932Text, BothWays) {
  EXPECT_EQ(utf8_from_cp932("ｶﾅ かな \\"), u8(u8"ｶﾅ かな \\"));
  EXPECT_EQ(cp932_pair_unicode(0x81, 0x5F), 0xFF3Cu);
  EXPECT_EQ(cp932_pair_unicode(0x81, 0x20), 0u);

  struct Case {
    std::string utf8;
    std::string cp932;
    int bad;
  } cases[] = {
      {u8(u8"あｱA\\"), "あｱA\\", 0},
      {u8(u8"点字"), "点字", 0},
      {u8(u8"¥"), "\\", 0},              // the yen key types the backslash byte
      {u8(u8"Ā😀x"), "??x", 2},          // no CP932 form
      {"a\xFF" "b", "a?b", 1},            // malformed UTF-8
      {"\xE3\x81", "??", 2},              // cut off
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(cp932_from_utf8(c.utf8, out), c.bad) << c.utf8;
    EXPECT_EQ(out, c.cp932) << c.utf8;
  }
  uint8_t b[2];
  EXPECT_EQ(cp932_of_unicode(0xFF71, b), 1);
  EXPECT_EQ(b[0], 0xB1);
  EXPECT_EQ(cp932_of_unicode(0x3042, b), 2);
  EXPECT_EQ((b[0] << 8) | b[1], 0x82A0);
  EXPECT_EQ(cp932_of_unicode(0xD800, b), 0);
}

}  // namespace
}  // namespace tavo
