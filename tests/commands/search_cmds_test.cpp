#include "commands/search_cmds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/settings.h"
#include "commands/navigation.h"
#include "edit/search.h"
#include "platform/cp932.h"
#include "screen/render.h"
#include "speech/speech_fixture.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using Lines = std::vector<std::string>;
using tavo::testing::utf8;

class SearchCommands : public World {
 protected:
  // The search string, as find_get or the prompt would leave it.
  static void set_search(const std::string& s) {
    std::memcpy(finds.fi_buf, s.c_str(), s.size() + 1);
  }
  static std::string search() { return reinterpret_cast<const char*>(finds.fi_buf); }
  // Strings in the history, the first the most recent.
  static void history(const std::vector<std::string>& recent_first) {
    for (auto it = recent_first.rbegin(); it != recent_first.rend(); ++it)
      find_buf_set(finds, reinterpret_cast<const uint8_t*>(it->c_str()));
  }
  static std::string comment_line() { return utf8_from_cp932(vram_text(cfg.y_row + 2)); }
  static std::string at() { return std::to_string(tavo::doc.now_line) + ":" + std::to_string(tavo::doc.dx); }
  // The lines without trailing blanks and without the empty last line.
  static Lines text() {
    Lines out = document_lines();
    for (std::string& l : out)
      while (!l.empty() && l.back() == ' ') l.pop_back();
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
  // What the speech device heard.
  std::vector<std::string> heard() { return tavo::testing::vsu_heard(m); }
  // Answers the replacement's questions: the search string and the
  // replacement taken from the history by the up key (0: typed empty),
  // then the mode.
  void answer(int search_ups, int replacement_ups, char mode) {
    for (int i = 0; i < search_ups; ++i) press(Key::Up);
    press(Key::Enter);
    for (int i = 0; i < replacement_ups; ++i) press(Key::Up);
    press(Key::Enter);
    press(mode);
  }
};

TEST_F(SearchCommands, FindingMovesOnlyFromTheCellAfterTheCursorAndNeverWraps) {
  doc({"", "AB AB", "CD", "AB"});
  set_search("AB");
  go(2, 1);
  find_next();
  EXPECT_EQ(at(), "2:4") << "one at the cursor cell is passed over";
  go(2, 3);
  find_next();
  EXPECT_EQ(at(), "2:4") << "one right after the cursor is found";
  find_next();
  EXPECT_EQ(at(), "4:1");
  find_next();
  EXPECT_EQ(at(), "4:1") << "not found: the cursor is put back";
  EXPECT_EQ(comment_line(), utf8(u8"文字列が見つかりません"));
  EXPECT_EQ(scr.guide_flg, 0);
  find_prev();
  EXPECT_EQ(at(), "2:4");
  find_prev();
  EXPECT_EQ(at(), "2:1");
  find_prev();
  EXPECT_EQ(at(), "2:1");
  EXPECT_EQ(comment_line(), utf8(u8"文字列が見つかりません"));
}

TEST_F(SearchCommands, FindingSpeaksTheWordAndTheScreenFollows) {
  Lines t(60, "X");
  t[44] = "Q ABC";
  doc(t);
  go(10, 1);
  tavo::doc.dy = 6;  // lines 5-25 on the screen
  tavo::doc.scrn_top = tavo::doc.ep;
  for (int i = 0; i < 5; ++i) tavo::doc.scrn_top = tavo::doc.scrn_top->prv_p;
  cfg.voice_flg = 3;
  heard();
  set_search("BC");
  find_next();
  EXPECT_EQ(at(), "45:4");
  EXPECT_EQ(tavo::doc.dy, 6) << "the row the search started on";
  EXPECT_EQ(heard().size(), 1u) << "the word at the cursor";
  EXPECT_EQ(scr.guide_flg, 1);
  set_search("Z");
  find_next();
  EXPECT_EQ(heard(), (std::vector<std::string>{"ﾓ'ｼﾞｶﾞ ﾐﾂｶﾘﾏｾ*ﾝ"}));
}

TEST_F(SearchCommands, WithoutAStringTheEmptyLinesAreFound) {
  doc({"", "A", "", "B", "", "C"});
  go(4, 1);
  find_next();
  EXPECT_EQ(at(), "5:1");
  go(4, 1);
  find_prev();
  EXPECT_EQ(at(), "3:1");
  find_prev();
  EXPECT_EQ(at(), "3:1") << "line 1 is a page line";
  EXPECT_EQ(comment_line(), utf8(u8"空行が見つかりません"));
}

TEST_F(SearchCommands, TitlesAndSentenceStartsAndTheirReports) {
  doc({"", "   TITLE ONE", "  SENTENCE", "TEXT", "   TITLE TWO", "  MORE"});
  cfg.voice_flg = 3;
  go(2, 6);
  title_nxt();
  EXPECT_EQ(at(), "5:4") << "from inside a title, the next one";
  title_prv();
  EXPECT_EQ(at(), "2:4");
  heard();
  title_prv();
  EXPECT_EQ(at(), "2:4");
  EXPECT_EQ(comment_line(), utf8(u8"タイトルが見つかりません"));
  EXPECT_EQ(heard(), (std::vector<std::string>{"ﾀｲﾄﾙｶﾞ ﾐﾂｶﾘﾏｾ*ﾝ"}));
  mes_nxt();
  EXPECT_EQ(at(), "3:3");
  mes_nxt();
  EXPECT_EQ(at(), "6:3");
  mes_nxt();
  EXPECT_EQ(at(), "6:3");
  EXPECT_EQ(comment_line(), utf8(u8"文頭が見つかりません"));
  mes_prv();
  EXPECT_EQ(at(), "3:3");
}

TEST_F(SearchCommands, TakingTheWordAtTheCursor) {
  doc({"", "AB CDEF GH"});
  set_search("ZZ");
  go(2, 5);
  find_get();
  EXPECT_EQ(search(), "DEF") << "from the cursor to the end of the word";
  EXPECT_EQ(reinterpret_cast<char*>(finds.find_buf[1]), std::string("DEF"));
  EXPECT_EQ(utf8_from_cp932(vram_text(cfg.y_row + 2).substr(0, 12)), utf8(u8"検索文字列："));
  cfg.voice_flg = 3;
  heard();
  go(2, 3);
  find_get();
  EXPECT_EQ(search(), "DEF") << "on a blank the string stays";
  EXPECT_EQ(heard(), (std::vector<std::string>{"ﾄﾘｺﾐ ﾃﾞｷﾏｾﾝ"}));
  go(2, 11);
  find_get();
  EXPECT_EQ(search(), "DEF") << "past the text too";

  std::string word(65, 'A');
  word[64] = 'B';
  doc({"", word}, 65);
  go(2, 1);
  find_get();
  EXPECT_EQ(search(), word) << "a whole line of 65 cells";
  EXPECT_EQ(reinterpret_cast<char*>(finds.find_buf[1]), std::string(33, 'A')) << "its first 33 cells in the history";
}

TEST_F(SearchCommands, TheHistoryIsRecalledAndACancelGivesTheStringBack) {
  std::string longer(50, 'L');
  set_search(longer);
  history({"CD", "EF"});
  press(Key::Up);
  press(Key::Up);
  press(Key::Escape);
  find_word();
  EXPECT_EQ(search(), longer) << "whole, though an entry holds 33 cells";
  EXPECT_EQ(scr.guide_flg, 1);
  press(Key::Up);
  press(Key::Up);
  press(Key::Enter);
  find_word();
  EXPECT_EQ(search(), "EF");
  EXPECT_EQ(reinterpret_cast<char*>(finds.find_buf[1]), std::string("EF")) << "to the head of the history";
  EXPECT_EQ(reinterpret_cast<char*>(finds.find_buf[2]), std::string("CD"));
  // Down from the first entry comes to the string as it was; up from the
  // oldest back to the first.
  press(Key::Up);
  press(Key::Down);
  press(Key::Enter);
  find_word();
  EXPECT_EQ(search(), "EF") << "entry 0 is the string as it was";
  press(Key::Down);  // from entry 0 round to the oldest, the empty one of a young history
  press(Key::Down);
  press(Key::Enter);
  find_word();
  EXPECT_EQ(search(), "CD");
  const int entries = finds.find_max;
  press(Key::Enter);
  find_word();
  EXPECT_EQ(search(), "") << "the prompt starts empty";
  EXPECT_EQ(finds.find_max, entries) << "an empty string is not kept";
}

TEST_F(SearchCommands, ReplacingAllCoversTheDocumentAndComesBack) {
  doc({"", " AB X AB", " Y AB", " AB"});  // paragraphs of a line each
  history({"AB", "Q"});
  go(3, 3);
  tavo::doc.dy = 3;
  tavo::doc.scrn_top = tavo::doc.root;
  answer(1, 2, 'y');
  repl_word();
  EXPECT_EQ(text(), (Lines{"", " Q X Q", " Y Q", " Q"}));
  EXPECT_EQ(at(), "3:3") << "back where the command was given";
  EXPECT_EQ(tavo::doc.dy, 3);
  EXPECT_EQ(comment_line(), utf8(u8"    4 個の文字列を置換しました"));
  EXPECT_EQ(tavo::doc.update, 1);
  EXPECT_EQ(scr.guide_flg, 0);
  EXPECT_EQ(scr.kana_guide, 1) << "the guide is back";
}

TEST_F(SearchCommands, ReplacingAskingAtEachOccurrence) {
  doc({"", "AB AB AB AB AB"});
  history({"AB", "Q"});
  go(2, 1);
  answer(1, 2, 'n');
  press('y');
  press('n');
  press(Key::Enter);
  press(Key::Tab);
  press(Key::Escape);
  repl_word();
  EXPECT_EQ(text(), (Lines{"", "Q AB Q AB AB"}));
  EXPECT_EQ(comment_line(), utf8(u8"    2 個の文字列を置換しました"));
}

TEST_F(SearchCommands, EscDuringReplacingAllStopsWithTheCountSoFar) {
  doc({"", "A A A A A"});
  history({"A", "B"});
  go(2, 1);
  answer(1, 2, 'y');
  press('x');  // keys typed meanwhile are dropped, ESC stops
  press('x');
  press(Key::Escape);
  repl_word();
  EXPECT_EQ(text(), (Lines{"", "B B A A A"}));
  EXPECT_EQ(comment_line(), utf8(u8"    2 個の文字列を置換しました"));
  EXPECT_FALSE(m.has_pending_keys());
}

TEST_F(SearchCommands, ReplacementsThatCouldGoOnForeverEnd) {
  struct Case {
    Lines doc;
    const char *what, *by;
    Lines after;
    const char* count;
  };
  const Case cases[] = {
      {{"", "A A A"}, "A", "AA", {"", "AA AA AA"}, "    3"},               // holds the string
      {{"", "ABAB", "XAABB"}, "AB", "", {"", " XAB"}, "    3"},           // empty: what closes up is found too
      {{"", "AB"}, "AB", "", {"", ""}, "    1"},                           // the line's only text
      {{"", "A  B", "", "C"}, " ", "", {"", "AB", "", "C"}, "    2"},       // the blank of an empty line is none
      {{"", "AA AA"}, "A", "A A", {"", "A AA A A", "AA A"}, "    4"},       // longer, with word wrap
  };
  for (const Case& c : cases) {
    doc(c.doc, 10);
    history({c.what, c.by});
    go(2, 1);
    answer(1, c.by[0] ? 2 : 0, 'y');
    repl_word();
    EXPECT_EQ(text(), c.after) << c.what << " by " << c.by;
    EXPECT_EQ(comment_line(), std::string(c.count) + utf8(u8" 個の文字列を置換しました")) << c.what << " by " << c.by;
  }
}

TEST_F(SearchCommands, OverwriteModeReplacesTheWholeOccurrenceToo) {
  cfg.ins_flg = 0;
  doc({"", "XABCX YAY"});
  history({"ABC", "Q"});
  answer(1, 2, 'y');
  repl_word();
  EXPECT_EQ(text(), (Lines{"", "XQX YAY"}));
  history({"A", "BCD"});
  answer(1, 2, 'y');
  repl_word();
  EXPECT_EQ(text(), (Lines{"", "XQX YBCDY"}));
  EXPECT_EQ(cfg.ins_flg, 0);
}

TEST_F(SearchCommands, APoolThatRunsOutStopsTheReplacement) {
  doc({"", "AB AB AB AB", "CD"}, 11);
  history({"AB", "ABABAB"});
  go(3, 1);
  // Room for the lines a replacement may need (one a cell it adds, and
  // two) runs out after two.
  pool.max_line = tavo::doc.m_line + undo.u_line + 8;
  answer(1, 2, 'y');
  // The overflow report waits for a key; typed before it, the replacement
  // would take it.
  KeyEvent later{Key::Char, KeyKind::Press, 0, 'x', 'x', 0};
  later.t_us = m.now_us() + 1'000'000;
  m.push(later);
  repl_word();
  EXPECT_EQ(pool.mem_full, 1);
  std::string joined;
  for (const std::string& l : text()) {
    EXPECT_LE(l.size(), 11u) << l;
    if (!l.empty()) joined += (joined.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(joined, "ABABAB ABABAB AB AB CD") << "replaced whole, or not at all";
  EXPECT_EQ(comment_line(), utf8(u8"    2 個の文字列を置換しました"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(tavo::doc.ep->m_buf) + tavo::doc.dx - 1), "AB ")
      << "the cursor stays on the occurrence it stopped at";
  EXPECT_EQ(m.bells.back(), 3);
  repl_word();
  EXPECT_EQ(comment_line(), utf8(u8"編集不可、置換できません。")) << "refused until a line is free";
}

TEST_F(SearchCommands, RefusalsAskNothing) {
  doc({"", "AB"});
  cfg.w_l_flg = 0;
  repl_word();
  EXPECT_EQ(comment_line(), utf8(u8"ワードラップ OFF では置換できません。"));
  cfg.w_l_flg = 1;
  cfg.disp_type = wum;
  cfg.no_edit = 1;
  repl_word();
  EXPECT_EQ(comment_line(), utf8(u8"編集不可、置換できません。"));
  EXPECT_EQ(scr.guide_flg, 0);
  set_search("AB");
  find_word();  // no field in the ink-only displays
  EXPECT_EQ(search(), "AB");
  EXPECT_EQ(scr.guide_flg, 1);
  go(2, 3);
  find_prev();
  EXPECT_EQ(at(), "2:3");
}

TEST_F(SearchCommands, TheSearchStringTypedAgain) {
  doc({"", "XY"});
  set_search("AB");
  go(2, 2);
  dup_word();
  EXPECT_EQ(text(), (Lines{"", "XABY"}));
  EXPECT_EQ(at(), "2:4");
  EXPECT_EQ(tavo::doc.update, 1);
  cfg.ins_flg = 0;
  go(2, 1);
  dup_word();
  EXPECT_EQ(text(), (Lines{"", "ABBY"})) << "in overwrite mode over the text";
  cfg.ins_flg = 1;
  press(Key::Enter);
  go(2, 5);
  ask_dup_word();
  EXPECT_EQ(text(), (Lines{"", "ABBYAB"})) << "the prompt starts from the search string";
  press(Key::Escape);
  ask_dup_word();
  EXPECT_EQ(text(), (Lines{"", "ABBYAB"}));
}

}  // namespace
}  // namespace tavo::test
