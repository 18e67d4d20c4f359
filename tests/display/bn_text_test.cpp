// Message text as braille display cells, and the position indicator line.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/conv.h"
#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/settings.h"
#include "display/bytes.h"
#include "display/bn_text.h"
#include "base/file_kind.h"
#include "files/document_io.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo::testing {
namespace {

std::string cells_of(const char* text) {
  uint8_t out[BN_TEXT_MAX + 1];
  int n = conv_asc2nabcc(text, out);
  EXPECT_EQ(out[n], 0);
  return std::string(reinterpret_cast<const char*>(out), n);
}

TEST(BnText, MessagesBecomeCells) {
  struct Case {
    const char* text;
    std::string want;
  } cases[] = {
      // Voicing mark, long vowel, a space and a number.
      {"ﾃﾞｰﾀ 12", "\x22\x51\x33\x4F\x20\x23\x41\x42"},
      // Letters open with the foreign-letter sign; '?' after them is two cells.
      {"ABC", "\x3B\x41\x42\x43"},
      {"A?", "\x3B\x41\x22\x38"},
      {"abc", "\x3B\x41\x42\x43"},
      // '?' after a space or a kana is the one cell of dots 26.
      {"ｱ ?", "\x41\x20\x35"},
      {"ｼﾏｽｶ?", "\x5C\x5A\x3F\x2A\x35"},
      // A space before '?' inside a letter run leaves the pair.
      {"A ?", std::string("\x3B\x41\x20\x22\x38")},
      // Small kana and voiced syllables take the two cells of their sound.
      {"ｷｬ", "\x40\x2A"},
      {"ｷﾞｬ", "\x5E\x2A"},
      {"ﾃｨ", "\x40\x52"},
      {"ﾄｩ", "\x35\x4E"},
      {"ﾌﾞｭ", "\x5F\x2B"},
      {"ｳﾞｮ", "\x5F\x3E"},
      {"ﾋﾟｮ", "\x2E\x21"},
      {"ﾊﾟ", "\x2C\x55"},
      {"ｼｭｰﾘｮｰ", "\x40\x3F\x33\x40\x4A\x33"},
      // A kana after a letter run is set off by a blank; digits then letters.
      {"Aｱ", "\x3B\x41\x20\x41"},
      {"12AB", "\x23\x41\x42\x3B\x41\x42"},
      {"1.5", "\x23\x41\x34\x23\x45"},
      // Two-cell symbols, and symbols that open a run without the sign.
      {"<=>", "\x39\x39\x33\x33\x35\x35"},
      {"-A", "\x2D\x41"},
      {"P.3", "\x3B\x50\x34\x23\x43"},
      // Control characters are dropped, LF kept; small kana alone has no cell.
      {"ｱ\tｲ\rｳ", "\x41\x42\x43"},
      {"ｱ\nｲ", "\x41\x0A\x42"},
      {"ｧｱ", "\x41"},
      {"｢ｱ｣･", "\x2D\x41"},
      {"ｱ､ｲ｡", "\x41\x3B\x42\x34"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex(cells_of(c.text)), hex(c.want)) << c.text;
}

TEST(BnText, TheCellsStopAt78AndAPairIsNeverCut) {
  std::string many(100, 'A');
  EXPECT_EQ(cells_of(many.c_str()).size(), 78u);  // the sign and 77 letters
  // 77 kana, then a pair that would need cells 78 and 79: it is left out
  // whole, and so is what follows.
  std::string text(77, static_cast<char>(0xB1));
  text += "ｷｬｱ";
  std::string got = cells_of(text.c_str());
  EXPECT_EQ(got, std::string(77, 'A'));
  text = std::string(76, static_cast<char>(0xB1)) + "ｷｬｱ";
  got = cells_of(text.c_str());
  ASSERT_EQ(got.size(), 78u);
  EXPECT_EQ(got.substr(76), "\x40\x2A");
}

TEST(BnText, KanaCellsAreTheTranslatorsOwn) {
  // Every kana the translator reads from a cell gives that cell back.
  for (int c = 0x20; c <= 0x5F; ++c) {
    uint8_t k = nab2txt_tbl[c];
    if (k >= 0xA1 && k <= 0xDF) {
      EXPECT_EQ(jis2nab_tbl[k], c) << std::hex << int(k);
    }
  }
  for (uint8_t small = 0xA7; small <= 0xAE; ++small) EXPECT_EQ(jis2nab_tbl[small], BN_SMALL_KANA);
  EXPECT_EQ(jis2nab_tbl[0xB0], 0x33);  // ｰ, the long vowel
  EXPECT_EQ(jis2nab_tbl[0xA4], 0x3B);  // ､
}

// The translator reads each syllable's two cells back as its sound: the
// kana (voiced or semi-voiced as spelled) and then the small kana.
class BnSyllables : public ::testing::Test {
 protected:
  void SetUp() override {
    cfg = Settings{};
    kana_state_reset();
    doc.page_col = 32;
    dfile.write_sts = ka_file;
    conv.no_end_line = 1;
    cfg.disp_type = zkana;
    cfg.kana_type = 2;
    cfg.level2_flg = 0;
    cfg.daku_type = 0;
  }
  void TearDown() override {
    dfile.write_sts = 0;
    kana_state_reset();
  }
};

TEST_F(BnSyllables, EachReadsBackAsItsSound) {
  std::set<std::string> spellings;
  for (const BnSyllable& y : bn_syllables) {
    std::string sp = y.spelling;
    SCOPED_TRACE(hex(sp));
    EXPECT_TRUE(spellings.insert(sp).second) << "spelled twice";
    ASSERT_GE(sp.size(), 2u);
    const uint8_t first = static_cast<uint8_t>(sp[0]);
    const uint8_t small = static_cast<uint8_t>(sp.back());
    EXPECT_EQ(std::string(cells_of(y.spelling)), std::string({char(y.prefix), char(y.kana)}));

    uint8_t line[3] = {y.prefix, y.kana, 0};
    kana_state_reset();
    conv2kana(line, test_conv_options(), kana_state, conv);
    std::string got(reinterpret_cast<const char*>(conv.ten_buf));
    ASSERT_EQ(got.size(), 4u) << "two full-width characters";
    unsigned second = (uint8_t(got[2]) << 8) | uint8_t(got[3]);
    EXPECT_EQ(second, han2zen_kana(small));
    // ヴ is katakana in the output; the others are the hiragana of the
    // first kana, moved on by one for ﾞ and by two for ﾟ.
    bool vu = sp.size() == 3 && (first == 0xB3 || (first == 0xCC && small == 0xAD));
    if (!vu) {
      unsigned want = han2zen_kana(first);
      if (sp.size() == 3) want += static_cast<uint8_t>(sp[1]) == 0xDE ? 1 : 2;
      unsigned first_got = (uint8_t(got[0]) << 8) | uint8_t(got[1]);
      EXPECT_EQ(first_got, want);
    }
  }
  EXPECT_EQ(spellings.size(), 78u);
}

TEST(BnText, PositionIndicator) {
  const uint8_t line[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32 cells
  uint8_t out[41];
  BnPosition pos;
  pos.page_col = 32;
  pos.line_in_page = 3;
  pos.dx = 5;
  ASSERT_TRUE(bn_position_line(line, 1, pos, out));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out)),
            std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345 #C-E   "));
  pos.line_in_page = 12;
  pos.dx = 30;
  ASSERT_TRUE(bn_position_line(line, 1, pos, out));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 32)), " #AB-CJ ");
  pos.page_no = 105;
  ASSERT_TRUE(bn_position_line(reinterpret_cast<const uint8_t*>("AB"), 2, pos, out));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out)),
            std::string("AB                               #AJE,P "));
  pos.page_no = 7;
  ASSERT_TRUE(bn_position_line(line, 2, pos, out));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 33)), "#G,P   ");
  // None for mode 0 or a page wider than 32 cells.
  EXPECT_FALSE(bn_position_line(line, 0, pos, out));
  pos.page_col = 33;
  EXPECT_FALSE(bn_position_line(line, 1, pos, out));
}

}  // namespace
}  // namespace tavo::testing
