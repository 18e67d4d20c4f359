#include <gtest/gtest.h>

#include "commands/menus.h"
#include "commands/mode_toggles.h"
#include "commands/page_numbers.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "edit/page_lines.h"
#include "input/six_key.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using ModeCommands = World;
using Lines = std::vector<std::string>;

// Five pages of five lines; page k's page line carries "#" and k's digit at cell 8.
Lines numbered_pages() {
  Lines t;
  const char* digits = "ABCDE";
  for (int p = 0; p < 5; ++p) {
    t.push_back(std::string(7, ' ') + "#" + digits[p]);
    for (int i = 0; i < 4; ++i) t.push_back("X");
  }
  return t;
}

TEST_F(ModeCommands, NumberingFromAPageToTheEnd) {
  Lines t = numbered_pages();
  t[10] = "       #I";  // page 3 says 9
  doc(t, 10, 5);
  go(11, 1);
  press('y');
  add_page_no();
  EXPECT_EQ(line(1), "       #A") << "pages before the current one keep their lines";
  EXPECT_EQ(line(6), "       #B");
  EXPECT_EQ(line(11), "       #I");
  EXPECT_EQ(line(16), "       #AJ");
  EXPECT_EQ(line(21), "       #AA");
  EXPECT_EQ(tavo::doc.update, 1);
  // Removing from cell 4 of page 4's page line cuts it and the later ones.
  go(16, 4);
  press('y');
  del_page_no();
  EXPECT_EQ(line(11), "       #I");
  EXPECT_EQ(line(16), "   ");
  EXPECT_EQ(line(21), "   ");
}

TEST_F(ModeCommands, NoNumberingWithoutPageLineProcessing) {
  doc(numbered_pages(), 10, 5);
  cfg.p_gyou_flg = 0;
  go(1, 1);
  add_page_no();  // no question is asked: no key is needed
  EXPECT_EQ(line(6), "       #B");
}

TEST_F(ModeCommands, LineNumbersTwiceAreAsBefore) {
  doc({"", "A"});
  cfg.beep_msg = 1;
  line_no();
  EXPECT_EQ(cfg.line_no_flg, 0);
  line_no();
  EXPECT_EQ(cfg.line_no_flg, 1);
  EXPECT_EQ(m.bells, (std::vector<int>{2, 1}));
}

TEST_F(ModeCommands, BuzzerOnGivesTwoBeepsOffOne) {
  doc({"", "A"});
  alarm();  // on: the beep before the toggle and the comment line's
  EXPECT_EQ(cfg.beep_msg, 1);
  EXPECT_EQ(m.bells.size(), 2u);
  alarm();
  EXPECT_EQ(cfg.beep_msg, 0);
  EXPECT_EQ(m.bells.size(), 3u);
}

TEST_F(ModeCommands, ScreenSizeTwiceReturnsToThePagesFirstLine) {
  Lines t(40, "A");
  doc(t);
  go(30, 5);
  scrn_size();
  EXPECT_EQ(cfg.y_row, 17);
  scrn_size();
  EXPECT_EQ(cfg.y_row, 21);
  EXPECT_EQ(tavo::doc.now_line, 23);
  EXPECT_EQ(tavo::doc.dy, 1);
}

TEST_F(ModeCommands, ReverseModeInTheTenKeyLayoutKeepsTheDotKeys) {
  doc({"", "A"});
  cfg.kytype = tenk;
  rev_mode();
  EXPECT_EQ(cfg.totumen, 0);
  EXPECT_EQ(dot_of_key(Key::KP4, 0), 1);
  cfg.kytype = perk;
  rev_mode();
  EXPECT_EQ(dot_of_key(Key::Char, 'j'), 1) << "mirrored Perkins: J is dot 1";
}

TEST_F(ModeCommands, WordWrapAndReadOnlyToggles) {
  doc({"", "A"});
  go(2, 33);  // past the last cell, where only word wrap lets the cursor stand
  word_l_off();
  EXPECT_EQ(cfg.w_l_flg, 0);
  EXPECT_EQ(tavo::doc.dx, 32);
  r_only_mode();
  EXPECT_EQ(cfg.read_only, 1);
  EXPECT_EQ(scr.guide_flg, 0) << "the message stays on the comment line";
}

TEST_F(ModeCommands, ModeMenuOneChoosesLayouts) {
  doc({"", "A"});
  press('w');  // not a key of this menu: ignored
  press('e');
  mode_menu();
  EXPECT_EQ(cfg.kytype, kani);
  press('o');
  mode_menu();
  EXPECT_EQ(cfg.kytype, kani_r);
  EXPECT_EQ(scr.guide_row_shown, 0);
  EXPECT_EQ(std::string(scr.btm_guide[0][0]), " 保管 ") << "the normal labels are back";
  press(Key::Escape);
  mode_menu();
  EXPECT_EQ(cfg.kytype, kani_r);
}

TEST_F(ModeCommands, ModeMenuTwoTogglesSettings) {
  doc({"", "A"});
  press('+');  // the key list, and the menu stays open
  press('s');
  cmds_menu();
  EXPECT_EQ(cfg.one_space, 1);
  press('p');
  cmds_menu();
  EXPECT_EQ(cfg.p_gyou_flg, 0);
  press('g');
  cmds_menu();
  EXPECT_EQ(scr.kana_guide, 0);
}

}  // namespace
}  // namespace tavo::test
