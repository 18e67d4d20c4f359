#include "input/keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "braille/cell_code.h"
#include "base/settings.h"
#include "input/six_key.h"
#include "platform/console.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Keys : public World {
 public:
  uint64_t t = 2'000'000;
  void ev(Key k, KeyKind kind, uint8_t mods = 0, uint32_t base = 0, uint32_t text = 0, int after_ms = 5) {
    t += static_cast<uint64_t>(after_ms) * 1000;
    m.push(KeyEvent{k, kind, mods, base, text, t});
  }
  void tap(Key k, uint8_t mods = 0) {
    ev(k, KeyKind::Press, mods);
    ev(k, KeyKind::Release, mods);
  }
  void tap(char c, uint8_t mods = 0) {
    uint32_t text = (mods & MOD_CTRL) ? 0 : static_cast<uint32_t>(c);
    ev(Key::Char, KeyKind::Press, mods, static_cast<uint32_t>(std::tolower(c)), text);
    ev(Key::Char, KeyKind::Release, mods, static_cast<uint32_t>(std::tolower(c)));
  }
  // Presses all the keys, then releases them.
  void chord(const std::string& keys, int gap_ms = 10) {
    for (char c : keys) ev(Key::Char, KeyKind::Press, 0, static_cast<uint32_t>(c), static_cast<uint32_t>(c), gap_ms);
    if (m.reports_releases())
      for (char c : keys) ev(Key::Char, KeyKind::Release, 0, static_cast<uint32_t>(c), 0, 30);
  }
  // The next text (cell) or command: "cell X" or "cmd N".
  std::string next() {
    unsigned ch;
    int cmd_key;
    int s = get_key(&ch, &cmd_key);
    return s ? "cell " + std::string(1, static_cast<char>(ch)) : "cmd " + std::to_string(ch);
  }
  static std::string cmd(int c) { return "cmd " + std::to_string(c); }
  static std::string cell(char c) { return "cell " + std::string(1, c); }
};

TEST_F(Keys, KeyCodes) {
  struct Case { const char* what; std::function<void(Keys*)> keys; unsigned code; } cases[] = {
      {"Ctrl+E", [](Keys* k) { k->tap('e', MOD_CTRL); }, 0x0005},
      {"Ctrl+Up", [](Keys* k) { k->tap(Key::Up, MOD_CTRL); }, 0xFD1E},
      {"^Q w", [](Keys* k) { k->tap('q', MOD_CTRL); k->tap('w'); }, 0x1117},
      {"^L 2", [](Keys* k) { k->tap('l', MOD_CTRL); k->tap('2'); }, 0x0C32},
      {"^K Tab", [](Keys* k) { k->tap('k', MOD_CTRL); k->tap(Key::Tab); }, 0x0B09},
      {"Shift+F8", [](Keys* k) { k->tap(Key::F8, MOD_SHIFT); }, 0xFEE7},
      {"F1", [](Keys* k) { k->tap(Key::F1); }, 0x00E0},
      {"End", [](Keys* k) { k->tap(Key::End); }, HELP},
      {"PgDn", [](Keys* k) { k->tap(Key::PageDown); }, RLDN},
      {"Del", [](Keys* k) { k->tap(Key::Delete); }, 0x0007},
      {"Shift+Enter", [](Keys* k) { k->tap(Key::Enter, MOD_SHIFT); }, 0xFE0D},
      {"a in six-key mode", [](Keys* k) { k->tap('a'); }, 'A'},
      {"keypad 5 with Num Lock", [](Keys* k) { k->ev(Key::KP5, KeyKind::Press, 0, 0, '5'); }, '5'},
  };
  for (auto& c : cases) {
    c.keys(this);
    EXPECT_EQ(cmd_inkey(), c.code) << c.what;
  }
}

// In kana and romaji input shifted characters are plain text, and the
// keypad gives the small tsu and the apostrophe.
TEST_F(Keys, KanaInputKeyCodes) {
  cfg.key_kr6_flg = 1;
  struct Case { const char* what; Key key; uint32_t base, text; uint8_t mods; unsigned code; } cases[] = {
      {"a stays lower case", Key::Char, 'a', 'a', 0, 'a'},
      {"Shift+a", Key::Char, 'a', 'A', MOD_SHIFT, 'A'},
      {"Shift+1 types '!'", Key::Char, '1', '!', MOD_SHIFT, '!'},
      {"Shift+',' types a plain '<'", Key::Char, ',', '<', MOD_SHIFT, '<'},
      {"Shift+F1", Key::F1, 0, 0, MOD_SHIFT, 0xFEE0},
      {"Shift+Enter", Key::Enter, 0, 0, MOD_SHIFT, 0xFE0D},
      {"keypad '.'", Key::KPDecimal, 0, '.', 0, 0x00AF},
      {"keypad Del without Num Lock", Key::KPDecimal, 0, 0, 0, 0x0007},
      {"keypad '+'", Key::KPPlus, 0, '+', 0, '\''},
      {"Shift+keypad '+' is plain text", Key::KPPlus, 0, '+', MOD_SHIFT, '+'},
      {"Shift+keypad '-' keeps the marker", Key::KPMinus, 0, '-', MOD_SHIFT, 0xFE2D},
  };
  for (auto& c : cases) {
    ev(c.key, KeyKind::Press, c.mods, c.base, c.text);
    EXPECT_EQ(cmd_inkey(), c.code) << c.what;
  }
}

TEST_F(Keys, ARepeatingCtrlKeyIsDroppedAPressedOneIsNot) {
  tap('5', MOD_CTRL);
  ev(Key::Char, KeyKind::Repeat, MOD_CTRL, '5', 0, 40);  // held down
  tap('5', MOD_CTRL);                                    // pressed again
  tap('6', MOD_CTRL);
  EXPECT_EQ(cmd_inkey(), 0xFD35u);
  EXPECT_EQ(cmd_inkey(), 0xFD35u) << "the repeat was dropped, the second press kept";
  EXPECT_EQ(cmd_inkey(), 0xFD36u);
  // Two ^L commands in a row both arrive.
  tap('l', MOD_CTRL);
  tap('t', MOD_CTRL);
  tap('l', MOD_CTRL);
  tap('w', MOD_CTRL);
  EXPECT_EQ(cmd_inkey(), 0x0C14u);
  EXPECT_EQ(cmd_inkey(), 0x0C17u);
}

TEST_F(Keys, WithoutReleasesARepeatIsToldByItsPace) {
  m.set_reports_releases(false);
  ev(Key::Char, KeyKind::Press, MOD_CTRL, 'x', 0);
  ev(Key::Char, KeyKind::Press, MOD_CTRL, 'x', 0, 33);   // the terminal's auto-repeat
  ev(Key::Char, KeyKind::Press, MOD_CTRL, 'x', 0, 400);  // a second press
  tap(Key::Up);
  EXPECT_EQ(cmd_inkey(), 0x0018u);
  EXPECT_EQ(cmd_inkey(), 0x0018u);
  EXPECT_EQ(cmd_inkey(), static_cast<unsigned>(UP));
  // Two different Ctrl keys in quick succession are no repeat, even when
  // neither types a character.
  ev(Key::Up, KeyKind::Press, MOD_CTRL);
  ev(Key::Down, KeyKind::Press, MOD_CTRL, 0, 0, 40);
  EXPECT_EQ(cmd_inkey(), 0xFD1Eu);
  EXPECT_EQ(cmd_inkey(), 0xFD1Fu);
}

// Without key releases: a deliberate second press of the same Ctrl key
// (100 ms and more) arrives, the auto-repeat of a held key (25-40 a second)
// does not, and a key between two equal ones makes the second a new press.
TEST_F(Keys, WithoutReleasesQuickDoublePressesArriveAndHeldKeysRepeatOnce) {
  m.set_reports_releases(false);
  struct Press { char c; int after_ms; };
  struct Case { const char* what; std::vector<Press> keys; std::vector<unsigned> codes; } cases[] = {
      {"^L ^L 100 ms apart", {{'l', 0}, {'t', 30}, {'l', 100}, {'t', 30}}, {0x0C14, 0x0C14}},
      {"^K ^N ^K ^N briskly (140 ms between the ^K)", {{'k', 0}, {'n', 70}, {'k', 70}, {'n', 70}}, {0x0B0E, 0x0B0E}},
      {"^X ^X 100 ms apart", {{'x', 0}, {'x', 100}}, {0x18, 0x18}},
      {"^X held: the press, the repeat after the delay, then 40 a second dropped",
       {{'x', 0}, {'x', 500}, {'x', 25}, {'x', 25}, {'x', 25}, {'x', 40}, {'x', 40}, {'x', 40}, {'x', 40}},
       {0x18, 0x18}},
      {"^X ^Y ^X as fast as repeats", {{'x', 0}, {'y', 25}, {'x', 25}}, {0x18, 0x19, 0x18}},
  };
  for (auto& c : cases) {
    for (const Press& p : c.keys) ev(Key::Char, KeyKind::Press, MOD_CTRL, static_cast<uint32_t>(p.c), 0, p.after_ms);
    ev(Key::Up, KeyKind::Press, 0, 0, 0, 500);  // ends the case
    std::vector<unsigned> got;
    for (unsigned code; (code = cmd_inkey()) != static_cast<unsigned>(UP);) got.push_back(code);
    EXPECT_EQ(got, c.codes) << c.what;
  }
}

TEST_F(Keys, AltHeldBlocksInput) {
  ev(Key::AltL, KeyKind::Press);
  tap('y');
  ev(Key::AltL, KeyKind::Release);
  tap(Key::Up);
  EXPECT_EQ(cmd_inkey(), static_cast<unsigned>(UP));
}

TEST_F(Keys, StopKeyIsEscape) {
  run.stop_key = 1;
  EXPECT_EQ(cmd_inkey(), static_cast<unsigned>(ESC));
  EXPECT_EQ(run.stop_key, 0);
}

TEST_F(Keys, ThePollTakesOneKeyWithoutWaiting) {
  EXPECT_EQ(inkey(), 0) << "no key";
  struct Case { const char* what; Key key; uint32_t base, text; int want; } cases[] = {
      {"PgUp", Key::PageUp, 0, 0, RLUP},
      {"PgDn", Key::PageDown, 0, 0, RLDN},
      {"keypad 9 without Num Lock", Key::KP9, 0, 0, RLUP},
      {"keypad 3 without Num Lock", Key::KP3, 0, 0, RLDN},
      {"keypad 9 with Num Lock", Key::KP9, 0, '9', '9'},
      {"a digit", Key::Char, '5', '5', '5'},
      {"Esc", Key::Escape, 0, 0, ESC},
  };
  for (auto& c : cases) {
    ev(c.key, KeyKind::Press, 0, c.base, c.text);
    m.advance(t - m.now_us());
    EXPECT_EQ(inkey(), c.want) << c.what;
  }
}

TEST_F(Keys, MirroredPatternsSwapLeftAndRight) {
  EXPECT_EQ(conv_key_code(RIGHT), CUR_RIGHT);
  cfg.totumen = 0;
  EXPECT_EQ(conv_key_code(RIGHT), CUR_LEFT);
  EXPECT_EQ(conv_key_code(0xFE1D), LINE_END);
  cfg.disp_type = nabcc;
  EXPECT_EQ(conv_key_code(RIGHT), CUR_RIGHT);
}

TEST_F(Keys, TheCursorStandsOnItsCell) {
  struct Case { const char* what; int type, side, numbers, cols, x, col; } cases[] = {
      {"patterns", tenji, 1, 0, 32, 5, 9},
      {"patterns with line numbers", tenji, 1, 1, 32, 1, 7},
      {"mirrored", tenji, 0, 0, 32, 3, 75},
      {"mirrored with line numbers", tenji, 0, 1, 32, 1, 73},
      {"NABCC", nabcc, 1, 0, 32, 5, 5},
      {"katakana with line numbers", kata, 0, 1, 32, 5, 11},
      {"kana from the writing side is not mirrored", kana, 0, 0, 32, 3, 5},
      {"after a 40-cell line", tenji, 1, 0, 40, 41, 79},
      {"after a 40-cell line, mirrored", tenji, 0, 0, 40, 41, 1},
      {"after a 40-cell line, NABCC", nabcc, 1, 0, 40, 41, 40},
      {"cell 40 of a 40-cell line", tenji, 1, 0, 40, 40, 79},
  };
  for (auto& c : cases) {
    cfg.disp_type = c.type;
    cfg.totumen = c.side;
    cfg.line_no_flg = c.numbers;
    tavo::doc.page_col = c.cols;
    conv.no_end_line = c.cols == 40;
    tavo::doc.dx = c.x;
    tavo::doc.dy = 4;
    cur_set();
    EXPECT_EQ(wherex(), c.col) << c.what;
    EXPECT_EQ(wherey(), 5) << c.what;
  }
}

TEST_F(Keys, Chords) {
  chord("fj");
  EXPECT_EQ(next(), cell('C'));
  chord("fdsjkl");
  EXPECT_EQ(next(), cell('='));
  tap('a');  // not a dot key of the Perkins layout
  EXPECT_EQ(next(), cmd(CUR_LEFT));
  rev_ten_code();
  chord("fj");
  EXPECT_EQ(next(), cell('C'));
  chord("f");
  EXPECT_EQ(next(), cell('@')) << "mirrored: F is dot 4";
  rev_ten_code();
  chord("f");
  EXPECT_EQ(next(), cell('A'));
}

TEST_F(Keys, ARepeatDuringAChordAddsNothing) {
  ev(Key::Char, KeyKind::Press, 0, 'f', 'f');
  ev(Key::Char, KeyKind::Repeat, 0, 'f', 'f', 700);
  ev(Key::Char, KeyKind::Press, 0, 'd', 'd');
  ev(Key::Char, KeyKind::Release, 0, 'f');
  ev(Key::Char, KeyKind::Release, 0, 'd');
  EXPECT_EQ(next(), cell('B'));
  ev(Key::Char, KeyKind::Repeat, 0, 'k', 'k');  // a stray repeat is no cell
  tap(Key::Down);
  EXPECT_EQ(next(), cmd(CUR_DOWN));
}

// A dot key only types a cell when its key value is printable text: held
// with Ctrl it is the command bound to the Ctrl key, and a keypad dot key
// without Num Lock is the cursor key it then is.
TEST_F(Keys, DotKeysThatAreCommands) {
  struct Case {
    const char* what;
    int layout;
    Key key;
    uint32_t base, text;
    uint8_t mods;
    std::string want;
  } cases[] = {
      {"Ctrl+'.' in kani (dot 6)", kani, Key::Char, '.', 0, MOD_CTRL, cmd(VOICE_ON_OFF)},
      {"Ctrl+'.' in kani_r (dot 3)", kani_r, Key::Char, '.', 0, MOD_CTRL, cmd(VOICE_ON_OFF)},
      {"Ctrl+keypad 5 in tenk_0 (dot 5)", tenk_0, Key::KP5, 0, '5', MOD_CTRL, cmd(VOICE_READ_LINE)},
      {"keypad 1 without Num Lock in tenk_0 (End)", tenk_0, Key::KP1, 0, 0, 0, cmd(MODE_MENU)},
      {"keypad 3 without Num Lock in tenk_0 (PgDn)", tenk_0, Key::KP3, 0, 0, 0, cmd(ROLL_DOWN)},
      {"keypad 1 with Num Lock in tenk_0", tenk_0, Key::KP1, 0, '1', 0, cell('A')},
      {"'.' in kani", kani, Key::Char, '.', '.', 0, cell(static_cast<char>(keyin_table[1 << 5]))},
  };
  for (auto& c : cases) {
    cfg.kytype = c.layout;
    ev(c.key, KeyKind::Press, c.mods, c.base, c.text);
    ev(c.key, KeyKind::Release, c.mods, c.base);
    EXPECT_EQ(next(), c.want) << c.what;
  }
}

TEST_F(Keys, ChordsByTimingWithoutReleases) {
  m.set_reports_releases(false);
  chord("fj", 20);
  EXPECT_EQ(next(), cell('C'));
  chord("f", 200);
  chord("j", 200);
  EXPECT_EQ(next(), cell('A'));
  EXPECT_EQ(next(), cell('@'));
  chord("ff", 20);  // the same key twice is two cells
  EXPECT_EQ(next(), cell('A'));
  EXPECT_EQ(next(), cell('A'));
  chord("f", 200);
  tap(Key::Down);   // a non-dot key ends the chord and is not lost
  EXPECT_EQ(next(), cell('A'));
  EXPECT_EQ(next(), cmd(CUR_DOWN));
}

TEST_F(Keys, SpaceAtTheEndOfAFullLineBeeps) {
  tavo::doc.page_col = 32;
  tavo::doc.dx = 33;
  tap(' ');
  EXPECT_EQ(next(), cell(' '));
  EXPECT_EQ(m.bells, (std::vector<int>{1}));
}

TEST_F(Keys, TenKeyLayoutMovesEditingKeysToTheTopRow) {
  cfg.kytype = tenk;
  tap('8');
  EXPECT_EQ(next(), cell(' '));
  tap('2');
  EXPECT_EQ(next(), cmd(CUR_LEFT));
  ev(Key::KP4, KeyKind::Press, 0, 0, '4');
  ev(Key::KP5, KeyKind::Press, 0, 0, '5');
  ev(Key::KP4, KeyKind::Release);
  ev(Key::KP5, KeyKind::Release);
  EXPECT_EQ(next(), cell('C')) << "keypad 4 and 5 are dots 1 and 4";
  cfg.kytype = perk;
  tap('8');
  tap(Key::Up);
  EXPECT_EQ(next(), cmd(CUR_UP)) << "with Perkins the 8 has no binding";
}

// The pause key ('.') stops the speech queue until the next key, which it
// leaves for the reader; Ctrl+Break also ends the pause.
TEST_F(Keys, ThePauseKeyHoldsSpeechBack) {
  cfg.voice_flg = vsu;
  voice_reset();
  m.lpt_busy_polls = INT_MAX;
  pr_string_set("abcdefgh");
  m.lpt_bytes.clear();
  m.lpt_busy_polls = 0;
  tap('.');
  ev(Key::Char, KeyKind::Press, 0, 'x', 'x', 500);
  m.advance(t - 500'000 - m.now_us());  // the '.' is there
  pr_char_out();
  EXPECT_TRUE(m.lpt_bytes.empty()) << "nothing was spoken during the pause";
  EXPECT_EQ(speech.v_set_count, 8);
  EXPECT_EQ(m.bells, (std::vector<int>{1, 2}));
  EXPECT_TRUE(sence_key()) << "the key that ended the pause is still waiting";
  EXPECT_EQ(inkey(), 'x');
  voice_buf_flush();
  EXPECT_EQ(m.lpt_bytes.size(), 8u);

  m.lpt_busy_polls = INT_MAX;
  pr_string_set("ij");
  m.lpt_busy_polls = 0;
  tap('.');
  ev(Key::Pause, KeyKind::Press, MOD_CTRL, 0, 0, 500);
  m.advance(t - 500'000 - m.now_us());
  pr_char_out();
  EXPECT_EQ(run.stop_key, 1) << "the break ended the pause and is left for the next poll";
  EXPECT_EQ(voice_inkey(), -1);
  EXPECT_EQ(speech.voice_abort, 1);
  cfg.voice_flg = 0;
}

}  // namespace
}  // namespace tavo::test
