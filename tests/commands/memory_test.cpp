#include "commands/memory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/editing.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "keyboard/key_codes.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using Memory = World;
using Lines = std::vector<std::string>;

TEST_F(Memory, CellsComeBackInTheirOrder) {
  doc({"", "ABCDEF"});
  go(2, 7);
  char_bs();
  char_bs();
  char_bs();
  ASSERT_EQ(line(2), "ABC");
  for (int i = 0; i < 3; ++i) undo_char();
  EXPECT_EQ(line(2), "ABCDEF");
  EXPECT_EQ(tavo::doc.dx, 7) << "after the last of them";
  go(2, 2);
  char_del();
  char_del();
  char_del();
  ASSERT_EQ(line(2), "AEF");
  for (int i = 0; i < 3; ++i) undo_char();
  EXPECT_EQ(line(2), "ABCDEF");
  EXPECT_EQ(tavo::doc.dx, 2) << "on the first of them";
  EXPECT_EQ(undo.u_char_pos, 0);
}

TEST_F(Memory, RememberingALineWhenThePoolIsFull) {
  doc({"", "ABC", "DEF"});
  go(2, 1);
  pool.max_line = tavo::doc.m_line + undo.u_line;
  press('x');  // the overflow message waits for a key
  push_line();
  EXPECT_EQ(undo.u_line, 0);
  EXPECT_EQ(tavo::doc.now_line, 2) << "the cursor stays, as nothing was kept";
}

TEST_F(Memory, NoRecallWhereNothingCanBeEntered) {
  for (int* refusal : {&cfg.no_edit, &pool.mem_full}) {
    doc({"", "ABC"});
    go(2, 1);
    char_del();
    tavo::doc.update = 0;
    *refusal = 1;
    undo_char();
    EXPECT_EQ(line(2), "BC");
    EXPECT_EQ(undo.u_char_pos, 1) << "the cell stays remembered";
    EXPECT_EQ(tavo::doc.update, 0);
    *refusal = 0;
    undo_char();
    EXPECT_EQ(line(2), "ABC");
  }
}

TEST_F(Memory, ACellDeletedAtTheCursorComesBackUnderIt) {
  // Whatever happened before, a cell deleted at the cursor is recalled with
  // the cursor on it, not after it. (No word wrap: the lines stay apart.)
  cfg.w_l_flg = 0;
  auto delete_and_recall = [&] {
    go(3, 2);
    char_del();
    ASSERT_EQ(line(3), "CE");
    undo_char();
    EXPECT_EQ(line(3), "CDE");
    EXPECT_EQ(tavo::doc.dx, 2);
  };
  doc({"", "AB", "", "CDE"});
  go(3, 2);
  char_bs();  // the empty line goes: no cell is remembered
  ASSERT_EQ(line(3), "CDE");
  delete_and_recall();
  doc({"", "AB", "CDE"});
  go(2, 3);
  char_bs();
  char_bs();
  press('y');
  undo_char_clear();
  ASSERT_EQ(undo.u_char_pos, 0);
  delete_and_recall();
  doc({"", "AB", "CDE"});
  undo.u_char_sts = 0;
  go(2, 3);
  left_del();
  undo.u_char_sts = 1;
  delete_and_recall();
}

TEST_F(Memory, MarkJumpTwiceReturns) {
  Lines t(40, "A");
  doc(t);
  go(5, 3);
  mark_point();
  go(30, 7);
  mark_jump();
  EXPECT_EQ(tavo::doc.now_line, 5);
  EXPECT_EQ(tavo::doc.dx, 3);
  mark_jump();
  EXPECT_EQ(tavo::doc.now_line, 30);
  EXPECT_EQ(tavo::doc.dx, 7);
}

TEST_F(Memory, RecallAfterLineDeleteAndCopy) {
  doc({"", "A", "B", "C"});
  go(3, 1);
  line_del();
  EXPECT_EQ(line(3), "C");
  undo_line();
  EXPECT_EQ(lines(), (Lines{" ", "A", "B", "C", " "}));
  EXPECT_EQ(tavo::doc.now_line, 3);
  undo_line();  // nothing left: refused
  EXPECT_EQ(tavo::doc.m_line, 5);
  copy_line();
  EXPECT_EQ(lines(), (Lines{" ", "A", "B", "B", "C", " "}));
  EXPECT_EQ(tavo::doc.now_line, 3) << "the cursor stays";
  push_line();
  EXPECT_EQ(undo.u_line, 1);
  EXPECT_EQ(tavo::doc.now_line, 4);
}

TEST_F(Memory, ARecordingKeepsItsFirst128Events) {
  doc({"", "A"});
  for (int moves : {127, 128, 130}) {
    key_macro_set();
    // What the edit loop records: the moves, then the key ending the recording.
    for (int i = 0; i < moves; ++i) key_bord_macro(CUR_RIGHT, 0, 0);
    key_bord_macro(KEY_MACRO_DO, 0, 0);
    key_macro_do();
    EXPECT_EQ(macro.k_m_cnt, std::min(moves, MACRO_KEYS)) << moves;
    EXPECT_EQ(macro.m_key_buf[macro.k_m_cnt - 1].ch, static_cast<unsigned>(CUR_RIGHT)) << moves;
  }
}

TEST_F(Memory, AReplayStopsWhenEditingEnds) {
  doc({"", "B"});
  go(2, 1);
  // The ESC menu, where the user ends editing, then a typed cell.
  macro.m_key_buf[0] = KEY_BUF{0, 0, ESC_MENU};
  macro.m_key_buf[1] = KEY_BUF{1, 0, 'A'};
  macro.k_m_cnt = 2;
  m.tap('q', 0, m.now_us() + 500'000);  // after the replay's first key poll
  m.tap('y');
  key_macro_do();
  EXPECT_EQ(run.exit_flg, 1);
  EXPECT_EQ(line(2), "B") << "nothing is replayed after the end of editing";
  EXPECT_EQ(tavo::doc.update, 0);
}

TEST(MemorySession, AMacroReplaysWithoutItsOwnKey) {
  TempDir dir;
  dir.write("D.TVO", tvo_file({"  #A", ""}));
  Editor e;
  e.start({dir.file("D.TVO")});
  e.ch('^');
  e.cells("AB");
  e.key(Key::Right);
  e.ch('\\');  // the end of the recording
  e.settle();
  EXPECT_EQ(e.line(2), "AB");
  e.ch('\\');  // replay
  e.settle();
  EXPECT_EQ(e.line(2), "AB AB") << "A, B and the move right, once";
  // '^' twice cancels a recording and keeps the macro.
  e.ch('^');
  e.cells("C");
  e.ch('^');
  e.ch('\\');
  e.settle();
  EXPECT_EQ(e.line(2), "AB AB CAB") << "C typed, then the kept macro";
}

}  // namespace
}  // namespace tavo::test
