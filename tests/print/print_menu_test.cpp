// The print menu: its keys and number entries, and a whole session that
// prints a document file between two saves of the edited one.
#include "print/print_menu.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "files/files_fixture.h"
#include "print/print_options.h"
#include "print/print_run.h"
#include "print_fixture.h"
#include "scripted.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using namespace printtest;

class PrintMenu : public World {
 protected:
  int guide_row(int k) const { return cfg.y_row - 8 + k; }
  Script script{m};
};

TEST_F(PrintMenu, KeysSetTheOptionsAndSayTheNewValue) {
  struct Case {
    int* setting;
    int before;
    Step key;
    int after;
  } cases[] = {
      {&cfg.print_src, P_FILE, C('i'), P_TANB},   {&cfg.print_src, P_TANB, K(Key::F1), P_FILE},
      {&cfg.print_src, P_FILE, C('H'), P_MEMO},   {&cfg.print_p12, P_GMEN, C('2'), P_KNGO},
      {&cfg.print_p12, P_KNGO, K(Key::F2), P_GMEN}, {&cfg.print_dpr, P_ESC, C('7'), P_ESA},
      {&cfg.print_dpr, P_TBSA, K(Key::F3), P_PCPR}, {&cfg.print_dpr, P_PCPR, C('z'), P_TBSA},
      {&cfg.print_dpr, P_PCPR, C('t'), P_RS},     {&cfg.print_bot, P_KATA, C('u'), P_URA},
      {&cfg.print_bot, P_URA, K(Key::F5), P_KATA},  {&cfg.print_bot, P_KATA, C('r'), P_BOTH},
  };
  SpeechLog said;
  cfg.voice_flg = vsu;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    *c.setting = c.before;
    said.said.clear();
    script.answers({c.key, K(Key::Escape)});
    print_menu();
    EXPECT_EQ(*c.setting, c.after);
    EXPECT_TRUE(said.heard(utf8_from_cp932(pr_opt_msg(c.after).speech))) << said.all();
    EXPECT_TRUE(script.all_answered());
  }
  // The guide shows the values where the menu keeps them.
  cfg.print_dpr = P_PCPR;
  script.answers({C('z'), K(Key::Escape)});
  print_menu();
  EXPECT_EQ(script.row_at(0, guide_row(4)).substr(0, 8), "  PC-PR ");
  EXPECT_EQ(script.row_at(1, guide_row(4)).substr(0, 8), "   翼   ");
  EXPECT_EQ(script.row_at(1, guide_row(5)).substr(10, 12), "点字出力    ");
  EXPECT_EQ(script.asked[0], "印刷設定をしてください。よければ [P]or[ﾘﾀｰﾝ] で印刷開始、中止は[ESC] ?");
}

TEST_F(PrintMenu, NumberEntriesKeepTheirRangesAndEscKeepsTheOldValue) {
  cfg.print_busuu = 1;
  cfg.print_margin = 10;
  m.bells.clear();
  // No copies is refused with the error beep and read again; ESC keeps
  // the margin it had.
  script.answers(std::vector<Step>{C('b')} + typed("0") + std::vector<Step>{K(Key::Enter)} + typed("7") +
                 std::vector<Step>{K(Key::Enter), C('m')} + typed("99") +
                 std::vector<Step>{K(Key::Enter), K(Key::F4)} + typed("5") +
                 std::vector<Step>{K(Key::Escape), K(Key::Escape)});
  print_menu();
  EXPECT_TRUE(script.all_answered());
  EXPECT_EQ(cfg.print_busuu, 7);
  EXPECT_EQ(cfg.print_margin, 99);
  EXPECT_EQ(std::count(m.bells.begin(), m.bells.end(), 3), 1);
  const size_t last = script.screens.size() - 1;  // back in the menu
  EXPECT_EQ(script.row_at(last, guide_row(8)).substr(0, 7), " [ 7]部");
  EXPECT_EQ(script.row_at(last, guide_row(6)).substr(0, 7), " [99]字");
}

TEST_F(PrintMenu, TheFontSettingIsToldWhenItIsSwitched) {
  cfg.pr_font_set = 1;
  script.answers({C('='), K(Key::Escape)});
  print_menu();
  EXPECT_EQ(cfg.pr_font_set, 0);
  EXPECT_EQ(script.asked.back(), "点字フォントを登録せずに印刷します");
}

// A save after printing another document writes what it wrote before.
TEST(PrintSession, EscPPrintsAFileAndTheNextSaveIsTheSame) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "ABC", "DEF"}, 30, 25));
  dir.write("F.TVO", tvo_file(file_lines(40), 40, 18));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  auto save = [&] {
    e.key(Key::Escape);
    e.ch('s');
    e.ch('y');           // under its name
    e.key(Key::Escape);  // back from the menu
    e.settle();
    return dir.read("DOC.TVO");
  };
  const std::string before = save();
  cfg.print_margin = 0;
  e.key(Key::Escape);
  e.ch('p');
  e.ch('g');  // a document file
  e.ch('s');  // on the Centronics printer
  e.key(Key::Enter);
  e.settle();
  EXPECT_EQ(utf8_from_cp932(e.row(cfg.y_row + 2)).find(u8(u8"印刷ファイル名")), 0u) << e.screen();
  e.text(dir.file("F.TVO"));
  e.key(Key::Enter);
  e.key(Key::Enter);  // the page range as offered
  e.key(Key::Enter);
  e.ch('y');
  e.settle();
  EXPECT_EQ(e.row(cfg.y_row + 2).find("印刷設定をしてください"), 0u) << e.screen();
  e.key(Key::Escape);  // leave the print menu
  e.settle();
  PassSetup p = setup(P_SNTR, 18, P_FILE);
  p.page_col = 40;
  EXPECT_EQ(shown(std::string(e.m.lpt_bytes.begin(), e.m.lpt_bytes.end())), shown(print_run(p, file_lines(40))));
  EXPECT_EQ(tavo::doc.page_row, 25);
  EXPECT_EQ(tavo::doc.page_col, 30);
  EXPECT_EQ(save(), before);
  e.key(Key::Escape);
  e.ch('q');
  e.ch('y');
  e.settle();
  EXPECT_TRUE(e.finished());
}

}  // namespace
}  // namespace tavo::test
