#include "edit/page_lines.h"

#include <gtest/gtest.h>

#include "commands/editing.h"
#include "commands/memory.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using PageLines = World;
using Lines = std::vector<std::string>;

// Page 1 holds "" and A1-A4, page 2 starts with its page line "#B".
Lines two_pages() { return {"", "A1", "A2", "A3", "A4", "  #B", "B1", "B2"}; }

TEST_F(PageLines, InsertingKeepsThePageLineInPlace) {
  doc(two_pages(), 10, 5);
  go(3, 1);
  line_ins();
  EXPECT_EQ(lines(), (Lines{" ", "A1", " ", "A2", "A3", "  #B", "A4", "B1", "B2", " "}));
}

// Typing onto a protected page line would push its number out of the
// line: it is refused with the message; unprotected, the line takes it.
TEST_F(PageLines, NothingIsTypedOntoAProtectedPageLine) {
  doc({"", "A1", "A2", "A3", "A4", "    #B", "B1"}, 6, 5);
  go(6, 1);
  set_char('G');
  EXPECT_EQ(line(6), "    #B");
  EXPECT_EQ(vram_text(23), "頁行には入力できません");
  EXPECT_EQ(tavo::doc.update, 0);
  cfg.p_gyou_flg = 0;
  set_char('G');
  EXPECT_EQ(line(6).substr(0, 1), "G");
  for (const std::string& l : lines()) EXPECT_LE(l.size(), 6u) << "no line holds more than its width";
}

TEST_F(PageLines, RemovingPullsTextAcrossThePageLine) {
  doc(two_pages(), 10, 5);
  go(3, 1);
  line_del();
  EXPECT_EQ(lines(), (Lines{" ", "A1", "A3", "A4", "B1", "  #B", "B2", " "}));
  EXPECT_EQ(undo.u_line, 1);
}

TEST_F(PageLines, PageLinesStayWhenThePoolCannotPadTheEnd) {
  // Three pages of five lines and the empty line 15: one line more puts
  // the document's end on a page line, and the pool has no line to follow it.
  // (Every text line after line 2 begins a paragraph: word wrap pulls nothing.)
  Lines three = {"  #A", "AAA BBBBBB", " X", " Y", " Z", "  #B", " X", " Y", " Z", " W", "  #C", " X", " Y", " Z"};
  struct Case {
    const char* what;
    void (*edit)();
  } cases[] = {
      {"line_ins", [] { line_ins(); }},
      {"copy_line", [] { copy_line(); }},
      {"undo_line", [] {
         push_line();
         pool.max_line = tavo::doc.m_line + undo.u_line;
         undo_line();
       }},
      {"word wrap", [] {
         tavo::doc.dx = 11;
         set_char('B');
       }},
  };
  for (const Case& c : cases) {
    doc(three, 10, 5);
    go(2, 1);
    pool.max_line = tavo::doc.m_line + undo.u_line + 1;
    press('x');  // the overflow message waits for a key
    c.edit();
    EXPECT_EQ(tavo::doc.m_line, 16) << c.what;
    EXPECT_EQ(line(6), "  #B") << c.what;
    EXPECT_EQ(line(11), "  #C") << c.what;
    EXPECT_EQ(tavo::doc.update, 1) << c.what;
  }
}

TEST_F(PageLines, NumbersStopBeforeTheLastCell) {
  doc({"", "A"});
  ed.pge_pos = 29;
  ed.pge_no = 123;
  write_page_gyou(tavo::doc.root, 1);
  std::string l = line(1);
  EXPECT_EQ(l.size(), 32u);
  EXPECT_EQ(l.substr(28), " #AB") << "the sign at cell 30: only the digits 1 and 2 fit";
}

TEST_F(PageLines, NumberAndRemovalOnEveryPage) {
  doc({"", "A", "B", "C", "D", "", "E"}, 10, 5);
  ed.pge_pos = 7;
  ed.pge_no = 9;
  write_page_gyou(tavo::doc.root, 1);
  write_page_gyou(tavo::doc.root->nxt_p->nxt_p->nxt_p->nxt_p->nxt_p, 1);
  EXPECT_EQ(line(1), "       #I");
  EXPECT_EQ(line(6), "       #AJ");
  ed.pge_pos = 3;
  write_page_gyou(tavo::doc.root, 0);
  EXPECT_EQ(line(1), "   ");
}

TEST_F(PageLines, TheQuestionReadsTheNumberAfterTheSign) {
  doc({"      #BC", "A"}, 10, 5);
  go(1, 1);
  press('y');
  EXPECT_EQ(input_page_sts(1), 1);
  EXPECT_EQ(ed.pge_pos, 6);
  EXPECT_EQ(ed.pge_no, 23);
  EXPECT_EQ(ed.pge_bgn, 1);
  go(2, 1);
  EXPECT_EQ(input_page_sts(1), 0) << "only on a page line";
}

TEST_F(PageLines, TheNumberEndsAtTheFirstCellThatIsNoDigit) {
  struct Case {
    const char* page_line;
    int number;
  } cases[] = {
      {"  #BC", 23},
      {"  #B4", 2},            // a full stop after the digits
      {"  #", 0},
      {"  #AJ@", 100},         // J and @ both read as 0
      {"  #AAAAAAAAAAAAA", 111111111},  // nine digits at most
  };
  for (const Case& c : cases) {
    doc({c.page_line, "A"}, 20, 5);
    go(1, 1);
    press('n');
    input_page_sts(1);
    EXPECT_EQ(ed.pge_no, c.number) << c.page_line;
  }
}

TEST_F(PageLines, ConvertingTheLinesPerPage) {
  Lines text;
  for (int p = 0; p < 3; ++p) {
    text.push_back("");
    for (int i = 1; i < 22; ++i) text.push_back(std::string(1, static_cast<char>('A' + p)) + std::to_string(i));
  }
  doc(text);
  press('x');
  conv_page_row(25);
  Lines now = lines();
  EXPECT_EQ(tavo::doc.page_row, 25);
  EXPECT_EQ(now[0], " ");
  EXPECT_EQ(now[25], " ");
  EXPECT_EQ(now[50], " ");
  Lines body;
  for (const auto& l : now)
    if (l != " ") body.push_back(l);
  Lines want;
  for (const auto& l : text)
    if (!l.empty()) want.push_back(l);
  EXPECT_EQ(body, want) << "the text keeps its order";
  EXPECT_EQ(tavo::doc.lin_update, 1);
}

}  // namespace
}  // namespace tavo::test
