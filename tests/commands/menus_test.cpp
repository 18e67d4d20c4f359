#include "commands/command_table.h"
#include "commands/menus.h"

#include "commands/mode_toggles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/settings.h"
#include "display/pin.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/speech_fixture.h"
#include "store/line_store.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using tavo::testing::utf8;

class Menus : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    doc({"", "A"});
  }
  static std::string row(int y) { return vram_text(y); }
  static std::string comment_line() { return utf8_from_cp932(row(cfg.y_row + 2)); }
};

KeyEvent ch(char c) { return KeyEvent{Key::Char, KeyKind::Press, 0, static_cast<uint32_t>(c), static_cast<uint32_t>(c), 0}; }
KeyEvent fk(Key k) { return KeyEvent{k, KeyKind::Press, 0, 0, 0, 0}; }
// A key of the keyboard's kana mode: the key `base` typing a half-width katakana.
KeyEvent kana(char base, uint32_t katakana) {
  return KeyEvent{Key::Char, KeyKind::Press, 0, static_cast<uint32_t>(base), katakana, 0};
}

const std::string kEditLabels = "     保管  ｶﾅ<>点 頁移動 前画面 次画面     検索  行削除 行記憶 行呼出 ６点式";
const std::string kPageLabels = "     保管  ｶﾅ<>点 頁移動  前頁   次頁      検索  行削除 行記憶 行呼出 ６点式";

TEST_F(Menus, ModeMenuKeysSwitchTheirSettings) {
  struct Case {
    const char* what;
    void (*menu)();
    KeyEvent key;
    std::function<bool()> done;
    const char8_t* says;  // the comment line afterwards, or null when the guide comes back
  };
  const Case cases[] = {
      {"1 X: the font form", mode_menu, ch('x'), [] { return cfg.font_type == 1; }, nullptr},
      {"1 M: no grid marks", mode_menu, fk(Key::F4), [] { return cfg.spc_masu == 0; }, nullptr},
      {"1 B: no backups", mode_menu, ch('b'), [] { return cfg.back_up == 0; }, u8"バックアップファイルを作りません"},
      {"1 ｱ: the overwrite question", mode_menu, kana('3', 0xFF71),
       [] { return cfg.check_file == 1; }, u8"保管時上書きの問い合わせを行ないます"},
      {"1 F8: the long-vowel check", mode_menu, fk(Key::F8), [] { return cfg.check_cyoon == 1; }, nullptr},
      {"1 ﾎ: the u check", mode_menu, kana('/', 0xFF8E), [] { return cfg.check_uon == 1; }, nullptr},
      {"1 S: page keys by page", mode_menu, ch('s'),
       [] { return cfg.page_updn_flg == 1 && std::string(scr.btm_guide[0][3]) == " 前頁 "; }, nullptr},
      {"1 P: the profile", mode_menu, ch('p'), [] { return cfg.profile == 1; }, u8"プロファイルの作成を行ないます"},
      {"2 C: clicks", cmds_menu, ch('c'), [] { return cfg.click == 1; }, nullptr},
      {"2 R: read-only", cmds_menu, ch('r'), [] { return cfg.read_only == 1; }, u8"ファイルをリードオンリーにしました。"},
      {"2 T: the tab ruler", cmds_menu, fk(Key::F5), [] { return scr.tab_disp_flg == 1; }, nullptr},
      {"2 A: the buzzer", cmds_menu, ch('a'), [] { return cfg.beep_msg == 1; }, u8"ブザーを鳴らします"},
      {"2 U: no underlining", cmds_menu, ch('u'), [] { return cfg.underline_flg == 0; }, nullptr},
      {"2 !: typing echo", cmds_menu, ch('!'), [] { return cfg.v_input_type == 0; }, nullptr},
      {"2 7: the display's cursor", cmds_menu, ch('7'), [] { return pin.link.pin_cursor_flg == 0; }, nullptr},
      {"2 /: the u check", cmds_menu, ch('/'), [] { return cfg.check_uon == 1; }, nullptr},
      {"2 -: the long-vowel check", cmds_menu, ch('-'), [] { return cfg.check_cyoon == 1; }, nullptr},
      {"2 F2: page lines", cmds_menu, fk(Key::F2), [] { return cfg.p_gyou_flg == 0; }, u8"頁行の処理を行ないません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(world_init(), 0);
    run.first = 0;
    doc({"", "A"});
    scr.guide_flg = 1;
    m.push(c.key);
    c.menu();
    EXPECT_TRUE(c.done());
    EXPECT_EQ(row(cfg.y_row + 3), c.menu == mode_menu && cfg.page_updn_flg ? kPageLabels : kEditLabels)
        << "the editing labels are back";
    if (c.says) {
      EXPECT_EQ(comment_line(), utf8(c.says));
      EXPECT_EQ(scr.guide_flg, 0) << "the message stays";
    }
    EXPECT_FALSE(m.has_pending_keys());
  }
}

const std::string kEscPrompt = "S)保管 O)新規 R)差込 W)書出 K)ｶﾅ書出 X)行変換 M)目録 E)MS-DOS P)印刷 Q)終了 ?";
const std::string kEscLabels = "     保管   新規   差込   書出  ｶﾅ書出    行変換  目録  MS-DOS  印刷   終了";

TEST_F(Menus, TheEscMenuStaysForItsOwnSettingsAndLeavesWithTheEditingLabels) {
  cfg.beep_msg = 1;
  for (KeyEvent k : {ch('+'), ch('_'), ch('!'), ch('z'), fk(Key::F12), fk(Key::Escape)}) m.push(k);
  m.bells.clear();
  esc_cmd();
  EXPECT_EQ(cfg.spc_masu, 0) << "grid marks 2 -> 0";
  EXPECT_EQ(cmds.menu_mode, 1);
  EXPECT_FALSE(m.has_pending_keys()) << "every key was read by the menu";
  EXPECT_EQ(row(cfg.y_row + 3), kEditLabels);
  EXPECT_EQ(m.bells, (std::vector<int>{1, 1, 1, 2}))
      << "the prompt's beep at the top, again after _ and !, not after + or an unknown key; the double beep of leaving";

  // The grid marks cycle through all three forms.
  for (int want : {1, 2, 0}) {
    m.push(ch('_'));
    m.push(fk(Key::Escape));
    esc_cmd();
    EXPECT_EQ(cfg.spc_masu, want);
  }
}

TEST(EscMenuSession, SaveShowsTheMenuAgainSoThatQuitCanFollow) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "ABC"}));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  e.cells("G");
  e.key(Key::Escape);
  e.ch('s');
  e.ch('y');
  e.settle();
  EXPECT_EQ(tavo::doc.update, 0);
  EXPECT_EQ(dir.read("DOC.TVO"), tvo_file({"  #A", "GABC", "  "}));
  EXPECT_EQ(e.row(cfg.y_row + 2), kEscPrompt) << "back at the menu top";
  EXPECT_EQ(e.row(cfg.y_row + 3), kEscLabels);
  e.ch('q');
  e.ch('y');
  e.settle();
  EXPECT_TRUE(e.finished());
}

TEST_F(Menus, TheScreenHeightIsAnnouncedAndTheBackgroundIsNot) {
  cfg.voice_flg = vsu;
  voice_reset();
  cfg.beep_msg = 1;
  auto heard = [this] { return tavo::testing::vsu_heard(m); };
  auto spoken_as = [&](const char* text) {
    heard();
    voice(text);
    return heard();
  };
  const auto twenty = spoken_as("20ｷﾞｮｰｶﾞ'ﾒﾝ"), twenty_five = spoken_as("25ｷﾞｮｰｶﾞ'ﾒﾝ");
  m.bells.clear();
  scrn_size();
  EXPECT_EQ(heard(), twenty);
  EXPECT_EQ(row(20), kEditLabels) << "the labels under the shorter editing area";
  EXPECT_EQ(row(24), "");
  scrn_size();
  EXPECT_EQ(heard(), twenty_five);
  EXPECT_EQ(m.bells, (std::vector<int>{2, 1})) << "double for 20 lines, single for 25";
  EXPECT_EQ(row(24), kEditLabels);

  m.bells.clear();
  std::string before = row(cfg.y_row + 2);
  ASSERT_EQ(cfg.back_color_flg, 1) << "blue by default";
  flame_back();
  EXPECT_EQ(cfg.back_color_flg, 0);
  EXPECT_EQ(con.back_atrv, 0);
  flame_back();
  EXPECT_EQ(con.back_atrv, 0x10);
  EXPECT_TRUE(heard().empty());
  EXPECT_TRUE(m.bells.empty());
  EXPECT_EQ(row(cfg.y_row + 2), before) << "no message";
  voice_reset();
  cfg.voice_flg = 0;
}

}  // namespace
}  // namespace tavo::test
