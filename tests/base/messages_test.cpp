// Every message of the table: its three forms are there and fit what each
// form goes to, and saying one reaches the comment line in its screen form.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "base/feedback.h"
#include "base/messages.h"
#include "base/settings.h"
#include "platform/cp932.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

// The conversions of a format: "%s", "%d", "%5lu" ... as their letters.
std::string conversions(const char* f) {
  std::string out;
  for (const char* p = f; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0123456789.lh", *p)) ++p;
    if (*p) out += *p == 'd' || *p == 'u' || *p == 'c' || *p == 'x' ? 'i' : *p;
  }
  return out;
}

bool has_double_byte(const char* s) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p)
    if (cp932_is_lead(*p)) return true;
  return false;
}

TEST(MessageTable, EveryMessageHasItsFormsAndTheyAgree) {
  std::set<std::string> ids;
  for (int i = 0; i < MSG_COUNT; ++i) {
    const Message& m = message(static_cast<MsgId>(i));
    SCOPED_TRACE(m.id);
    EXPECT_TRUE(ids.insert(m.id).second) << "declared twice";
    // Every message is spoken; one that is shown is also on the braille
    // display. Only spoken announcements have neither of the other two.
    ASSERT_NE(m.speech, nullptr);
    EXPECT_STRNE(m.speech, "");
    if (m.screen) EXPECT_NE(m.braille, nullptr) << "shown but not on the braille display";
    const char* braille = m.braille ? m.braille : "";
    const char* screen = m.screen ? m.screen : "";
    // One argument at most, the same kind in every form that shows it.
    std::string cs = conversions(m.speech), cb = conversions(braille), cv = conversions(screen);
    EXPECT_LE(cv.size(), 1u);
    for (const std::string* c : {&cs, &cb})
      if (!c->empty() && !cv.empty()) EXPECT_EQ(*c, cv);
    EXPECT_LE(cs.size(), 1u);
    EXPECT_LE(cb.size(), 1u);
    // The devices take half-width text; the speech marks are not braille.
    EXPECT_FALSE(has_double_byte(m.speech));
    EXPECT_FALSE(has_double_byte(braille));
    EXPECT_EQ(std::strpbrk(braille, "'*~"), nullptr);
    // The comment line holds 79 bytes; an argument may make it longer.
    if (cv.empty()) EXPECT_LE(std::strlen(screen), 79u);
  }
}

class SayTest : public World {};

TEST_F(SayTest, AMessageReachesSpeechAndTheCommentLineWithItsBells) {
  cfg.voice_flg = 3;  // a device, so the speech form is sent
  m.bells.clear();
  say(MSG_LINES_OVERFLOW);
  EXPECT_NE(vram_row(cfg.y_row + 2).find("行があふれました"), std::string::npos);
  EXPECT_EQ(m.bells, std::vector<int>{3});
  EXPECT_FALSE(m.lpt_bytes.empty());
}

}  // namespace
}  // namespace tavo::test

namespace tavo::test {
namespace {

// Bells are heard after what they belong to is on the screen: a terminal
// keeps the bells of a double beep apart, and that pause must not hold the
// text back.
class BellsAfterTheScreen : public World {
 protected:
  struct Recorder : HeadlessMachine {
    std::vector<std::string> rows_at_bell;
    int row = 0;
    void bell(int count) override {
      rows_at_bell.push_back(row_utf8(row));
      HeadlessMachine::bell(count);
    }
  };
};

TEST_F(BellsAfterTheScreen, AMessageAndAQuestionAreShownBeforeTheirBells) {
  Recorder r;
  set_machine(&r);
  r.row = cfg.y_row + 2;
  say(MSG_LINES_OVERFLOW);
  ASSERT_EQ(r.rows_at_bell.size(), 1u);
  EXPECT_NE(r.rows_at_bell[0].find(utf8_from_cp932("行があふれました")), std::string::npos);

  KeyEvent y{Key::Char, KeyKind::Press, 0, 'y', 'y', 0};
  r.push(y);
  EXPECT_EQ(ask(MSG_ASK_SAVE_TEXT, 1), 1);
  ASSERT_EQ(r.rows_at_bell.size(), 2u);
  EXPECT_NE(r.rows_at_bell[1].find(utf8_from_cp932("編集テキストを保管しますか")), std::string::npos);
  set_machine(&m);
}

}  // namespace
}  // namespace tavo::test
