#include "edit/char_entry.h"

#include <gtest/gtest.h>

#include "commands/editing.h"
#include "base/settings.h"
#include "store/line_store.h"
#include "store/undo.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class CharEntry : public World {
 protected:
  void type(const std::string& cells) {
    for (char c : cells) set_char(static_cast<uint8_t>(c));
  }
};

TEST_F(CharEntry, TypingPastTheTextFillsWithSpaces) {
  doc({"", "AB"});
  go(2, 5);
  type("C");
  EXPECT_EQ(line(2), "AB  C");
  EXPECT_EQ(tavo::doc.dx, 6);
  EXPECT_EQ(tavo::doc.update, 1);
}

TEST_F(CharEntry, InsertIntoAFullLine) {
  // Word wrap off: the last cell falls off.
  doc({"", "ABCDEFGHIJ"}, 10);
  cfg.w_l_flg = 0;
  go(2, 3);
  type("X");
  EXPECT_EQ(line(2), "ABXCDEFGHI");
  EXPECT_EQ(line(3), " ");
  // Word wrap on: the last word moves to a new line below.
  doc({"", "ABC DEFGHI"}, 10);
  cfg.w_l_flg = 1;
  go(2, 6);
  type("X");
  EXPECT_EQ(line(2), "ABC ");
  EXPECT_EQ(line(3), "DXEFGHI");
  EXPECT_EQ(tavo::doc.now_line, 3) << "the cursor went with the word";
  EXPECT_EQ(tavo::doc.dx, 3);
}

TEST_F(CharEntry, SpacePastAFullLineMovesOn) {
  doc({"", "ABCDEFGHIJ", "K"}, 10);
  go(2, 11);
  type(" ");
  EXPECT_EQ(line(2), "ABCDEFGHIJ");
  EXPECT_EQ(tavo::doc.now_line, 3);
  EXPECT_EQ(tavo::doc.dx, 1);
}

TEST_F(CharEntry, WithoutWordWrapACellPastTheEndGoesToTheNextLine) {
  // The cursor was left past the last cell while word wrap was on.
  doc({"", "ABCDEFGHIJ", "K"}, 10);
  go(2, 11);
  cfg.w_l_flg = 0;
  set_char('X');
  EXPECT_EQ(line(2), "ABCDEFGHIJ") << "never more cells than the line is wide";
  EXPECT_EQ(line(3), "XK");
  EXPECT_EQ(tavo::doc.now_line, 3);
  EXPECT_EQ(tavo::doc.dx, 2);
}

TEST_F(CharEntry, OverwritingTheOnlyCellWithASpace) {
  doc({"", "A"});
  cfg.ins_flg = 0;
  go(2, 1);
  type(" ");
  EXPECT_EQ(line(2), " ");
}

TEST_F(CharEntry, TheDocumentKeepsItsEmptyLastLine) {
  doc({"", "A"});
  go(3, 1);  // the empty last line
  type("B");
  EXPECT_EQ(lines(), (std::vector<std::string>{" ", "A", "B", " "}));
  // A line before the last line that stands on a page-line position: the
  // document does not end on that page line.
  std::vector<std::string> text(20, "A");
  text.insert(text.begin(), "");
  doc(text, 32, 22);  // lines 1-21 and the empty line 22
  go(22, 1);
  type("Z");          // line 23 is now the last line and a page line
  EXPECT_EQ(tavo::doc.m_line, 24);
  EXPECT_EQ(line(23), " ");
  EXPECT_EQ(line(24), " ");
}

TEST_F(CharEntry, FirstLastAndPageLinesStay) {
  doc({"", "A", "B"});
  int n = tavo::doc.m_line;
  go(1, 1);
  line_del1(0);
  go(4, 1);
  line_del1(0);
  EXPECT_EQ(tavo::doc.m_line, n);
  std::vector<std::string> text(30, "A");
  doc(text, 32, 22);
  go(23, 1);
  line_del1(0);
  EXPECT_EQ(tavo::doc.m_line, 31) << "a protected page line is not removed";
  EXPECT_EQ(m.bells.back(), 3);
  go(5, 1);
  line_del1(1);
  EXPECT_EQ(tavo::doc.m_line, 30);
  EXPECT_EQ(undo.u_line, 1);
}

}  // namespace
}  // namespace tavo::test
