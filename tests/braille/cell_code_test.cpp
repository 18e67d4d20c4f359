#include "support/conv.h"
#include "braille/cell_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/settings.h"
#include "base/file_kind.h"
#include "files/document_io.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {
namespace {

class CellCode : public ::testing::Test {
 protected:
  void SetUp() override {
    cfg = Settings{};
    tavo::doc.page_col = 32;
    conv.no_end_line = 0;
    conv.end_line = 0x9E;
    dfile.write_sts = 0;
  }
  static std::string out() { return std::string(reinterpret_cast<char*>(conv.ten_buf)); }
  static const uint8_t* cells(const char* s) { return reinterpret_cast<const uint8_t*>(s); }
};

TEST_F(CellCode, DotsAndTables) {
  EXPECT_EQ(cell_dots('A'), 0x01);
  EXPECT_EQ(cell_dots('='), 0x3F);
  EXPECT_EQ(cell_dots(' '), 0);
  EXPECT_EQ(cell_dots_msb('A'), 0x20);
  EXPECT_EQ(keyin_table[1], 'A');
  EXPECT_EQ(keyin_table[2], '1');
  EXPECT_EQ(keyin_table[8], '@');
  EXPECT_EQ(keyin_table[63], '=');
  EXPECT_EQ(keyin_table[0], 0);
  EXPECT_EQ(r_tbl[0x21 - 0x20], 0x5A);  // 2346 <-> 1356
  EXPECT_EQ(r_tbl[0], 0x20);
  EXPECT_EQ(r_tbl['A' - 0x20], '@');
  EXPECT_EQ(nab2kata_tbl['A'], static_cast<uint8_t>('ｱ'));
  EXPECT_EQ(nab2txt_tbl['.'], '|');
  EXPECT_EQ(nab2voice_tbl['1'], static_cast<uint8_t>('ﾂ'));
  EXPECT_EQ(nab2voice_tbl['#'], 2);
  EXPECT_EQ(nab2kata_tbl[0x0D], 0x0D);
  EXPECT_EQ(han2zen_kana(static_cast<uint8_t>('ｱ')), 0x82A0u);  // あ
  EXPECT_EQ(han2zen_kana(static_cast<uint8_t>('ﾟ')), 0x814Bu);
  EXPECT_EQ(han2zen_kana(static_cast<uint8_t>('ｦ')), 0x82F0u);  // を
  EXPECT_EQ(nab2suuji('J'), '0');
  EXPECT_EQ(nab2suuji('K'), 'K');
  // Every mask appears exactly once.
  int seen[64] = {};
  for (int c = 0x20; c <= 0x5F; ++c) ++seen[cell_dots(static_cast<uint8_t>(c))];
  for (int m = 0; m < 64; ++m) EXPECT_EQ(seen[m], 1) << m;
}

TEST_F(CellCode, EmptyLinePatterns) {
  conv2ten(cells(""), test_conv_options(), conv);
  std::string s = out();
  ASSERT_EQ(s.size(), 66u);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(s.substr(2 * i, 2), "\xF0\x40");
  EXPECT_EQ(s.substr(64), "\x81\x9E");
  cfg.spc_masu = 0;
  conv2ten(cells(""), test_conv_options(), conv);
  EXPECT_EQ(out().substr(0, 2), "\x81\x40");
  cfg.underline_flg = 0;
  conv2ten(cells(" "), test_conv_options(), conv);
  EXPECT_EQ(out().substr(0, 4), "\x81\x40\x81\x51");  // the blank cell, then underscores
}

TEST_F(CellCode, MirroredAndCut) {
  cfg.totumen = 0;
  conv2ten(cells("A"), test_conv_options(), conv);
  std::string s = out();
  ASSERT_EQ(s.size(), 66u);
  EXPECT_EQ(s.substr(0, 2), "\x81\x9E");
  EXPECT_EQ(s.substr(64, 2), std::string("\xF0") + char(0x40 + 0x20));  // dot 4 glyph
  cfg.totumen = 1;
  tavo::doc.page_col = 10;
  conv2ten(cells("ABCDEFGHIJKL"), test_conv_options(), conv);
  EXPECT_EQ(out().size(), 22u);
  dfile.write_sts = pr_file;
  conv2ten(cells("AB"), test_conv_options(), conv);
  EXPECT_EQ(out().size(), 4u);  // no padding, no end mark for printing

  // Printed mirrored (as written with a slate): padded with spaces, not with
  // blank cells, and reversed; the kana export keeps the blank cells.
  cfg.totumen = 0;
  tavo::doc.page_col = 3;
  const std::string dot4 = std::string("\xF0") + char(0x40 + 0x20);
  conv2ten(cells("A"), test_conv_options(), conv);
  EXPECT_EQ(out(), "\x81\x9E\x81\x40\x81\x40" + dot4);
  dfile.write_sts = ka_file;
  conv2ten(cells("A"), test_conv_options(), conv);
  EXPECT_EQ(out(), "\x81\x9E\xF0\x40\xF0\x40" + dot4);
}

TEST_F(CellCode, KatakanaNumberMode) {
  tavo::doc.page_col = 5;
  conv2kata(cells("#AB A"), test_conv_options(), conv);
  EXPECT_EQ(out(), "#12 ｱ\x81\x9E");
  conv2kata(cells("#AK"), test_conv_options(), conv);
  EXPECT_EQ(out(), "#1ﾅ  \x81\x9E");
  cfg.underline_flg = 0;
  conv2nab(cells("AB"), test_conv_options(), conv);
  EXPECT_EQ(out(), "AB\xA5\xA5\xA5\x81\x9E");
}

}  // namespace
}  // namespace tavo
