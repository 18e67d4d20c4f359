#include "edit/word_wrap.h"

#include <gtest/gtest.h>

#include "commands/editing.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using Wrap = World;
using Lines = std::vector<std::string>;

TEST_F(Wrap, TheOverflowingWordMovesWithTheCursor) {
  doc({"", "AB CDEFGH"}, 10);
  go(2, 10);
  set_char('I');
  set_char('J');  // the 11th cell
  EXPECT_EQ(line(2), "AB ");
  EXPECT_EQ(line(3), "CDEFGHIJ");
  EXPECT_EQ(tavo::doc.now_line, 3);
  EXPECT_EQ(tavo::doc.dx, 9);
}

TEST_F(Wrap, AWordLongerThanTheLineBreaksHard) {
  doc({"", "ABCDEFGHIJ"}, 10);
  go(2, 11);
  set_char('K');
  EXPECT_EQ(line(2), "ABCDEFGHIJ");
  EXPECT_EQ(line(3), "K");
}

TEST_F(Wrap, DeletingPullsUpTheParagraphButNotTheNextOne) {
  doc({"", "AAAA BBBB", "CC DD EE", "FF", " GG HH"}, 10);
  go(2, 1);
  char_del();
  char_del();
  char_del();  // "A BBBB" leaves room for "CC"
  EXPECT_EQ(lines(), (Lines{" ", "A BBBB CC", "DD EE FF", " GG HH", " "}));
}

TEST_F(Wrap, AnEmptiedLastLineIsNotPulledUp) {
  // Deleting to the right on the empty last line leaves it holding nothing;
  // a re-flow above it must still end there and keep the line.
  doc({"", "AB CD", "EF"}, 10);
  go(4, 1);
  right_del();
  ASSERT_EQ(line(4), "");
  go(3, 1);
  char_del();
  EXPECT_EQ(lines(), (Lines{" ", "AB CD", "F", ""}));
  EXPECT_EQ(tavo::doc.m_line, 4);
  EXPECT_EQ(n_strlen(tavo::doc.end_pt->m_buf), 0) << "the document still ends on an empty line";
}

TEST_F(Wrap, TwoSpacesAfterAFullStopUnlessOneIsSet) {
  for (int one : {0, 1}) {
    doc({"", "AB4", "CD EF"}, 10);
    cfg.one_space = one;
    go(2, 1);
    word_lap_del();
    EXPECT_EQ(line(2), one ? "AB4 CD EF" : "AB4  CD EF") << one;
  }
  // The fit test counts both spaces: "AB4", two spaces and "CDEFGH" would be 11 cells.
  doc({"", "AB4", "CDEFGH"}, 10);
  cfg.one_space = 0;
  go(2, 1);
  word_lap_del();
  EXPECT_EQ(line(2), "AB4");
  cfg.one_space = 1;
  word_lap_del();
  EXPECT_EQ(line(2), "AB4 CDEFGH");
}

TEST_F(Wrap, TextWrappedAtThePageEndContinuesAfterThePageLine) {
  Lines text(5, "A");  // page_row 5: line 6 is the page line of page 2
  text[0] = "";
  text[4] = "BBB CCCCCC";
  text.push_back("  #B");
  text.push_back("DD");
  doc(text, 10, 5);
  go(5, 11);
  set_char('C');
  EXPECT_EQ(line(5), "BBB ");
  EXPECT_EQ(line(6), "  #B") << "the page line stays";
  EXPECT_EQ(line(7), "CCCCCCC DD");
  EXPECT_EQ(tavo::doc.now_line, 7);
}

TEST_F(Wrap, LineCutMovesTheRestToANewLine) {
  doc({"", "ABCDE"}, 10);
  go(2, 3);
  line_cut();
  EXPECT_EQ(lines(), (Lines{" ", "AB", "CDE", " "}));
  // Without word wrap nothing moves.
  doc({"", "ABCDE"}, 10);
  cfg.w_l_flg = 0;
  go(2, 3);
  line_cut();
  EXPECT_EQ(lines(), (Lines{" ", "ABCDE", " "}));
}

}  // namespace
}  // namespace tavo::test

namespace tavo::test {
namespace {

// A line of a file wider than the page breaks into the lines that typing
// its cells at the end of the document gives.
TEST_F(Wrap, ALongLineOfAFileBreaksAsTypingItWould) {
  const char* cases[] = {
      "AAAA BBBB CCCC DDDD EE",      // words that run past the end
      "ABCDEFGHIJKLMNOPQRSTUVWXY",   // a word longer than a line
      "AAAAAAAAAA BBB",              // a space right at the end of a full line
      "AAAAAAAAAA  BBB CC",          // two of them
      "  ABCDEFGHIJKL MN",           // an indented paragraph
      "AB CDEFGHIJ  K LMNOPQRSTUVWXYZ 1234 5",
  };
  for (const char* c : cases) {
    doc({"", ""}, 10);
    go(2, 1);
    for (const char* p = c; *p; ++p) set_char(static_cast<uint8_t>(*p));
    Lines typed = lines();
    typed.erase(typed.begin());  // the page line
    typed.pop_back();            // the empty last line
    for (auto& l : typed)
      while (!l.empty() && l.back() == ' ') l.pop_back();
    BrailleText t;
    t.cols = 10;
    t.rows = 22;
    t.lines = {"", c};
    EXPECT_EQ(wrap_long_lines(t, false), 1) << c;
    t.lines.erase(t.lines.begin());
    EXPECT_EQ(t.lines, typed) << c;
  }
}

// In a paged file the page lines stay in place and the text flows past
// them; a page added at the end gets an empty page line. In a file of one
// run of lines everything moves down.
TEST(WrapLongLines, PageLinesOfAPagedFileStayInPlace) {
  BrailleText t;
  t.cols = 10;
  t.rows = 4;
  t.lines = {"      #A", "AAAA BBBB CCCC", "x", "y", "      #B", "DDDD EEEE FFFF", "z"};
  BrailleText run = t;
  EXPECT_EQ(wrap_long_lines(t, true), 2);
  EXPECT_EQ(t.lines, (Lines{"      #A", "AAAA BBBB", "CCCC", "x", "      #B", "y", "DDDD EEEE", "FFFF", "", "z"}));
  EXPECT_EQ(wrap_long_lines(run, false), 2);
  EXPECT_EQ(run.lines, (Lines{"      #A", "AAAA BBBB", "CCCC", "x", "y", "      #B", "DDDD EEEE", "FFFF", "z"}));
  BrailleText fits = t;
  EXPECT_EQ(wrap_long_lines(fits, true), 0);
  EXPECT_EQ(fits, t);
}

}  // namespace
}  // namespace tavo::test
