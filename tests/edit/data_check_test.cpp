#include "edit/data_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/cell_code.h"
#include "braille/kana.h"
#include "commands/check_data.h"
#include "base/settings.h"
#include "files/files_fixture.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/phrases.h"
#include "store/line_store.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class DataCheck : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    kana_state_reset();
  }
  void TearDown() override {
    kana_state_reset();
    World::TearDown();
  }
  // The finding in `cells` (line 2 of a document) from cell `from` on.
  int finding(const std::string& cells, int from = 1) {
    doc({"", cells, " "});
    go(2, from);
    kana_state_reset();
    return check_data_s1(tavo::doc.ep->m_buf, tavo::doc.dx, line_check_options(tavo::doc.page_col), kana_state, conv);
  }
  struct Case {
    const char* cells;
    int at;  // 0: no finding
    const char* why;
  };
  void expect_findings(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(finding(c.cells), c.at) << "cells \"" << c.cells << "\": " << utf8_from_cp932(c.why);
  }
};

TEST_F(DataCheck, RulesByCell) {
  expect_findings({
      {"AB4  QX", 0, "two spaces after a full stop"},
      {"AB4 QX", 4, "one space after a full stop: the space"},
      {"AB4", 0, "a full stop at the end of the line"},
      {"AB4A", 3, "a kana right after a full stop"},
      {"AB4!", 0, "a cell that may follow the full stop"},
      {"KU SU", 2, "ハ as a particle is written ワ"},
      {"KU;", 2, "ハ before a comma"},
      {"KUS", 0, "ハ inside a word"},
      {"K\"U ", 0, "バ"},
      {",U ", 0, "パ"},
      {"#AU ", 0, "after a number"},
      {"A& ", 2, "ヘ as a particle is written エ"},
      {"A&S", 2, "ヘノ"},
      {"A\"& ", 0, "ベ"},
      {"A&K", 0, "ヘ inside a word"},
      {"A\"\"K", 3, "two voiced signs: the second"},
      {"A.+C", 4, "ウ after a contracted sound: the ウ"},
      {"A^OC", 0, "ヂャウ is left alone"},
      {"A@& ", 0, "dot 4 and ヘ are passed over together"},
      {"A5 C", 4, "ウ after a question mark"},
      {"#A5 ", 3, "a question mark right after a number"},
      {"5B", 0, "a cell that may follow dots 26"},
      {"A;B", 0, "dots 56 before a letter: the foreign-letter sign"},
      {"A; B", 0, "a comma and its space"},
      {"A;  B", 3, "two spaces after a comma"},
      {"A;  ", 0, "two spaces after a comma at the end of the text"},
      {"A;-", 0, "a comma before dots 36"},
      {"A,-", 0, "dot 6 and dots 36 after a word are passed over"},
      {"A ,-", 3, "dot 6 after a space cannot be read"},
      {"A 8AB9", 0, "a foreign-text passage"},
      {" A", 2, "indented by one space"},
      {"  A", 0, "indented by two spaces"},
      {"[C", 0, "the ウ check is off"},
      {"A3", 0, "the long-vowel check is off"},
  });
}

TEST_F(DataCheck, OptionalVowelChecks) {
  cfg.check_uon = 1;
  expect_findings({
      {"[C", 2, "コウ"},
      {"I)C", 0, "オモウ"},
      {"*C", 0, "カウ"},
      {"?C(", 0, "スウミ"},
      {"WJC", 0, "ソロウ"},
      {"HC ", 2, "ウ at the end of a word"},
      {"HC;", 2, "ウ before a comma"},
      {"HCK", 0, "リウナ"},
      {"A3", 0, "the long-vowel check stays off"},
  });
  cfg.check_uon = 0;
  cfg.check_cyoon = 1;
  expect_findings({
      {"[C", 2, "コウ with the long-vowel check"},
      {"A3", 2, "アー"},
      {"[3", 0, "コー"},
      {"3", 0, "a long-vowel mark at the start"},
  });
}

TEST_F(DataCheck, StartsAtTheCursorCell) {
  EXPECT_EQ(finding("A4A A4A", 1), 2);
  EXPECT_EQ(finding("A4A A4A", 3), 6);
  EXPECT_EQ(finding("A4A A4A", 7), 0);
  EXPECT_EQ(finding("A4A", 33), 0) << "past the end of the line";
}

TEST_F(DataCheck, AnUnreadableCellIsFoundWhateverTheRules) {
  std::string line = "AB";
  line += '\x7F';  // no cell at all
  EXPECT_EQ(finding(line), 3);
  // The same with separate voiced marks: the check translates with the
  // voiced kana in one character, so the flag of each cell is its own.
  cfg.daku_type = 1;
  line = "\"*";
  line += '\x7F';
  EXPECT_EQ(finding(line), 3);
  EXPECT_EQ(cfg.daku_type, 1);
}

TEST_F(DataCheck, WrapCheck) {
  struct Wrap {
    std::vector<std::string> lines;
    int at;
    const char* why;
  };
  const Wrap cases[] = {
      {{"AB", "CD EF"}, 4, "the next line's first word fits after the text"},
      {{"AB4", "CD"}, 6, "two spaces after a full stop"},
      {{"AB", " CD"}, 0, "the next line starts a paragraph"},
      {{std::string(30, 'A'), "CD"}, 0, "30 + 1 + 2 cells do not fit"},
      {{std::string(29, 'A'), "CD"}, 31, "29 + 1 + 2 cells do"},
      {{std::string(28, 'A') + "4", "CD"}, 0, "the second space after the full stop counts"},
      {{std::string(27, 'A') + "4", "CD"}, 31, "27 + 1 + 2 + 2 cells fit"},
      {{"AB", ""}, 0, "an empty line follows"},
  };
  for (const Wrap& c : cases) {
    std::vector<std::string> lines = {""};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    doc(lines);
    go(2, 1);
    EXPECT_EQ(check_wordlap(tavo::doc, 0, 1), c.at) << c.why;
  }
  doc({"", "AB", "CD"});
  go(2, 1);
  EXPECT_EQ(check_wordlap(tavo::doc, 1, 1), 0) << "a page line is never filled";
  EXPECT_EQ(check_wordlap(tavo::doc, 0, 4), 0) << "the check started after the text";
  EXPECT_EQ(check_wordlap(tavo::doc, 0, 3), 4);
}

TEST_F(DataCheck, WrapCheckSkipsThePageLineBetween) {
  std::vector<std::string> text(30, "A");
  text[0] = text[22] = "  #B";
  text[21] = "ABC";
  text[23] = "DE";
  doc(text);
  go(22, 1);
  EXPECT_EQ(check_wordlap(tavo::doc, 0, 1), 5) << "the word comes from the line after the page line";
  cfg.p_gyou_flg = 0;
  EXPECT_EQ(check_wordlap(tavo::doc, 0, 1), 0) << "unprotected, the page line is text that starts a paragraph";
}

class DataCheckWalk : public DataCheck {
 protected:
  // Lines of text without findings around the ones given (by line number).
  void fill(int count, const std::vector<std::pair<int, std::string>>& special) {
    std::vector<std::string> text(count, "  QXA\"<SK Q0\"\\ S A:");
    text[0] = "";
    for (auto& [n, cells] : special) text[n - 1] = cells;
    doc(text);
  }
};

TEST_F(DataCheckWalk, StopsOnTheFirstFindingAndScrollsToIt) {
  fill(60, {{40, "  ABCD4 QX"}, {50, "  AB4A"}});
  go(3, 4);
  tavo::doc.dy = 3;
  tavo::doc.scrn_top = tavo::doc.root;
  mark.m_dy = tavo::doc.dy;
  EXPECT_EQ(check_data_sub(), 0);
  EXPECT_EQ(tavo::doc.now_line, 40);
  EXPECT_EQ(tavo::doc.dx, 8) << "the space after the full stop";
  EXPECT_EQ(tavo::doc.dy, 3) << "the cursor row stays where the check started";
  EXPECT_EQ(tavo::doc.scrn_top, tavo::doc.ep->prv_p->prv_p);
  EXPECT_EQ(check_data_sub(), 0) << "again from the finding";
  EXPECT_EQ(tavo::doc.now_line, 50);
  EXPECT_EQ(tavo::doc.dx, 5);
  EXPECT_EQ(check_data_sub(), 1);
}

TEST_F(DataCheckWalk, TheCellUnderTheCursorIsNotChecked) {
  fill(5, {{2, "AB4A"}});
  go(2, 3);
  mark.m_dy = tavo::doc.dy;
  EXPECT_EQ(check_data_sub(), 1);
}

TEST_F(DataCheckWalk, EscStopsIt) {
  fill(30, {{25, "  AB4A"}});
  go(2, 1);
  mark.m_dy = tavo::doc.dy;
  press(Key::Escape);
  EXPECT_EQ(check_data_sub(), -1);
  EXPECT_EQ(tavo::doc.now_line, 2);
}

TEST_F(DataCheckWalk, RefreshesThePositionOnPageLines) {
  fill(60, {{50, "  AB4A"}});
  go(2, 1);
  mark.m_dy = tavo::doc.dy;
  ASSERT_EQ(check_data_sub(), 0);
  std::string status = vram_row(1);
  EXPECT_EQ(status.substr(1, 4), "  3P") << "the status line was last drawn on the page line of page 3";
}

// The command's three outcomes as the user meets them: what is spoken, the
// comment line, the bells with the message beep on, and where the cursor is.
class CheckDataCommand : public DataCheckWalk {
 protected:
  void SetUp() override {
    DataCheckWalk::SetUp();
    cfg.voice_flg = vsu;
    voice_reset();
    cfg.beep_msg = 1;
  }
  void TearDown() override {
    cfg.voice_flg = 0;
    cfg.beep_msg = 0;
    DataCheckWalk::TearDown();
  }
  void run() {
    speech.said.clear();
    m.bells.clear();
    check_data();
  }
  SpeechLog speech;
};

TEST_F(CheckDataCommand, AFindingIsSpokenWithTheCursorOnIt) {
  fill(30, {{20, "  KU SK"}});
  go(5, 3);
  run();
  EXPECT_EQ(tavo::doc.now_line, 20);
  EXPECT_EQ(tavo::doc.dx, 4);
  EXPECT_TRUE(speech.heard(u8(u8"ﾁｪｯｸﾁｭｰ"))) << speech.all();
  EXPECT_TRUE(speech.heard(u8(u8"ｶｸﾆﾝ ｼﾃｸﾀﾞｻｲ 1 ﾍﾟｰｼﾞ 20"))) << speech.all();
  EXPECT_TRUE(speech.heard(u8(u8"ﾅﾊ"))) << "the word at the cursor: " << speech.all();
  EXPECT_EQ(screen_row(23), u8(u8"確かめてください：1 頁 20 行 4 桁"));
  EXPECT_EQ(scr.guide_flg, 0) << "the finding stays on the comment line";
  EXPECT_EQ(m.bells, (std::vector<int>{1, 1, 1, 2}));
}

TEST_F(CheckDataCommand, NoFindingPutsTheCursorBack) {
  fill(30, {});
  go(5, 3);
  LINE_* line = tavo::doc.ep;
  int row = tavo::doc.dy;
  LINE_* top = tavo::doc.scrn_top;
  run();
  EXPECT_EQ(tavo::doc.ep, line);
  EXPECT_EQ(tavo::doc.now_line, 5);
  EXPECT_EQ(tavo::doc.dx, 3);
  EXPECT_EQ(tavo::doc.dy, row);
  EXPECT_EQ(tavo::doc.scrn_top, top);
  EXPECT_TRUE(speech.heard(u8(u8"ﾁｪｯｸ ｼｭｰﾘｮｰ"))) << speech.all();
  EXPECT_EQ(screen_row(23), u8(u8"チェック終了"));
  EXPECT_EQ(scr.guide_flg, 0) << "the message stays on the comment line";
  EXPECT_EQ(m.bells, (std::vector<int>{1, 1, 1, 2}));
}

TEST_F(CheckDataCommand, EscStopsWhereTheCheckWas) {
  // Silent: an Esc typed while the first message is sent only cancels it.
  cfg.voice_flg = 0;
  fill(30, {{25, "  AB4A"}});
  go(5, 3);
  LINE_* line = tavo::doc.ep;
  press(Key::Escape);
  run();
  EXPECT_EQ(tavo::doc.ep, line) << "the cursor stays on the line where Esc was seen";
  EXPECT_EQ(tavo::doc.now_line, 5);
  EXPECT_EQ(screen_row(23), u8(u8"チェック中"));
  EXPECT_EQ(m.bells, (std::vector<int>{1, 1, 2}));
}

TEST(DataCheckSession, CtrlVStopsOnEachFindingThenReportsTheEnd) {
  std::vector<std::string> text(40, "  QXA\"<SK Q0\"\\ S A:");
  text[0] = "  #A";
  text[29] = "  AB4A";   // line 30: a kana right after the full stop
  text[34] = "  KU SK";  // line 35: the particle ハ
  TempDir dir;
  dir.write("DOC.TVO", tvo_file(text));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  ASSERT_FALSE(e.finished());
  e.ctrl('v');
  e.settle();
  EXPECT_EQ(tavo::doc.now_line, 30);
  EXPECT_EQ(tavo::doc.dx, 5);
  EXPECT_EQ(con.vram.cur_y, tavo::doc.dy + 1);
  EXPECT_EQ(e.row(tavo::doc.dy + 1).substr(0, 6), "   8: ") << "line 30 is on the cursor row";
  EXPECT_EQ(e.row(1).substr(6, 7), "   8:5 ");
  e.ch('Z');  // Shift+Z, the other key of the check
  e.settle();
  EXPECT_EQ(tavo::doc.now_line, 35);
  EXPECT_EQ(tavo::doc.dx, 4);
  EXPECT_EQ(e.row(23), "確かめてください：2 頁 13 行 4 桁") << "until the next key";
  e.ch('Z');
  e.settle();
  EXPECT_EQ(e.row(23), "チェック終了");
  EXPECT_EQ(tavo::doc.now_line, 35) << "back where the check started";
  EXPECT_EQ(tavo::doc.dx, 4);
}

}  // namespace
}  // namespace tavo::test
