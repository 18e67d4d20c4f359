#include "commands/display_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/cell_code.h"
#include "app/app.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "input/keys.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/speech_fixture.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using Utts = std::vector<std::string>;

class DisplayModes : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    cfg.voice_flg = vsu;
    voice_reset();
    cfg.beep_msg = 1;
    doc({"", "A\"*"});
    go(2, 1);
    tavo::doc.dy = 2;
    tavo::doc.scrn_top = tavo::doc.root;
    heard();
  }
  void TearDown() override {
    voice_reset();
    cfg.voice_flg = 0;
    World::TearDown();
  }
  // What was said and rung since the last call.
  Utts heard() { return tavo::testing::vsu_heard(m); }
  std::vector<int> rung() {
    std::vector<int> b = m.bells;
    m.bells.clear();
    return b;
  }
  // Document line 2 as the screen shows it (row 3, after the line number),
  // as UTF-8 with the dot patterns as braille and without spaces (a pattern
  // takes two columns, the second a space).
  static std::string shown() {
    std::string s = cells_utf8(con.vram.cell[2] + 6, SCREEN_W - 6);
    std::erase(s, ' ');
    return s;
  }
};

TEST_F(DisplayModes, SwitchesAnnounceAndRedraw) {
  struct Case {
    const char* what;
    void (*cmd)();
    int disp, kana;                     // before
    int disp_after, kana_after, no_edit_after;
    Utts said;
    std::vector<int> bells;
    const char8_t* shows;               // the start of line 2 on the screen (UTF-8)
  };
  const Case cases[] = {
      {"F2 from dots to kana", togule_wa_ei, tenji, 2, zkana, 2, 0, {"ｶﾅ"}, {2}, u8"あ⠐が"},
      {"F2 to the ink-only kana", togule_wa_ei, tenji, 4, wum, 4, 1, {"ｶﾅ"}, {2}, u8"あが"},
      {"F2 to ink-only English: shown as type 3", togule_wa_ei, tenji, 5, nhk, 5, 1, {"ｴｲｶﾅ"}, {2}, u8"あが"},
      {"F2 to the English kana", togule_wa_ei, tenji, 3, nhk, 3, 0, {"ｴｲｶﾅ"}, {2}, u8"あ⠐が"},
      {"F2 from kana to dots", togule_wa_ei, zkana, 2, tenji, 2, 0, {"ﾃﾝｼﾞ"}, {1}, u8"⠁⠐⠡"},
      {"F2 from NABCC to dots, not to kana", togule_wa_ei, nabcc, 2, tenji, 2, 0, {"ﾃﾝｼﾞ"}, {1}, u8"⠁⠐⠡"},
      {"F2 from katakana to dots", togule_wa_ei, kata, 2, tenji, 2, 0, {"ﾃﾝｼﾞ"}, {1}, u8"⠁⠐⠡"},
      {"Shift+F2 to NABCC", togule_ka_nab, tenji, 2, nabcc, 2, 0, {"ﾅ'ﾋﾞｯｸ"}, {1}, u8"A\"*"},
      {"Shift+F2 from katakana to NABCC", togule_ka_nab, kata, 2, nabcc, 2, 0, {"ﾅ'ﾋﾞｯｸ"}, {1}, u8"A\"*"},
      {"Shift+F2 from NABCC to katakana", togule_ka_nab, nabcc, 2, kata, 2, 0, {"ﾊﾝｶｸ ｶﾀｶ'ﾅ"}, {2}, u8"ｱﾞｶ"},
      {"English on", togule_nhk_mode, tenji, 2, nhk, 3, 0, {"ｴｲｶﾅ"}, {2}, u8"あ⠐が"},
      {"English off", togule_nhk_mode, nhk, 3, zkana, 2, 0, {"ｶﾅ"}, {2}, u8"あ⠐が"},
      {"English on in ink only", togule_nhk_mode, wum, 4, nhk, 5, 1, {"ｴｲｶﾅ"}, {2}, u8"あが"},
      {"English off in ink only", togule_nhk_mode, nhk, 5, wum, 4, 1, {"ｶﾅ"}, {2}, u8"あが"},
      {"dots", tenji_mode, wum, 4, tenji, 4, 0, {"ﾃﾝｼﾞ"}, {1}, u8"⠁⠐⠡"},
      {"kana", wabun_mode, nabcc, 2, zkana, 2, 0, {"ｶﾅ"}, {2}, u8"あ⠐が"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cfg.disp_type = c.disp;
    cfg.kana_type = c.kana;
    cfg.no_edit = c.disp == wum ? 1 : 0;
    scr.tab_set_flg = 0;
    c.cmd();
    EXPECT_EQ(cfg.disp_type, c.disp_after);
    EXPECT_EQ(cfg.kana_type, c.kana_after);
    EXPECT_EQ(cfg.no_edit, c.no_edit_after);
    EXPECT_EQ(scr.tab_set_flg, 1) << "the ruler follows the new column width";
    EXPECT_EQ(heard(), c.said);
    EXPECT_EQ(rung(), c.bells);
    std::string want = tavo::testing::utf8(c.shows);
    EXPECT_EQ(shown().substr(0, want.size()), want) << shown();
  }
}

TEST_F(DisplayModes, BeepsOnlyWithMessageBeeps) {
  cfg.beep_msg = 0;
  togule_wa_ei();
  togule_ka_nab();
  EXPECT_EQ(rung(), std::vector<int>{});
  EXPECT_EQ(heard(), (Utts{"ｶﾅ", "ﾅ'ﾋﾞｯｸ"}));
}

TEST_F(DisplayModes, TheShownTypeAgainDoesNothingButAllowsEditing) {
  using Cmd = void (*)();
  for (auto [type, cmd] : {std::pair<int, Cmd>{kata, kata_mode}, std::pair<int, Cmd>{nabcc, nabcc_mode}}) {
    cfg.disp_type = type;
    cfg.no_edit = 1;
    scr.tab_set_flg = 0;
    clrscr();
    cmd();
    EXPECT_EQ(cfg.no_edit, 0);
    EXPECT_EQ(scr.tab_set_flg, 0);
    EXPECT_EQ(heard(), Utts{});
    EXPECT_EQ(rung(), std::vector<int>{});
    EXPECT_EQ(shown(), "") << "no redraw";
  }
}

TEST_F(DisplayModes, Grade2ModeForcesTheEnglishKanaAndOneSpace) {
  cfg.one_space = 0;
  cfg.disp_type = tenji;
  level2_mode();
  EXPECT_EQ(cfg.level2_flg, 1);
  EXPECT_EQ(cfg.one_space, 1);
  EXPECT_EQ(cfg.disp_type, nhk);
  EXPECT_EQ(cfg.kana_type, nhk);
  EXPECT_EQ(heard(), Utts{"ﾆ'ｷｭｰ ﾃﾝｼﾞﾓ'ｰﾄﾞｵ'ﾝ"});
  EXPECT_EQ(rung(), std::vector<int>{1});
  set_scrn_top();
  std::string status = vram_row(1);
  EXPECT_EQ(status.substr(48, 2), "2E");
  level2_mode();
  EXPECT_EQ(cfg.level2_flg, 0);
  EXPECT_EQ(cfg.one_space, 0) << "the setting from before grade-2 mode";
  EXPECT_EQ(cfg.disp_type, zkana);
  EXPECT_EQ(cfg.kana_type, zkana);
  EXPECT_EQ(heard(), Utts{"ﾆ'ｷｭｰ ﾃﾝｼﾞﾓ'ｰﾄﾞｵ'ﾌ"});
  EXPECT_EQ(rung(), std::vector<int>{1});
}

TEST_F(DisplayModes, Grade2ModeFromTheInkOnlyDisplayCanBeEdited) {
  cfg.disp_type = cfg.kana_type = wum;
  cfg.no_edit = 1;
  level2_mode();
  EXPECT_EQ(cfg.disp_type, nhk);
  EXPECT_EQ(cfg.no_edit, 0) << "the English kana shows one character a cell";
}

TEST_F(DisplayModes, Grade2ModeAtStartUpIsSilent) {
  run.first = 1;
  clrscr();
  level2_mode();
  run.first = 0;
  EXPECT_EQ(cfg.level2_flg, 1);
  EXPECT_EQ(cfg.disp_type, nhk);
  EXPECT_EQ(heard(), Utts{});
  EXPECT_EQ(rung(), std::vector<int>{});
  EXPECT_EQ(shown(), "");
}

using tavo::testing::utf8;

TEST(DisplaySession, FunctionKeysSwitchTheScreenAndTheGuide) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "A\"* KU"}));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  ASSERT_FALSE(e.finished());
  // Line 2 and the guide row as patterns, as kana; braille cannot be spelt
  // inside a test macro.
  const std::string line_dots = utf8(u8"   2: ⠁⠐⠡"), line_kana = utf8(u8"   2: あ⠐が");
  const std::string guide_dots = utf8(u8"      ⠁⠐⠡"), guide_kana = utf8(u8"      あ⠐が");
  auto starts = [](const std::string& s, const std::string& with) { return s.substr(0, with.size()) == with; };
  EXPECT_TRUE(starts(e.row_utf8(3), line_dots)) << e.row_utf8(3);
  EXPECT_TRUE(starts(e.row_utf8(23), guide_kana)) << "the guide shows the kana: " << e.row_utf8(23);
  e.key(Key::F2);
  e.settle();
  EXPECT_EQ(cfg.disp_type, zkana);
  EXPECT_TRUE(starts(e.row_utf8(3), line_kana)) << e.row_utf8(3);
  EXPECT_TRUE(starts(e.row_utf8(23), guide_dots)) << "and the dot patterns under kana: " << e.row_utf8(23);
  EXPECT_EQ(e.row(23).size(), e.row(3).size()) << "the guide ends where the line above does";
  EXPECT_EQ(e.row(23).substr(e.row(23).size() - 2), "\x81\x9E") << "with the end mark";
  e.key(Key::F2, MOD_SHIFT);
  e.settle();
  EXPECT_EQ(cfg.disp_type, nabcc);
  EXPECT_EQ(e.row(3).substr(0, 12), "   2: A\"* KU");
  EXPECT_TRUE(starts(e.row_utf8(23), guide_kana)) << "kana under NABCC: " << e.row_utf8(23);
  e.key(Key::F2);
  e.settle();
  EXPECT_EQ(cfg.disp_type, tenji) << "F2 from NABCC goes to the dot patterns";
  e.ctrl('l');  // ^L^N: the English kana
  e.ctrl('n');
  e.settle();
  EXPECT_EQ(cfg.disp_type, nhk);
  EXPECT_EQ(cfg.kana_type, 3);
  EXPECT_EQ(e.row(1).substr(48, 2), " E");
  e.cells("A");
  e.settle();
  EXPECT_EQ(e.line(2), "AA\"* KU") << "the mixed kana forms can be edited";
}

TEST(DisplaySession, TheControlLKeys) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "A"}));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  ASSERT_FALSE(e.finished());
  struct Case {
    char second;  // ^L then Ctrl+this, or this alone for a digit
    int disp_type;
  };
  const Case cases[] = {{'e', nabcc}, {'k', kata}, {'t', tenji}, {'w', zkana}, {'x', tenji},
                        {'z', nabcc}, {'z', kata}, {'n', nhk},   {'2', nhk}};
  for (const Case& c : cases) {
    e.ctrl('l');
    if (c.second >= 'a')
      e.ctrl(c.second);
    else
      e.ch(c.second);
    e.settle();
    EXPECT_EQ(cfg.disp_type, c.disp_type) << "^L " << c.second;
  }
  EXPECT_EQ(cfg.level2_flg, 1) << "^L 2";
  EXPECT_EQ(e.line(2), "A") << "no key was taken for a cell";
}

}  // namespace
}  // namespace tavo::test
