#include "commands/kana_menu.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "braille/cell_code.h"
#include "base/settings.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "speech/speech_fixture.h"
#include "speech/voice.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using tavo::testing::utf8;

constexpr const char* kQuestion =
    "ｶﾅｹ'ｰｼｷ,1ｽﾐｼﾞﾃ'ﾝｼﾞ,2ｽﾐｼﾞ,3ﾜ'ｴｰ ｺﾝｻﾞｲ,4ﾜ'ｴｰ ｺﾝｻﾞｲｽ'ﾐｼﾞ,5ﾀﾞｸﾃﾝ ﾋｮｰｼﾞ ﾍ'ﾝｺｰ";

class KanaMenu : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    cfg.voice_flg = vsu;
    voice_reset();
    doc({"", "A"});
    m.idle_hook = [this] {
      if (rounds_.empty()) throw std::runtime_error("the menu reads on");
      Round r = std::move(rounds_.front());
      rounds_.pop_front();
      if (r.look) r.look();
      for (const KeyEvent& k : r.keys) m.push(k);
    };
  }
  void TearDown() override {
    voice_reset();
    cfg.voice_flg = 0;
    World::TearDown();
  }
  // The device's utterances for a speech text.
  std::vector<std::string> spoken_as(const char* text) {
    heard();
    voice(text);
    return heard();
  }
  std::vector<std::string> heard() { return tavo::testing::vsu_heard(m); }
  // Keys pressed the next time the menu waits (keys typed while it still
  // speaks are taken by the speech output); `look` runs first.
  void answer(std::vector<KeyEvent> keys, std::function<void()> look = nullptr) {
    rounds_.push_back({std::move(keys), std::move(look)});
  }
  struct Round {
    std::vector<KeyEvent> keys;
    std::function<void()> look;
  };
  std::deque<Round> rounds_;

  static std::string row(int y) {
    std::string s = cells_utf8(con.vram.cell[y - 1], SCREEN_W);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

KeyEvent ch(char c) { return KeyEvent{Key::Char, KeyKind::Press, 0, static_cast<uint32_t>(c), static_cast<uint32_t>(c), 0}; }
KeyEvent fn(Key k) { return KeyEvent{k, KeyKind::Press, 0, 0, 0, 0}; }
// A key of the keyboard's kana mode: the key `base` typing a half-width
// katakana.
KeyEvent kana(char base, uint32_t katakana) {
  return KeyEvent{Key::Char, KeyKind::Press, 0, static_cast<uint32_t>(base), katakana, 0};
}

TEST_F(KanaMenu, ChoosesTheKanaForm) {
  struct Case {
    const char* what;
    std::vector<KeyEvent> keys;
    int kana_type, daku_type;
  };
  const Case cases[] = {
      {"1: ink and braille", {ch('1')}, 2, 0},
      {"F2: ink only", {fn(Key::F2)}, 4, 0},
      {"kana of the key 2", {kana('2', 0xFF8C)}, 4, 0},  // ﾌ
      {"3: Japanese and English", {ch('3')}, 3, 0},
      {"kana of the key 3", {kana('3', 0xFF71)}, 3, 0},  // ｱ
      {"F4: Japanese and English, ink only", {fn(Key::F4)}, 5, 0},
      {"5: separate voiced marks", {ch('5')}, 0, 1},
      {"kana of the key 5", {kana('5', 0xFF74)}, 0, 1},  // ｴ
      {"Esc", {fn(Key::Escape)}, 0, 0},
      {"F10", {fn(Key::F10)}, 0, 0},
      {"unknown keys are passed over", {ch('x'), ch('6'), fn(Key::F7), fn(Key::F3)}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cfg.kana_type = 0;  // none of the choices: tells "unchanged" apart
    cfg.daku_type = 0;
    answer(c.keys);
    chenge_kana_zkana();
    EXPECT_EQ(cfg.kana_type, c.kana_type);
    EXPECT_EQ(cfg.daku_type, c.daku_type);
    EXPECT_FALSE(m.has_pending_keys());
  }
  cfg.daku_type = 1;
  answer({fn(Key::F5)});
  chenge_kana_zkana();
  EXPECT_EQ(cfg.daku_type, 0) << "toggled back";
}

TEST_F(KanaMenu, AsksInThreeFormsAndRepeatsOnPlus) {
  cfg.beep_msg = 1;
  heard();
  std::string labels, prompt;
  answer({ch('+')}, [&] {
    labels = row(cfg.y_row + 3);
    prompt = row(cfg.y_row + 2);
  });
  answer({ch('1')});
  chenge_kana_zkana();
  EXPECT_EQ(labels, utf8(u8"    墨点混  墨字  和英混 和英墨 濁点変    ２級点                       編集"));
  EXPECT_EQ(prompt, utf8(u8"かな表示 1:墨字点字混在 2:墨字表示 3:和英混在 4:和英墨字 5:濁点表示変更 .. ?"));
  std::vector<std::string> said = heard(), question = spoken_as(kQuestion);
  ASSERT_FALSE(question.empty());
  std::vector<std::string> twice = question;
  twice.insert(twice.end(), question.begin(), question.end());
  EXPECT_EQ(said, twice);
  EXPECT_EQ(cfg.kana_type, 2);
  EXPECT_EQ(m.bells.back(), 2) << "a double beep at the end";
  EXPECT_EQ(row(cfg.y_row + 3).substr(0, 11), utf8(u8"     保管")) << "the editing labels are back";
}

TEST_F(KanaMenu, F6SwitchesGrade2Mode) {
  heard();
  answer({fn(Key::F6)});
  chenge_kana_zkana();
  EXPECT_EQ(cfg.level2_flg, 1);
  EXPECT_EQ(cfg.kana_type, 3);
  EXPECT_EQ(cfg.disp_type, nhk);
  std::vector<std::string> said = heard(), want = spoken_as(kQuestion);
  want.push_back("ﾆ'ｷｭｰ ﾃﾝｼﾞﾓ'ｰﾄﾞｵ'ﾝ");
  EXPECT_EQ(said, want);
}

}  // namespace
}  // namespace tavo::test
