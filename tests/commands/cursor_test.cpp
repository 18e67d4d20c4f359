#include "edit/cursor.h"

#include <gtest/gtest.h>

#include "commands/navigation.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using Cursor = World;
using Lines = std::vector<std::string>;

TEST_F(Cursor, RightAtTheEndOfTheLastLine) {
  doc({"", "A"});
  go(3, 32);  // the last line
  cfg.w_l_flg = 0;
  cur_right();
  EXPECT_EQ(tavo::doc.dx, 32);
  cfg.w_l_flg = 1;
  cur_right();
  EXPECT_EQ(tavo::doc.dx, 33);
  cur_right();
  EXPECT_EQ(tavo::doc.dx, 33);
  EXPECT_EQ(tavo::doc.now_line, 3);
}

TEST_F(Cursor, LeftFromColumnOneStepsOverThePageLine) {
  doc({"", "A", "B", "C", "D", "", "E"}, 10, 5);
  go(7, 1);
  tavo::doc.dy = 3;
  cur_left();
  EXPECT_EQ(tavo::doc.now_line, 5) << "line 6 is the page line";
  EXPECT_EQ(tavo::doc.dx, 10);
}

TEST_F(Cursor, UpOnTheFirstRowScrollsTheView) {
  doc({"", "A", "B", "C"});
  go(3, 1);  // dy 1, the view starts at line 3
  cur_up();
  EXPECT_EQ(tavo::doc.now_line, 2);
  EXPECT_EQ(tavo::doc.dy, 1);
  EXPECT_EQ(tavo::doc.scrn_top, tavo::doc.ep);
}

TEST_F(Cursor, WordMoves) {
  doc({"", "AB CDEFGHIJ", "XY Z"}, 11);
  go(2, 5);
  word_right();  // the last word reaches the last cell: on to the next line
  EXPECT_EQ(tavo::doc.now_line, 3);
  EXPECT_EQ(tavo::doc.dx, 1);
  EXPECT_EQ(m.bells.back(), 1);
  go(2, 2);
  tavo::doc.root->m_buf[0] = 'Q';
  go(1, 2);
  word_left();
  EXPECT_EQ(tavo::doc.dx, 1);
  EXPECT_EQ(m.bells.back(), 2) << "double beep at the start of the document";
  go(3, 4);
  word_left();
  EXPECT_EQ(tavo::doc.dx, 1);
  doc({"", "   AB"});
  go(2, 3);
  word_left();
  EXPECT_EQ(tavo::doc.dx, 1) << "blanks to the left: column 1";
}

TEST_F(Cursor, PageKeysByPageOrScreen) {
  Lines text(60, "A");
  doc(text);
  cfg.page_updn_flg = 1;
  go(1, 1);
  page_up();
  EXPECT_EQ(tavo::doc.now_line, 23);
  cfg.page_updn_flg = 0;
  page_up();
  EXPECT_EQ(tavo::doc.now_line, 23 + 21);
  page_down();
  page_down();
  page_down();
  EXPECT_EQ(tavo::doc.now_line, 1);
  EXPECT_EQ(tavo::doc.ep, tavo::doc.root);
}

TEST_F(Cursor, RollUpOnTheLastLineMakesOneStep) {
  doc({"", "A"});
  go(3, 1);
  cfg.beep_msg = 1;
  roll_up();
  EXPECT_EQ(tavo::doc.now_line, 3);
  EXPECT_EQ(m.bells, (std::vector<int>{1, 2}));
}

TEST_F(Cursor, NavigationEnds) {
  doc({"", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE"});
  go(2, 1);
  line_end();
  EXPECT_EQ(tavo::doc.dx, 32);
  go(3, 1);
  line_end();
  EXPECT_EQ(tavo::doc.dx, 32);
  file_end();
  EXPECT_EQ(tavo::doc.now_line, 3) << "on the last line of text";
  page_togule();
  EXPECT_EQ(tavo::doc.now_line, 2);
  page_togule();
  EXPECT_EQ(tavo::doc.now_line, 3);
}

}  // namespace
}  // namespace tavo::test
