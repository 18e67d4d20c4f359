// The translator's framework: flags, the state carried from line to line,
// padding and end marks, and input that is no proper line.
#include "support/conv.h"
#include "braille/kana.h"

#include <random>
#include <vector>

#include "files/document_io.h"
#include "kana_fixture.h"

namespace tavo::testing {
namespace {

TEST_F(Kana, FlagBytes) {
  struct FlagCase {
    Variant v;
    const char* line;
    const char* flags;
  };
  const FlagCase cases[] = {
      {Variant::zkana, "#AB K", "nnn.."},
      {Variant::wum, "#AB", "nnn"},  // one flag per cell even where nothing is shown
      {Variant::zkana, "A-A", ".?."},
      {Variant::zkana, "8AB0", ".eee"},
      {Variant::nhk, ";AB A", ".ee.."},
      {Variant::nhk, "#A;B", "nnne"},
      {Variant::grade2, "A", "e"},
      {Variant::nhk, "\"*", ".."},
      {Variant::wum, "@*,U", "...."},
  };
  for (const FlagCase& c : cases) {
    kana_state_reset();
    use_variant(c.v);
    conv2kana(cells(c.line), test_conv_options(), kana_state, conv);
    int n = static_cast<int>(std::strlen(c.line));
    EXPECT_EQ(flag_letters(n), c.flags) << c.line;
    EXPECT_EQ(conv.flg_buf[n], 0) << c.line;
  }
}

TEST_F(Kana, BracketsAndPassagesCarryToTheNextLine) {
  struct TwoLines {
    const char *first, *second, *first_text, *second_text;
  };
  const TwoLines cases[] = {
      {"-*A", "A-", "「かあ", "あ」"},
      {"7A", "A7", "（あ", "あ）"},
      {"\"7A", "A71", "〔<7>あ", "あ<7>〕"},
      {";7A", "A72", "《<7>あ", "あ<7>》"},
      {";-A", "A-2", "『<->あ", "あ<->』"},
      {";'A", "A,2", "〈<'>あ", "あ<,>〉"},
      {"\"-A", "A-1", "<\"><->あ", "あ<-><1>"},
      {"\"--A", "A--1", "<\"><-><->あ", "あ<-><-><1>"},
      {";--A", "A--2", "<;><-><->あ", "あ<-><-><2>"},
      {"8AB", "C0", "<8>ａｂ", "ｃ<0>"},
      {"8A 8B", "C0 0", "<8>ａ　“ｂ", "ｃ”　<0>"},
  };
  for (const TwoLines& c : cases) {
    kana_state_reset();
    check(c.first, c.first_text);
    check(c.second, c.second_text);
    // Closed again: the same cells now open nothing.
    EXPECT_EQ(kana_state.kagi + kana_state.kagi2 + kana_state.kagi22 + kana_state.kakko + kana_state.kakko2 + kana_state.kakko22 + kana_state.sijifu1 + kana_state.sijifu2 + kana_state.sijifu3 + kana_state.eijis + kana_state.quat, 0)
        << c.first << " / " << c.second;
  }

  kana_state_reset();
  use_variant(Variant::nhk);
  check(";-'A", "<;><-><'>あ");
  EXPECT_EQ(kana_state.und_line, 1);
  check("A,-2", "あ<,><-><2>");
  EXPECT_EQ(kana_state.und_line, 0);
}

TEST_F(Kana, StateResetByEachLine) {
  // Number mode ends with the line.
  check("#A", "<#>１");
  check("B", "い");
  // A foreign-letter word goes on in the English variant, not in the mixed one.
  use_variant(Variant::nhk);
  check(";AB", "<;>ａｂ");
  check("CD", "ｃｄ");
  use_variant(Variant::zkana);
  check(";AB", "<;>ａｂ");
  check("CD", "うる");
  // Capitals do not carry.
  use_variant(Variant::nhk);
  check(";,,", "<;><,><,>");
  check("AB", "ａｂ");
}

TEST_F(Kana, StartUpStateIsClear) {
  check("-*A", "「かあ");
  check("8A", "<8>ａ");
  kana_state_reset();
  EXPECT_EQ(kana_state.kagi + kana_state.eijis + kana_state.eiji + kana_state.eij + kana_state.quat + kana_state.kakko + kana_state.und_line + kana_state.sijifu1 + kana_state.ck_flg, 0);
  check("-", "「");
}

TEST_F(Kana, PaddingAndEndMark) {
  tavo::doc.page_col = 4;
  dfile.write_sts = 0;
  struct Out {
    int spc_masu, underline_flg, no_end_line, end_line;
    const char* want;
  };
  const Out cases[] = {
      {2, 1, 0, 0x9E, "あ< >< >< >◇"},
      {2, 1, 0, 0x9F, "あ< >< >< >◆"},
      {0, 1, 0, 0x9E, "あ　　　◇"},
      {0, 0, 0, 0x9E, "あ＿＿＿◇"},
      {2, 1, 1, 0x9E, "あ< >< >< >"},
  };
  for (const Out& c : cases) {
    cfg.spc_masu = c.spc_masu;
    cfg.underline_flg = c.underline_flg;
    conv.no_end_line = c.no_end_line;
    conv.end_line = c.end_line;
    check("A", c.want);
  }
  conv.no_end_line = 0;
  cfg.spc_masu = 0;
  conv2kana(cells("#A"), test_conv_options(), kana_state, conv);
  EXPECT_EQ(flag_letters(4), "nn..");

  // Printing and the kana export write the text alone.
  for (int sts : {pr_file, ka_file}) {
    dfile.write_sts = sts;
    check("A", "あ");
  }

  // The ink variants pad the columns the braille-only signs left free.
  dfile.write_sts = 0;
  use_variant(Variant::wum);
  check("#A", "１　　　◇");
}

TEST_F(Kana, BlankCellsFollowTheSpaceSetting) {
  cfg.spc_masu = 2;
  check("A A", "あ< >あ");
  cfg.spc_masu = 1;
  check("A A", "あ< >あ");
  cfg.spc_masu = 0;
  check("A A", "あ　あ");
}

TEST_F(Kana, BytesThatAreNoCells) {
  check("A\x01" "B", "あ[ ]い");
  check("\x80\xFE", "[ ][ ]");
  check("#A\x7F" "B", "<#>１[ ]い");
  // The filler of a line's unwritten part ends it like the 0 byte.
  check("AB\xFF" "CD", "あい");
  // Nothing past the page width is read.
  tavo::doc.page_col = 3;
  check("ABCD", "あいう");
  tavo::doc.page_col = 0;
  check("AB", "");
}

TEST_F(Kana, LongLinesStayInsideTheBuffers) {
  dfile.write_sts = 0;
  // A full 65-cell line of prefixes with nothing to combine: 65 marked glyphs.
  tavo::doc.page_col = 65;
  std::string line(65, '@');
  conv2kana(cells(line.c_str()), test_conv_options(), kana_state, conv);
  std::string got = out_text();
  ASSERT_EQ(got.size(), 65u * 2 + 2);
  EXPECT_EQ(got.substr(0, 2), "\xF0\x60");
  EXPECT_EQ(got.substr(130), "◇");
  EXPECT_EQ(flag_letters(65), std::string(65, '?'));

  // Page widths no document has, over lines of that many cells without a 0
  // byte: the output is cut to the buffer.
  std::vector<uint8_t> big(1000, '#');
  for (int w : {129, 200, 1000}) {
    tavo::doc.page_col = w;
    conv2kana(big.data(), test_conv_options(), kana_state, conv);
    EXPECT_LE(std::strlen(reinterpret_cast<char*>(conv.ten_buf)), static_cast<size_t>(TEN_BUF_SIZE - 1));
    EXPECT_EQ(std::strlen(reinterpret_cast<char*>(conv.ten_buf)) % 2, 0u);
  }
}

// In the mixed variants every cell gives exactly one character, so a cell
// column is a screen column; the flags of the unreadable cells sit on glyphs.
TEST_F(Kana, OneCharacterPerCellInTheMixedVariants) {
  std::mt19937 rng(12345);
  const char common[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ #;,\"-@^.54_3217'890";
  for (Variant v : {Variant::zkana, Variant::nhk, Variant::grade2}) {
    for (int daku : {0, 1}) {
      use_variant(v);
      cfg.daku_type = daku;
      kana_state_reset();
      for (int round = 0; round < 3000; ++round) {
        int len = static_cast<int>(rng() % 33);
        std::string line;
        for (int k = 0; k < len; ++k) {
          // Mostly the cells that have rules, so that they meet each other.
          line += rng() % 3 ? common[rng() % (sizeof common - 1)] : static_cast<char>(0x20 + rng() % 64);
        }
        conv2kana(cells(line.c_str()), test_conv_options(), kana_state, conv);
        std::string got = out_text();
        ASSERT_EQ(got.size(), line.size() * 2) << show(got) << " from \"" << line << "\"";
        if (daku) continue;
        for (size_t k = 0; k < line.size(); ++k) {
          bool unknown = conv.flg_buf[k] & FLG_UNKNOWN;
          ASSERT_TRUE(!unknown || static_cast<uint8_t>(got[2 * k]) == 0xF0) << line << " cell " << k;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavo::testing
