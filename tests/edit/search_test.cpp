#include "edit/search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/settings.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using Search = World;
using Lines = std::vector<std::string>;

const uint8_t* cells(const char* s) { return reinterpret_cast<const uint8_t*>(s); }
std::string str(const uint8_t* s) { return reinterpret_cast<const char*>(s); }

LINE_* line_at(int n) {
  LINE_* p = tavo::doc.root;
  for (int i = 1; i < n; ++i) p = p->nxt_p;
  return p;
}

// A search result as "line:cell", or "-" for none.
std::string fwd(int line, int from, const char* s) {
  TextPos hit;
  if (!find_forward(tavo::doc, line_at(line), line, from, cells(s), hit)) return "-";
  EXPECT_EQ(hit.ep, line_at(hit.line));
  return std::to_string(hit.line) + ":" + std::to_string(hit.dx);
}
std::string back(int line, int limit, const char* s) {
  TextPos hit;
  if (!find_backward(tavo::doc, line_at(line), line, limit, cells(s), hit)) return "-";
  EXPECT_EQ(hit.ep, line_at(hit.line));
  return std::to_string(hit.line) + ":" + std::to_string(hit.dx);
}
std::string structure(int line, int dx, int sts) {
  TextPos hit;
  if (!find_structure(tavo::doc, {line_at(line), line, dx}, sts, hit)) return "-";
  return std::to_string(hit.line) + ":" + std::to_string(hit.dx);
}

TEST_F(Search, ForwardsFromAByteOfALineAndNeverBackToTheStart) {
  doc({"", "AB CD AB", "XY", "AB"});
  EXPECT_EQ(fwd(2, 0, "AB"), "2:1");
  EXPECT_EQ(fwd(2, 1, "AB"), "2:7");
  EXPECT_EQ(fwd(2, 7, "AB"), "4:1");
  EXPECT_EQ(fwd(4, 1, "AB"), "-");
  EXPECT_EQ(fwd(2, 30, "XY"), "3:1") << "from past the written part";
  EXPECT_EQ(fwd(2, 0, "B CD A"), "2:2") << "blanks are cells like others";
  EXPECT_EQ(fwd(2, 0, "BX"), "-") << "no occurrence runs on into the next line";
}

TEST_F(Search, TheBlankOfAnEmptyLineIsNoCell) {
  doc({"", "", "A B"});
  EXPECT_EQ(fwd(1, 0, " "), "3:2");
  EXPECT_EQ(back(3, 2, " "), "-");
}

TEST_F(Search, BackwardsTheNearestOccurrenceBeforeTheCursor) {
  doc({"", "AB AB AB", "ZZ", "ABAB"});
  EXPECT_EQ(back(4, 4, "AB"), "4:3");
  EXPECT_EQ(back(4, 3, "AB"), "4:1");
  EXPECT_EQ(back(4, 1, "AB"), "2:7") << "the last one of the nearest earlier line";
  EXPECT_EQ(back(2, 7, "AB"), "2:4") << "one that begins at the cursor is passed over";
  EXPECT_EQ(back(2, 1, "AB"), "-");
}

TEST_F(Search, AOneCellStringInTheLastCellIsFoundBothWays) {
  doc({"", "ABCDEFGHIJ", "K"}, 10);
  EXPECT_EQ(fwd(2, 0, "J"), "2:10");
  EXPECT_EQ(back(3, 1, "J"), "2:10");
  EXPECT_EQ(back(3, 1, "IJ"), "2:9");
}

TEST_F(Search, TheHistoryKeepsTwentyStringsMostRecentFirst) {
  SearchState s;
  find_buf_set(s, cells(""));
  EXPECT_EQ(s.find_max, 1) << "an empty string is not kept";
  std::string last;
  for (char c = 'A'; c < 'A' + 25; ++c) {
    last = std::string(2, c);
    find_buf_set(s, cells(last.c_str()));
  }
  EXPECT_EQ(s.find_max, 20);
  EXPECT_EQ(str(s.find_buf[1]), "YY");
  EXPECT_EQ(str(s.find_buf[20]), "FF") << "the five oldest are gone";
  find_buf_set(s, cells("MM"));
  EXPECT_EQ(s.find_max, 20);
  EXPECT_EQ(str(s.find_buf[1]), "MM");
  EXPECT_EQ(str(s.find_buf[2]), "YY");
  EXPECT_EQ(str(s.find_buf[13]), "NN") << "the ones above it moved down one";
  EXPECT_EQ(str(s.find_buf[14]), "LL") << "the ones below it stay";
}

TEST_F(Search, ALongStringIsKeptInTheHistoryByItsFirst33Cells) {
  SearchState s;
  std::string word(65, 'A');
  word[40] = 'B';
  find_buf_set(s, cells(word.c_str()));
  EXPECT_EQ(str(s.find_buf[1]), std::string(33, 'A'));
  EXPECT_EQ(s.find_buf[1][33], 0);
  find_buf_set(s, cells(word.c_str()));
  EXPECT_EQ(s.find_max, 2) << "the same word again is the same entry";

  uint8_t small[4];
  EXPECT_EQ(copy_cells(small, sizeof small, cells("ABCDEF")), 3);
  EXPECT_EQ(str(small), "ABC");
}

TEST_F(Search, TheKindsOfLine) {
  struct Case {
    std::string text;
    bool empty, sentence, title;
  };
  const Case cases[] = {
      {"", true, false, false},       {"   ", true, false, false},    {"  A", false, true, false},
      {"   A", false, false, true},   {"     AB", false, false, true}, {" A", false, false, false},
      {"A  B", false, false, false},  {"  A   B", false, true, false},
  };
  for (const Case& c : cases) {
    doc({"", c.text, "  A"});
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(line_of_kind(tavo::doc, line_at(2), 2, empty_line), c.empty);
    EXPECT_EQ(line_of_kind(tavo::doc, line_at(2), 2, sentence_start), c.sentence);
    EXPECT_EQ(line_of_kind(tavo::doc, line_at(2), 2, title_line), c.title);
  }
  doc({"   A", "  B", ""}, 32, 2);  // lines 1 and 3 begin pages
  for (int kind : {empty_line, sentence_start, title_line}) {
    EXPECT_FALSE(line_of_kind(tavo::doc, line_at(1), 1, kind)) << "a page line, kind " << kind;
    EXPECT_FALSE(line_of_kind(tavo::doc, line_at(3), 3, kind)) << "a page line, kind " << kind;
  }
  doc({"", "A"});
  EXPECT_FALSE(line_of_kind(tavo::doc, tavo::doc.end_pt, 3, empty_line)) << "the document's empty last line";
}

TEST_F(Search, StructuralSearchStepsOffTheLineItStartsIn) {
  doc({"", "   TITLE", "  SENT", "TEXT", "   T2", "", "X"});
  EXPECT_EQ(structure(2, 5, title_line), "5:4") << "from inside a title, the next one";
  EXPECT_EQ(structure(2, 4, title_line), "5:4") << "from its first cell too";
  EXPECT_EQ(structure(2, 1, title_line), "2:4") << "from before its text, this one";
  EXPECT_EQ(structure(5, 4, -title_line), "2:4");
  EXPECT_EQ(structure(5, 6, -title_line), "5:4") << "backwards from inside, its start";
  EXPECT_EQ(structure(5, 1, title_line), "5:4");
  EXPECT_EQ(structure(1, 1, sentence_start), "3:3");
  EXPECT_EQ(structure(7, 1, -sentence_start), "3:3");
  EXPECT_EQ(structure(4, 1, empty_line), "6:1");
  EXPECT_EQ(structure(6, 1, empty_line), "-") << "from an empty line, the next one; the last line does not count";
  EXPECT_EQ(structure(6, 1, -empty_line), "-") << "line 1 is a page line";
  EXPECT_EQ(structure(5, 9, title_line), "-");
}

TEST_F(Search, TheScreenFollowsFromTheRowTheSearchStartedOn) {
  Lines text(60, "A");
  doc(text);
  go(5, 1);
  tavo::doc.dy = 5;  // lines 1-21 on the screen
  tavo::doc.scrn_top = line_at(1);
  follow_to(tavo::doc, {line_at(30), 30, 2}, 5);
  EXPECT_EQ(tavo::doc.dy, 5) << "the row stays, the screen scrolls";
  EXPECT_EQ(tavo::doc.scrn_top, line_at(26));
  EXPECT_EQ(tavo::doc.ep, line_at(30));
  EXPECT_EQ(tavo::doc.dx, 2);

  go(1, 1);
  follow_to(tavo::doc, {line_at(30), 30, 1}, 10);
  EXPECT_EQ(tavo::doc.dy, 10) << "down to the starting row, then scrolling";
  EXPECT_EQ(tavo::doc.scrn_top, line_at(21));

  follow_to(tavo::doc, {line_at(3), 3, 1}, 10);
  EXPECT_EQ(tavo::doc.scrn_top, line_at(1)) << "up, the screen scrolls to the first line";
  EXPECT_EQ(tavo::doc.dy, 3) << "then the row moves";
  EXPECT_EQ(tavo::doc.now_line, 3);
}

// The document's lines without their trailing blanks.
Lines text() {
  Lines out = document_lines();
  for (std::string& l : out)
    while (!l.empty() && l.back() == ' ') l.pop_back();
  return out;
}

// Replaces the occurrence of `what` in line 2 by `by`; the line and the
// cell the next search starts at.
struct Replaced {
  Lines lines;
  int next_line, next_dx;
};
Replaced replace(const char* what, const char* by) {
  std::string l2 = document_line(2);
  size_t at = l2.find(what);
  EXPECT_NE(at, std::string::npos);
  tavo::doc.ep = line_at(2);
  tavo::doc.now_line = 2;
  tavo::doc.dx = static_cast<int>(at) + 1;
  TextPos next;
  EXPECT_EQ(replace_at_cursor(static_cast<int>(std::strlen(what)), cells(by), next), 1);
  EXPECT_EQ(next.ep, tavo::doc.ep);
  EXPECT_EQ(next.dx, tavo::doc.dx) << "the cursor is after the replacement";
  return {text(), next.line, next.dx};
}

TEST_F(Search, AReplacementTakesTheWholeOccurrenceAndReflows) {
  doc({"", "XABCX"});
  Replaced r = replace("ABC", "Q");
  EXPECT_EQ(r.lines[1], "XQX");
  EXPECT_EQ(r.next_dx, 3);
  doc({"", "XQX"});
  r = replace("Q", "ABC");
  EXPECT_EQ(r.lines[1], "XABCX");
  EXPECT_EQ(r.next_dx, 5);
  for (int mode : {1, 0}) {  // the typing mode does not matter
    cfg.ins_flg = mode;
    doc({"", "AB CD EF G", "HI"}, 10);
    r = replace("CD", "CCDDD");
    EXPECT_EQ(r.lines, (Lines{"", "AB CCDDD", "EF G HI", ""})) << "mode " << mode;
    EXPECT_EQ(r.next_line, 2);
    EXPECT_EQ(r.next_dx, 9);
  }
  cfg.ins_flg = 1;
  doc({"", "AB CCDDD", "EF G HI"}, 10);
  r = replace("CCDDD", "Q");
  EXPECT_EQ(r.lines, (Lines{"", "AB Q EF G", "HI", ""})) << "a shorter line takes up words";
  doc({"", "AB CD", "EF G HI"}, 10);
  r = replace("CD", "X X X X X");
  EXPECT_EQ(r.lines, (Lines{"", "AB X X X X", "X EF G HI", ""})) << "the blank at the line end is the break";
  EXPECT_EQ(r.next_line, 3);
  EXPECT_EQ(r.next_dx, 2);
  doc({"", "AB CD", "  EF"}, 10);
  r = replace("CD", "X X X X X");
  EXPECT_EQ(r.lines, (Lines{"", "AB X X X X", "X", "  EF", ""})) << "a paragraph after it stays one";
  doc({"", "AB CDEF", "GH"}, 10);
  r = replace("CD", "X X X X X");
  EXPECT_EQ(r.lines, (Lines{"", "AB X X X", "X XEF GH", ""})) << "what followed in the line stays joined";
  EXPECT_EQ(tavo::doc.update, 1);
}

TEST_F(Search, AnEmptyReplacementLeavesTheNextSearchOnThePlace) {
  doc({"", "ABXYAB"});
  Replaced r = replace("XY", "");
  EXPECT_EQ(r.lines[1], "ABAB");
  EXPECT_EQ(r.next_line, 2);
  EXPECT_EQ(r.next_dx, 3);
  doc({"A", "XYAB"});
  r = replace("XY", "");
  EXPECT_EQ(r.lines[1], "AB");
  EXPECT_EQ(r.next_line, 2) << "at cell 1 it stays in the line, not on the one before";
  EXPECT_EQ(r.next_dx, 1);
  doc({"", "XY", "A"});
  r = replace("XY", "");
  EXPECT_EQ(r.lines, (Lines{"", "A", ""})) << "word wrap takes up the next line, as after a deletion";
}

TEST_F(Search, ALongerReplacementWithoutRoomIsNotBegun) {
  doc({"", "AB CD EF G", "HI"}, 10);
  pool.max_line = tavo::doc.m_line + undo.u_line + 6;  // five cells added need seven lines
  press('x');  // the overflow report waits for a key
  tavo::doc.ep = line_at(2);
  tavo::doc.now_line = 2;
  tavo::doc.dx = 4;
  TextPos next;
  EXPECT_EQ(replace_at_cursor(2, cells("CCDDDDD"), next), 0);
  EXPECT_EQ(pool.mem_full, 1);
  EXPECT_EQ(document_line(2), "AB CD EF G") << "nothing changed";
  EXPECT_EQ(next.dx, 4);
  pool.mem_full = 0;
  EXPECT_EQ(replace_at_cursor(2, cells("Q"), next), 1) << "a shorter one needs no line";
}

}  // namespace
}  // namespace tavo::test
