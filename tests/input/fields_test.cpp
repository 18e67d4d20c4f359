#include "commands/braille_field.h"
#include "screen/fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "braille/cell_code.h"
#include "base/settings.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "store/line_store.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Fields : public World {
 protected:
  void key(Key k) {
    m.push(KeyEvent{k, KeyKind::Press, 0, 0, 0, 0});
  }
  // One key event per character (the literal is CP932, as all of ours).
  void type(const std::string& text) {
    for (uint32_t cp : code_points(text)) m.push(KeyEvent{Key::Char, KeyKind::Press, 0, cp < 0x80 ? cp : 0, cp, 0});
  }
  std::string edit(const std::string& start, int pos, int num = 0) {
    std::strcpy(buf, start.c_str());
    gotoxy(1, 10);
    key(Key::Enter);
    Input(buf, num, pos);
    return buf;
  }
  char buf[100];
  char big[300];
};

// What typing does to a field's text: a default not yet edited goes whole
// at the first character, cursor and editing keys keep it; nothing is ever
// stored past the field's end, a character that does not fit beeps.
TEST_F(Fields, EditingRules) {
  struct Case {
    const char* what;
    const char* start;
    int pos, ins;
    std::vector<Key> keys_first;
    const char* typed;
    const char* result;
    size_t beeps;
  } cases[] = {
      {"a typed character replaces the default", "ABC     ", 3, 0, {}, "x", "x       ", 0},
      {"in insert mode too", "ABC     ", 3, 1, {}, "x", "x       ", 0},
      {"after a cursor key the default is edited", "ABC     ", 3, 0, {Key::Right, Key::Left}, "x", "ABx     ", 0},
      {"inserting after one", "ABC     ", 3, 1, {Key::Left, Key::Right}, "x", "ABxC    ", 0},
      {"End goes to the end of the text", "AB      ", 1, 0, {Key::End}, "CD", "ABCD    ", 0},
      {"Home to its start", "AB      ", 2, 1, {Key::Home}, "C", "CAB     ", 0},
      {"the last position is typed once", "ABCD", 1, 0, {Key::End}, "XY", "ABCX", 1},
      {"insert never pushes text out", "ABCD", 1, 1, {Key::Right}, "X", "ABCD", 1},
      {"blanks at the end make room", "ABC ", 1, 1, {Key::Right}, "X", "AXBC", 0},
      {"a double-byte character needs two bytes", "ABC ", 1, 0, {Key::End}, "編", "ABC ", 1},
      {"function keys type nothing", "    ", 1, 0, {Key::PageUp, Key::F1}, "a", "a   ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fields.insflg = c.ins;
    m.bells.clear();
    for (Key k : c.keys_first) key(k);
    type(c.typed);
    EXPECT_EQ(edit(c.start, c.pos), c.result);
    EXPECT_EQ(m.bells.size(), c.beeps);
  }
}

TEST_F(Fields, CtrlYEmptiesTheField) {
  fields.insflg = 0;
  m.push(KeyEvent{Key::Char, KeyKind::Press, MOD_CTRL, 'y', 0, 0});
  type("z");
  EXPECT_EQ(edit("/old/ro.TVO ", 5), "z           ");
}

// A field longer than its place on the screen scrolls within it.
TEST_F(Fields, AWideFieldScrollsWithinItsPlace) {
  fields.insflg = 0;
  std::string start(255, ' ');
  std::strcpy(big, start.c_str());
  std::string typed(200, 'a');
  typed += "END";
  type(typed);
  key(Key::Enter);
  gotoxy(11, 12);
  EXPECT_EQ(Input(big, 0, 1, 20), 13);
  std::string got(big);
  EXPECT_EQ(got.substr(0, 203), typed) << "nothing typed is dropped";
  std::string row = vram_row(12);
  EXPECT_EQ(row.substr(10, 20), std::string(16, 'a') + "END ") << "the end of the text shows, and the cursor after it";
  EXPECT_EQ(row.substr(30, 5), "     ") << "and nothing past its place";
}

TEST_F(Fields, TheCursorShowsWhileTheFieldIsEdited) {
  cursor(0);
  std::vector<std::pair<bool, int>> seen;
  m.idle_hook = [&] {
    seen.emplace_back(m.cursor_visible(), m.cursor_x());
    if (seen.size() == 1) key(Key::Right); else key(Key::Enter);
  };
  std::strcpy(buf, "abcd");
  gotoxy(3, 10);
  EXPECT_EQ(Input(buf, 0, 2), 13);
  EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 4}, {true, 5}}));
  screen_flush();
  EXPECT_FALSE(m.cursor_visible()) << "hidden again at the end";
}

TEST_F(Fields, DeletingADoubleByteCharacter) {
  key(Key::Delete);
  EXPECT_EQ(edit("A編集B", 2), "A集B  ");
}

TEST_F(Fields, NumberFieldsTakeDigitsOnly) {
  fields.insflg = 0;
  type("５a7");
  EXPECT_EQ(edit("    ", 1, 1), "57  ");
}

TEST_F(Fields, AltKeysTypeNothingButAltFunctionKeysCount) {
  fields.insflg = 0;
  m.push(KeyEvent{Key::Char, KeyKind::Press, MOD_ALT, 'a', 0, 0});
  m.push(KeyEvent{Key::Up, KeyKind::Press, MOD_ALT, 0, 0, 0});  // would end the field
  type("b");
  m.push(KeyEvent{Key::F1, KeyKind::Press, MOD_ALT, 0, 0, 0});  // a function key, no character
  type("c");
  EXPECT_EQ(edit("    ", 1), "bc  ");
}

TEST_F(Fields, BrailleFieldRefusesACellBeyondItsMax) {
  uint8_t cells[8] = "AB";
  gotoxy(5, 10);
  m.push(KeyEvent{Key::Char, KeyKind::Press, 0, 'f', 'f', 0});
  m.push(KeyEvent{Key::Char, KeyKind::Release, 0, 'f', 0, 0});
  key(Key::Enter);
  EXPECT_EQ(ten_Input(cells, 2, 0), 13);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(cells)), "AB");
  EXPECT_EQ(m.bells, (std::vector<int>{3}));
}

// Seen from the writing side the field ends at column 73 and grows to the
// left; the cursor stands on its cell (cell 1 is the rightmost).
TEST_F(Fields, WritingSideBrailleFieldGrowsLeftFrom73) {
  cfg.totumen = 0;
  cfg.disp_type = tenji;
  uint8_t cells[8] = "AB";
  gotoxy(5, 10);
  struct Seen { int cursor, first, last; };
  std::vector<Seen> seen;
  std::vector<std::function<void()>> next = {
      [&] { key(Key::Left); },  // the mirrored view: Left moves to the next cell
      [&] { m.push(KeyEvent{Key::Char, KeyKind::Press, 0, 'f', 'f', m.now_us()});
            m.push(KeyEvent{Key::Char, KeyKind::Release, 0, 'f', 0, m.now_us()}); },
      [&] { key(Key::Enter); },
  };
  m.idle_hook = [&] {
    int first = 0, last = 0;
    for (int x = 1; x <= 80; ++x)
      if (m.char_at(x, 10) != ' ') {
        if (!first) first = x;
        last = x;
      }
    seen.push_back({m.cursor_x(), first, last});
    next.at(seen.size() - 1)();
  };
  EXPECT_EQ(ten_Input(cells, 5, 0), 13);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(cells)), "AAB");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, 70);
  EXPECT_EQ(seen[0].last, 73);
  EXPECT_EQ(seen[0].cursor, 72) << "on cell 1";
  EXPECT_EQ(seen[1].cursor, 70) << "on cell 2";
  EXPECT_EQ(seen[2].first, 68) << "a third cell to the left";
  EXPECT_EQ(seen[2].last, 73);
  EXPECT_EQ(seen[2].cursor, 68) << "on cell 3";
}

TEST_F(Fields, QuestionsEndOnlyOnTheirAnswers) {
  key(Key::Escape);
  type("n");
  EXPECT_EQ(askyn(1, "ok?"), 0) << "yes/no ignores Esc";
  type("nq");
  key(Key::Enter);
  EXPECT_EQ(askyn(0, "ok?"), 1) << "an acknowledgement takes yes only";
  type("q");
  EXPECT_EQ(askyn(2, "ok?"), -1);
  type("y");
  askyn(1, std::string(90, 'x').c_str());
  std::string row = vram_row(cfg.y_row + 2);
  EXPECT_EQ(row.substr(71, 7), " [Y/N] ") << "the hint ends by column 78";
}

TEST_F(Fields, ADoubleByteCharacterIsNoOneKeyAnswer) {
  type("ズn");  // ズ is 0x83 0x59, and 0x59 is 'Y'
  EXPECT_EQ(askyn(1, "ok?"), 0);
  type("Ｍq");  // Ｍ is 0x82 0x6C, and 0x6C is 'l'
  EXPECT_EQ(input_1(), 0x82);
  EXPECT_EQ(input_1(), 'Q');
}

TEST_F(Fields, NumericPromptRange) {
  char field[8] = "    ";
  INPUT_PRM p{1, 9, 23, 1, field, "x:[    ]", "%s", "%s", 1, 1000};
  fields.insflg = 0;
  type("1000");
  key(Key::Enter);
  key(Key::Left);  // the cursor stays where the refused answer left it
  key(Key::Left);
  key(Key::Left);
  type("999 ");
  key(Key::Enter);
  EXPECT_EQ(input_parm(&p), 1);
  EXPECT_EQ(std::string(field), "999 ");
  EXPECT_EQ(m.bells, (std::vector<int>{3})) << "1000 was refused";
}

}  // namespace
}  // namespace tavo::test
