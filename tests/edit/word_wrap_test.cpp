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
