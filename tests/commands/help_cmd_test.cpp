#include "commands/help_cmd.h"

#include <gtest/gtest.h>

#include <string>

#include "base/settings.h"
#include "commands/menus.h"
#include "help/help_pages.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/render.h"
#include "speech/speech_fixture.h"
#include "store/line_store.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class HelpCommand : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    doc({"", "ABC"});
  }
  // The page on the screen, by its first line (page 0 after a blank row).
  static int shown_page() {
    for (int p = 0; p < HELP_PAGES; ++p)
      if (vram_text(p == 0 ? 3 : 2) == help_page(p)[0]) return p;
    return -1;
  }
};

TEST_F(HelpCommand, PagesStepRoundAndTheLastOneComesBack) {
  press(Key::Escape);
  help_1();
  EXPECT_EQ(help_state.help_pge, 0) << "page 1 was shown; the next help shows it again";
  EXPECT_EQ(vram_text(3).substr(0, 6), "   2: ") << "the editing screen is back";

  press(Key::Up);  // page 0
  press(Key::Up);  // round to page 6
  press(Key::Escape);
  help_1();
  EXPECT_EQ(help_state.help_pge, 5);
  press(Key::Down);  // 6 again, then round to 0
  press(Key::Escape);
  help_1();
  EXPECT_EQ(help_state.help_pge, 6);
  press(' ');
  press(Key::Escape);
  help_1();
  EXPECT_EQ(help_state.help_pge, 0) << "SPACE is the next page, 0 after 6";
}

TEST_F(HelpCommand, TheScreenShowsThePageAndTheCursorMovesOverIt) {
  cfg.voice_flg = 3;
  cfg.y_row = 17;  // the short screen
  // Each key is looked at when the key after it is read.
  struct Step {
    Key key;
    char ch;
    int page, x, y;
  };
  const Step steps[] = {
      {Key::Char, '4', 1, 80, 2},  // from column 1 round to 80
      {Key::Char, '6', 1, 1, 2},   // past 80 round to 1
      {Key::Char, '6', 1, 3, 2},
      {Key::Char, '8', 1, 3, 1},
      {Key::Char, '8', 1, 3, 24},  // above row 1 round to the footer's row
      {Key::Char, '2', 1, 3, 1},
      {Key::Up, 0, 0, 1, 2},       // a page starts at column 1, row 2
  };
  size_t at = 0;
  bool first = true;
  m.idle_hook = [&] {
    // The first wait is for the first key; each later one shows the step.
    if (!first) {
      const Step& s = steps[at - 1];
      EXPECT_EQ(shown_page(), s.page) << "step " << at;
      EXPECT_EQ(con.cur_x, s.x) << "step " << at;
      EXPECT_EQ(con.cur_y, s.y) << "step " << at;
      EXPECT_TRUE(con.vram.cursor_visible) << "with speech the cursor is shown";
    }
    first = false;
    if (at < std::size(steps)) {
      const Step& s = steps[at++];
      if (s.key == Key::Char) press(s.ch); else press(s.key);
    } else {
      press(Key::Escape);
    }
  };
  EXPECT_EQ(cfg.y_row, 17);
  help_1();
  EXPECT_EQ(at, std::size(steps));
  EXPECT_EQ(cfg.y_row, 17) << "the short screen is back";
  EXPECT_FALSE(con.vram.cursor_visible);
}

TEST_F(HelpCommand, WithoutSpeechTheCursorStaysHidden) {
  bool looked = false;
  m.idle_hook = [&] {
    if (!looked) {
      looked = true;
      EXPECT_EQ(shown_page(), 1);
      EXPECT_FALSE(con.vram.cursor_visible);
      EXPECT_EQ(utf8_from_cp932(vram_text(24)), tavo::testing::utf8(u8"[ESC] 説明終了 [↑]前頁 [↓][SPACE]次頁"));
    }
    press(Key::Escape);
  };
  help_1();
  EXPECT_TRUE(looked);
}

TEST_F(HelpCommand, VOpensTheSpeechDeviceMenuAndThePageStays) {
  press(Key::Down);  // page 2
  press('v');
  press('3');  // VSU
  // Once speech is on it takes keys typed while it talks: ESC comes later.
  KeyEvent esc{Key::Escape, KeyKind::Press, 0, 0, 0, 0};
  esc.t_us = m.now_us() + 10'000'000;
  int page = -1;
  std::string footer;
  m.idle_hook = [&] {
    page = shown_page();
    footer = utf8_from_cp932(vram_text(24));
    m.push(esc);
  };
  help_1();
  EXPECT_EQ(cfg.voice_flg, 3);
  EXPECT_EQ(page, 2) << "the page is drawn again after the menu";
  EXPECT_NE(footer.find("2468"), std::string::npos) << "now with speech, the cursor keys are named";
  EXPECT_EQ(help_state.help_mode_flg, 0);
}

TEST_F(HelpCommand, HomeInBothModeMenusOpensTheHelp) {
  for (void (*menu)() : {mode_menu, cmds_menu}) {
    help_state = HelpState{};
    press(Key::Home);
    press(Key::Down);  // page 2
    press(Key::Escape);
    menu();
    EXPECT_EQ(help_state.help_pge, 1);
    EXPECT_FALSE(m.has_pending_keys());
  }
}

}  // namespace
}  // namespace tavo::test
