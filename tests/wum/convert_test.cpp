// A whole text into the lines of a document: decoding, layout on the page,
// page lines, titles, the marks of unreadable characters; and the
// analyser's errors.
#include <gtest/gtest.h>

#include "braille/kana.h"
#include "docfile/paths.h"
#include "edit/data_check.h"
#include "files/files_fixture.h"
#include "support/world.h"
#include "wum/wum_fixture.h"

namespace tavo::test {
namespace {

TEST(WumText, DecodesUtf8AndCp932WithTheirLineEnds) {
  std::vector<std::string> lines;
  ASSERT_TRUE(decode_text("\xEF\xBB\xBF" + u8(u8"一行\r\n二行\n三\r") + "\x1A", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{u8(u8"一行"), u8(u8"二行"), u8(u8"三")}));
  // The same text in CP932 (the literal is CP932 in the program).
  ASSERT_TRUE(decode_text(std::string("猫です\r\n"), lines));
  EXPECT_EQ(lines, std::vector<std::string>{u8(u8"猫です")});
  ASSERT_TRUE(decode_text("a\x80\xFF", lines));
  EXPECT_EQ(lines[0], "a\xEF\xBF\xBD\xEF\xBF\xBD") << "bytes of neither stay as marked characters";
  EXPECT_FALSE(decode_text(std::string("ab\0cd", 5), lines)) << "a file with NUL bytes is no text";
}

TEST(WumText, TitlesAreShortLinesOfTheirOwn) {
  std::vector<std::string> text = {u8(u8"第一章"), "", u8(u8"本文です。"), u8(u8"続きです。"), "", u8(u8"「会話」"), "",
                                   u8(u8"第二章"), "", u8(u8"また本文。それから、もう少し長い文がここに続きます。")};
  std::vector<bool> t = title_lines(text);
  EXPECT_EQ(t, (std::vector<bool>{true, false, false, false, false, false, false, true, false, false}));
  std::vector<std::string> verse = {u8(u8"山"), "", u8(u8"川"), "", u8(u8"空")};
  EXPECT_EQ(title_lines(verse), std::vector<bool>(5, false)) << "short lines throughout are verse, not titles";
}

Paragraph para(Paragraph::Kind k, const std::string& cells, std::vector<size_t> marks = {}) {
  Paragraph p;
  p.kind = k;
  p.cells = cells;
  p.marks = std::move(marks);
  return p;
}

TEST(WumLayout, WrapsWordsPagesAndMarks) {
  std::vector<std::pair<int, int>> marks;
  // 12 cells a line, 5 lines a page (the page line among them).
  std::vector<Paragraph> paras = {para(Paragraph::title, "AAA BBB"),
                                  para(Paragraph::body, "CCCC DD4  EE FFFFFFFFFFFFFFF G\"\"H", {30})};
  std::vector<std::string> lines = lay_out(paras, 12, 5, marks);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "          #A",  // the page line: its number at the right end
                       "    AAA BBB",   // a title from the fifth cell
                       "  CCCC DD4",    // a paragraph from the third; "EE" does not fit after the stop's two spaces
                       "EE",
                       "FFFFFFFFFFFF",  // a word longer than a line is cut
                       "          #B",
                       "FFF G\"\"H",
                   }));
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0], std::make_pair(7, 6)) << "the mark's line (page lines counted) and cell";
}

class WumDocument : public World {};

// What the data check says of converted lines: it stops on the marks and
// nowhere else.
TEST_F(WumDocument, TheDataCheckStopsOnTheMarksOnly) {
  ASSERT_NE(mecab(), nullptr);
  std::vector<std::string> text = {u8(u8"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。"),
                                   u8(u8"何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。"),
                                   u8(u8"𪚲の字と、猫の字。")};
  ConvertOptions o;
  Conversion c = convert_text(text, *mecab(), o);
  ASSERT_EQ(c.unread.size(), 1u);
  EXPECT_EQ(c.unread[0].ch, 0x2A6B2u);
  EXPECT_EQ(c.unread[0].src_line, 3);
  EXPECT_EQ(c.unread[0].src_col, 1);
  std::vector<std::string> body(c.lines.begin(), c.lines.end());
  doc(body, o.cols, o.rows);
  go(2, 1);
  kana_state_reset();
  int findings = 0;
  while (check_data_sub() == 0) {
    ++findings;
    EXPECT_EQ(tavo::doc.now_line, c.unread[0].doc_line);
    EXPECT_GE(tavo::doc.dx, c.unread[0].cell);
    EXPECT_LE(tavo::doc.dx, c.unread[0].cell + 1) << "a finding outside the mark";
    ASSERT_LT(findings, 5);
  }
  EXPECT_GE(findings, 1) << "the data check stops on the mark";
}

TEST(WumAnalyzer, SaysWhatIsMissing) {
  AnalyzerError e = AnalyzerError::none;
  EXPECT_EQ(Analyzer::open({"libno-such-mecab.so.9", AnalyzerPlaces{}.dictionary}, e), nullptr);
  EXPECT_EQ(e, AnalyzerError::no_library);
  EXPECT_EQ(Analyzer::open({AnalyzerPlaces{}.library, "/no/such/dictionary"}, e), nullptr);
  EXPECT_EQ(e, AnalyzerError::no_dictionary);
  if (file_exists("/var/lib/mecab/dic/juman-utf8/sys.dic")) {
    EXPECT_EQ(Analyzer::open({AnalyzerPlaces{}.library, "/var/lib/mecab/dic/juman-utf8"}, e), nullptr);
    EXPECT_EQ(e, AnalyzerError::not_ipadic) << "the rules read the IPA dictionary's parts of speech";
  }
}

}  // namespace
}  // namespace tavo::test
