#include "screen/prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "base/settings.h"
#include "platform/console.h"
#include "speech/speech_fixture.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using tavo::testing::utf8;

class Prompts : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    doc({"", "A"});
  }
  static std::string comment_line() { return vram_row(cfg.y_row + 2); }
  // A key of the keyboard's kana mode: the key `base` typing a half-width katakana.
  void kana(char base, uint32_t katakana) {
    m.push(KeyEvent{Key::Char, KeyKind::Press, 0, static_cast<uint32_t>(base), katakana, 0});
  }
};

TEST_F(Prompts, AHintMovedOverALongTextLeavesNoHalfCharacter) {
  // 36 two-column characters, then more: cut at 79 columns, the hint covers
  // columns 72 to 78, and the character at 71-72 would lose its second byte.
  std::string text;
  for (int i = 0; i < 45; ++i) text += "あ";
  press('y');
  askyn(1, "%s", text.c_str());
  std::string row = comment_line();
  EXPECT_EQ(row.substr(71, 7), " [Y/N] ");
  EXPECT_EQ(row.substr(68, 3), "\x82\xA0 ") << "the cut character is blanked whole";
  EXPECT_EQ(row.substr(0, 70), text.substr(0, 70)) << "the characters before it are whole";

  // Ending on a whole character needs no blank: 1 single-byte column first.
  press('y');
  askyn(1, "%s", ("x" + text).c_str());
  row = comment_line();
  EXPECT_EQ(row.substr(69, 2), "\x82\xA0");
  EXPECT_EQ(row.substr(71, 7), " [Y/N] ");
}

TEST_F(Prompts, AKanaAnswerIsEchoedLikeALetter) {
  kana('y', 0xFF9D);  // ﾝ: yes
  EXPECT_EQ(askyn(1, "ok?"), 1);
  std::string row = comment_line();
  EXPECT_EQ(row.substr(0, 11), "ok? [Y/N] \xDD");
  kana('q', 0xFF80);  // ﾀ: cancel
  EXPECT_EQ(askyn(2, "ok?"), -1);
  EXPECT_EQ(comment_line().substr(10, 1), "\xC0");
}

}  // namespace
}  // namespace tavo::test
