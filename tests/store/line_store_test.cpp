#include "edit/cursor.h"
#include "store/line_store.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "edit/page_lines.h"
#include "store/pool.h"
#include "store/undo.h"
#include "keyboard/kbd.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using LineStore = World;

TEST_F(LineStore, TextLengthIgnoresTrailingSpaces) {
  struct Case { const char* buf; int len; } cases[] = {{" ", 0}, {"", 0}, {"A  ", 1}, {" A", 2}, {"   ", 0}};
  for (auto c : cases) EXPECT_EQ(n_strlen(reinterpret_cast<const uint8_t*>(c.buf)), c.len) << c.buf;
}

TEST_F(LineStore, NewLineIsEmptyWithFillerAfterIt) {
  doc({});
  EXPECT_EQ(tavo::doc.m_line, 1);
  const uint8_t* b = tavo::doc.root->m_buf;
  EXPECT_EQ(b[0], ' ');
  EXPECT_EQ(b[1], 0);
  for (int i = 2; i <= tavo::doc.page_col; ++i) EXPECT_EQ(b[i], FILLER) << i;
}

TEST_F(LineStore, PageLinesByPosition) {
  tavo::doc.page_row = 22;
  for (int k : {1, 23, 45}) EXPECT_EQ(get_page_gyou(tavo::doc, k), 1) << k;
  for (int k : {2, 22, 24}) EXPECT_EQ(get_page_gyou(tavo::doc, k), 0) << k;
  tavo::doc.now_line = 23;
  EXPECT_EQ(get_now_page(tavo::doc), 2);
}

TEST_F(LineStore, JumpBeyondTheEndLandsBeforeTheLastLine) {
  std::vector<std::string> text(39, "A");
  doc(text);  // 39 lines and the empty 40th
  tavo::doc.dy = 5;
  set_jump_line(100);
  EXPECT_EQ(tavo::doc.now_line, 39);
  EXPECT_EQ(tavo::doc.dx, 1);
  tavo::doc.dy = 5;
  set_jump_line(10);
  EXPECT_EQ(tavo::doc.now_line, 10);
  EXPECT_EQ(tavo::doc.dy, 5) << "the line keeps its screen row";
}

// The number of a line, counted from the first.
int number_of(const LINE_* l) {
  int n = 1;
  for (const LINE_* p = tavo::doc.root; p && p != l; p = p->nxt_p) ++n;
  return n;
}

TEST_F(LineStore, AJumpToTheLastLineLandsBeforeItAlsoWhenItBeginsAPage) {
  doc(std::vector<std::string>(22, "A"));  // line 23, the empty last line, begins page 2
  cfg.p_gyou_flg = 0;
  for (int target : {23, 24, 100}) {
    set_jump_line(target);
    EXPECT_EQ(tavo::doc.now_line, 22) << target;
    EXPECT_EQ(number_of(tavo::doc.ep), tavo::doc.now_line) << target;
    EXPECT_EQ(number_of(tavo::doc.scrn_top), tavo::doc.now_line - tavo::doc.dy + 1) << target;
  }
}

TEST_F(LineStore, APageMoveCutShortAtTheEndKeepsTheLineAndItsNumberTogether) {
  struct Case { int text_lines, rows, target, dy, line; } cases[] = {
      {10, 10, 11, 1, 10},   // lands exactly on the empty last line
      {10, 10, 11, 4, 10},
      {10, 10, 15, 1, 10},   // beyond it
      {30, 10, 31, 1, 30},   // past the first screen: the row is kept
      {30, 10, 25, 3, 25},
      {10, 10, 0, 5, 1},
  };
  for (auto c : cases) {
    doc(std::vector<std::string>(c.text_lines, "A"), 32, c.rows);
    tavo::doc.now_line = c.target;
    tavo::doc.dy = c.dy;
    page_ajust(tavo::doc);
    EXPECT_EQ(tavo::doc.now_line, c.line) << c.target;
    EXPECT_EQ(number_of(tavo::doc.ep), tavo::doc.now_line) << c.target;
    EXPECT_NE(tavo::doc.ep, tavo::doc.end_pt) << c.target;
    EXPECT_GE(tavo::doc.dy, 1) << c.target;
    EXPECT_LE(tavo::doc.dy, cfg.y_row) << c.target;
    EXPECT_EQ(number_of(tavo::doc.scrn_top), tavo::doc.now_line - tavo::doc.dy + 1) << c.target;
  }
}

TEST_F(LineStore, PageMoveInAOneLineDocumentStaysOnLineOne) {
  doc({});
  ASSERT_EQ(tavo::doc.m_line, 1);
  tavo::doc.now_line = 30;
  page_ajust(tavo::doc);
  EXPECT_EQ(tavo::doc.now_line, 1);
  EXPECT_EQ(tavo::doc.ep, tavo::doc.root);
  EXPECT_GE(tavo::doc.dy, 1);
}

TEST_F(LineStore, DeletingTheLastLineMakesItsPredecessorTheEnd) {
  doc({"A", "B"});
  LINE_* b = tavo::doc.root->nxt_p;
  free_line(tavo::doc, tavo::doc.end_pt);
  EXPECT_EQ(tavo::doc.end_pt, b);
  EXPECT_EQ(b->nxt_p, nullptr);
  EXPECT_EQ(tavo::doc.m_line, 2);
}

TEST_F(LineStore, LineMemoryIsAStack) {
  doc({"A", "B", "C", "D"});
  copy_to_u_buf(tavo::doc, tavo::doc.root);                 // remember A
  move_to_u_buf(tavo::doc, tavo::doc.root->nxt_p);          // B
  move_to_u_buf(tavo::doc, tavo::doc.root->nxt_p);          // C
  EXPECT_EQ(undo.u_line, 3);
  EXPECT_EQ(tavo::doc.m_line, 3);
  cfg.p_gyou_flg = 0;
  go(2, 1);  // on D
  for (const char* want : {"C", "B", "A"}) {
    LINE_* r = move_from_u_buf(tavo::doc, tavo::doc.ep);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(r->m_buf)), want);
    EXPECT_EQ(r->nxt_p, tavo::doc.ep) << "recalled before the cursor line";
  }
  EXPECT_EQ(move_from_u_buf(tavo::doc, tavo::doc.ep), nullptr);
  EXPECT_EQ(lines(), (std::vector<std::string>{"A", "C", "B", "A", "D", " "}));
}

TEST_F(LineStore, RecallOnTheFirstLineBecomesTheFirstLineAndTheScreenTop) {
  doc({"A", "B"});
  cfg.p_gyou_flg = 0;
  copy_to_u_buf(tavo::doc, tavo::doc.root->nxt_p);
  LINE_* r = move_from_u_buf(tavo::doc, tavo::doc.root);
  EXPECT_EQ(tavo::doc.root, r);
  EXPECT_EQ(tavo::doc.scrn_top, r);
  EXPECT_EQ(r->prv_p, nullptr);
}

TEST_F(LineStore, RecallOntoAProtectedPageLineIsRefused) {
  doc({"", "A"});
  copy_to_u_buf(tavo::doc, tavo::doc.root->nxt_p);
  tavo::doc.now_line = 1;
  EXPECT_EQ(move_from_u_buf(tavo::doc, tavo::doc.root), nullptr);
  EXPECT_EQ(undo.u_line, 1);
}

TEST_F(LineStore, StoredLinesAreCutWhenTheWidthShrinks) {
  doc({"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", "XY"});
  copy_to_u_buf(tavo::doc, tavo::doc.root);
  copy_to_u_buf(tavo::doc, tavo::doc.root->nxt_p);
  clear_buff(tavo::doc, tavo::doc.root);
  tavo::doc.root = nullptr;
  tavo::doc.page_col = 28;
  calc_max_pge(tavo::doc.page_col);
  ASSERT_EQ(resize_undo_buf(32, tavo::doc.page_col), 1);
  EXPECT_EQ(undo.u_line, 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(undo.u_top->m_buf)), "XY");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(undo.u_top->prv_p->m_buf)), "ABCDEFGHIJKLMNOPQRSTUVWXYZAB");
  EXPECT_EQ(undo.u_top->prv_p->prv_p, nullptr);
  // Growing again copies only what the narrow buffers hold.
  tavo::doc.page_col = 40;
  calc_max_pge(tavo::doc.page_col);
  ASSERT_EQ(resize_undo_buf(28, tavo::doc.page_col), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(undo.u_top->prv_p->m_buf)), "ABCDEFGHIJKLMNOPQRSTUVWXYZAB");
  clear_u_buf();
  EXPECT_EQ(undo.u_line, 0);
}

TEST_F(LineStore, DeletedCellMemoryDropsTheOldestAfter256) {
  for (int i = 0; i < 257; ++i) {
    undo.undo_buf[undo.u_char_pos].flg = i == 256 ? 1 : 0;
    undo_char_set(0x20 + i % 64);
  }
  EXPECT_EQ(undo.u_char_pos, 256);
  EXPECT_EQ(undo.undo_buf[0].c, 0x21) << "the first cell went";
  EXPECT_EQ(undo.undo_buf[255].c, 0x20 + 256 % 64);
  EXPECT_EQ(undo.undo_buf[255].flg, 1) << "the newest entry keeps its left-side flag";
}

}  // namespace
}  // namespace tavo::test

namespace tavo::test {
namespace {

// A paste that fills the document is told once: what it still had queued
// is dropped instead of reporting the overflow again for every key.
TEST_F(LineStore, AFullDocumentReportsOnceAndDropsTheKeysTypedAhead) {
  for (int i = 0; i < 5; ++i) press(Key::Enter);
  m.bells.clear();
  while (get_new_line(tavo::doc)) {
  }
  EXPECT_EQ(m.bells, std::vector<int>{3});
  EXPECT_FALSE(kbd_hit()) << "the keys after the one that ended the report are gone";
  EXPECT_EQ(pool.mem_full, 1);
}

}  // namespace
}  // namespace tavo::test
