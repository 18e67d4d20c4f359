#include "commands/editing.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "edit/char_entry.h"
#include "store/line_store.h"
#include "store/undo.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using Editing = World;
using Lines = std::vector<std::string>;

std::string remembered() {
  std::string s;
  for (int i = 0; i < undo.u_char_pos; ++i) s += static_cast<char>(undo.undo_buf[i].c);
  return s;
}

TEST_F(Editing, DeleteOnAnEmptyLineRemovesIt) {
  doc({"", "A", "", "B"});
  go(3, 1);
  char_del();
  EXPECT_EQ(lines(), (Lines{" ", "A", "B", " "}));
  EXPECT_EQ(undo.u_line, 0) << "not kept in line memory";
}

TEST_F(Editing, DeleteAfterTheTextMovesTheCursorBack) {
  doc({"", "AB"});
  go(2, 7);
  char_del();
  EXPECT_EQ(tavo::doc.dx, 3);
  EXPECT_EQ(line(2), "AB");
  EXPECT_EQ(remembered(), " ");
}

TEST_F(Editing, BackspaceAtColumnOne) {
  doc({"", "ABCDEFGHIJ", "K"}, 10);
  go(3, 1);
  char_bs();  // the full previous line loses its last cell
  EXPECT_EQ(tavo::doc.now_line, 2);
  EXPECT_EQ(tavo::doc.dx, 10);
  EXPECT_EQ(line(2).substr(0, 9), "ABCDEFGHI");
  EXPECT_EQ(remembered(), "J");
  // After a shorter line the cursor moves after its text, and the paragraph
  // closes up: the line joins the one above.
  doc({"", "AB", "K"}, 10);
  go(3, 1);
  char_bs();
  EXPECT_EQ(lines(), (Lines{" ", "AB K", " "}));
  EXPECT_EQ(tavo::doc.now_line, 2);
  EXPECT_EQ(tavo::doc.dx, 3);
  // An empty line goes on the way.
  doc({"", "AB", "", " C"}, 10);
  go(3, 1);
  char_bs();
  EXPECT_EQ(lines(), (Lines{" ", "AB", " C", " "}));
  EXPECT_EQ(tavo::doc.now_line, 2);
  EXPECT_EQ(tavo::doc.dx, 3);
}

TEST_F(Editing, WordDeleteTakesOneBlankWithIt) {
  doc({"", "AB CDE FG"});
  go(2, 5);
  word_del();
  EXPECT_EQ(line(2), "AB FG");
  EXPECT_EQ(tavo::doc.dx, 4);
  cfg.no_edit = 1;
  word_del();
  EXPECT_EQ(line(2), "AB FG");
}

TEST_F(Editing, RightAndLeftDelete) {
  doc({"", "ABC"});
  go(2, 1);
  right_del();
  EXPECT_EQ(line(2), "");
  EXPECT_EQ(remembered(), "ABC ");
  undo.u_char_pos = 0;
  doc({"", "ABCDE"});
  go(2, 3);
  left_del();
  EXPECT_EQ(line(2), "CDE");
  EXPECT_EQ(tavo::doc.dx, 1);
  EXPECT_EQ(undo.undo_buf[0].c, 'B');
  EXPECT_EQ(undo.undo_buf[0].flg, 1);
  doc({"", "AB", "C"});
  go(2, 10);  // unwritten filler under the cursor: the whole line goes
  left_del();
  EXPECT_EQ(lines(), (Lines{" ", "C", " "}));
  EXPECT_EQ(undo.u_line, 1);
}

TEST_F(Editing, DeletesStayInsideTheLineAfterAnOverwrite) {
  // Bytes after the line end need not be filler once cells were overwritten.
  doc({"", "AB   C"});
  cfg.ins_flg = 0;
  go(2, 6);
  set_char(' ');
  ASSERT_EQ(line(2), "AB");
  go(2, 1);
  right_del();
  EXPECT_EQ(remembered(), "AB ");
}

TEST_F(Editing, InsertLine) {
  doc({"", "A"});
  go(1, 1);
  line_ins();
  EXPECT_EQ(tavo::doc.m_line, 3) << "nothing on the first line";
  go(3, 1);
  line_ins();
  EXPECT_EQ(lines(), (Lines{" ", "A", " ", " "}));
  EXPECT_EQ(tavo::doc.now_line, 3);
  go(2, 5);
  line_ins();
  EXPECT_EQ(lines(), (Lines{" ", " ", "A", " ", " "}));
  EXPECT_EQ(tavo::doc.now_line, 2);
  EXPECT_EQ(tavo::doc.dx, 1);
}

TEST_F(Editing, ReturnAndLineDelete) {
  doc({"", "A"});
  go(3, 4);
  cr_cmd();  // on the empty last line: a new line
  EXPECT_EQ(tavo::doc.m_line, 4);
  EXPECT_EQ(tavo::doc.now_line, 4);
  EXPECT_EQ(tavo::doc.dx, 1);
  go(2, 1);
  line_del();
  EXPECT_EQ(undo.u_line, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(undo.u_top->m_buf)), "A");
  int before = tavo::doc.m_line;
  go(1, 1);
  line_del();  // the first line is never removed, and nothing is said about it
  EXPECT_EQ(tavo::doc.m_line, before);
}

}  // namespace
}  // namespace tavo::test
