// Kana and romaji typed into the editor: the keys through the key reader,
// the cells through the writing rules into the document line at the cursor
// and into a braille field, the switches of the input method.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/settings.h"
#include "commands/braille_field.h"
#include "commands/command_table.h"
#include "commands/edit_loop.h"
#include "input/keys.h"
#include "input/romaji.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/fields.h"
#include "screen/render.h"
#include "screen/status.h"
#include "store/line_store.h"
#include "support/editor_harness.h"
#include "support/world.h"
#include "store/phrases.h"

namespace tavo::test {
namespace {

constexpr int K = KR_KANA;
constexpr int R = KR_ROMA;

// Keys as a string: a byte is the key that types it (a capital with Shift,
// a half-width kana as a kana keyboard gives it); \b BS, \x1b ESC, \t Tab,
// \r Enter, \x1c Right, \x1d Left.
void push_keys(HeadlessMachine& m, const std::string& keys) {
  for (char c : keys) {
    uint8_t b = static_cast<uint8_t>(c);
    KeyEvent ev;
    switch (c) {
      case '\b': ev.key = Key::Backspace; break;
      case '\x1b': ev.key = Key::Escape; break;
      case '\t': ev.key = Key::Tab; break;
      case '\r': ev.key = Key::Enter; break;
      case '\x1c': ev.key = Key::Right; break;
      case '\x1d': ev.key = Key::Left; break;
      default:
        ev.key = Key::Char;
        ev.text = cp932_byte_unicode(b);
        ev.base = b >= 'A' && b <= 'Z' ? b + 32u : ev.text;
        if (b >= 'A' && b <= 'Z') ev.mods = MOD_SHIFT;
        break;
    }
    m.push(ev);
  }
}

class Typing : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    cfg.key_kr6_flg = 1;
    cfg.key_kr_flg = R;
  }

  void run() { take_typed_keys(); }
  void type(const std::string& keys) {
    push_keys(m, keys);
    run();
  }

  // The cursor's line with the cursor as '|'.
  std::string shown() const {
    std::string l = reinterpret_cast<const char*>(tavo::doc.ep->m_buf);
    if (l == " ") l.clear();
    size_t at = static_cast<size_t>(tavo::doc.dx - 1);
    if (l.size() < at) l.append(at - l.size(), ' ');
    l.insert(at, 1, '|');
    return l;
  }
  int triple_beeps() const { return static_cast<int>(std::count(m.bells.begin(), m.bells.end(), 3)); }
};

struct TypedCase {
  const char* before;  // cells with the cursor as '|'
  const char* keys;
  int kind;
  int osekkai;
  const char* after;
  int beeps = 0;
  int ins = 1;
  int one_space = 0;
};

std::ostream& operator<<(std::ostream& o, const TypedCase& c) {
  return o << "'" << c.before << "' + '" << c.keys << "' at " << c.osekkai << (c.ins ? "" : " overwriting");
}

class TypedCells : public Typing, public ::testing::WithParamInterface<TypedCase> {
 protected:
  void prepare() {
    const TypedCase& c = GetParam();
    cfg.key_kr_flg = c.kind;
    cfg.osekkai = c.osekkai;
    cfg.ins_flg = c.ins;
    cfg.one_space = c.one_space;
  }
};

// Through the document line at the cursor.
TEST_P(TypedCells, InTheDocument) {
  const TypedCase& c = GetParam();
  prepare();
  std::string before = c.before;
  size_t bar = before.find('|');
  before.erase(bar, 1);
  doc({"", before});
  go(2, static_cast<int>(bar) + 1);
  type(c.keys);
  EXPECT_EQ(shown(), c.after) << c;
  EXPECT_EQ(triple_beeps(), c.beeps) << c;
  EXPECT_EQ(tavo::doc.now_line, 2) << c;
}

// Through a braille field of 32 cells (search strings are typed there).
TEST_P(TypedCells, InABrailleField) {
  const TypedCase& c = GetParam();
  prepare();
  fields.ins = c.ins;
  std::string before = c.before;
  size_t bar = before.find('|');
  before.erase(bar, 1);
  doc({"", "OTHER"});
  go(2, 3);
  uint8_t buf[34] = {};
  std::memcpy(buf, before.data(), before.size());
  push_keys(m, std::string(bar, '\x1c') + c.keys + "\r");
  gotoxy(10, 5);
  EXPECT_EQ(ten_Input(buf, 32, 0), 13);
  std::string want = c.after;
  want.erase(want.find('|'), 1);
  while (!want.empty() && want.back() == ' ') want.pop_back();
  std::string got = reinterpret_cast<char*>(buf);
  while (!got.empty() && got.back() == ' ') got.pop_back();
  EXPECT_EQ(got, want) << c;
  EXPECT_EQ(triple_beeps(), c.beeps) << c;
  EXPECT_EQ(line(2), "OTHER") << "the document is not typed into";
  EXPECT_EQ(tavo::doc.dx, 3) << "the document's cursor comes back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedCells,
    ::testing::Values(
        // Syllables: a rule's cells, voicing, doubled letters, the final N,
        // a vowel that cannot finish the syllable (keys as they come:
        // small letters count as capitals).
        TypedCase{"|", "ka", R, 2, "*|"}, TypedCase{"|", "GA", R, 2, "\"*|"},
        TypedCase{"|", "kka", R, 2, "1*|"}, TypedCase{"|", "nn", R, 2, "0|"},
        TypedCase{"|", "nka", R, 2, "0*|"}, TypedCase{"|", "n ka", R, 2, "0 *|"},
        TypedCase{"|", "kyika", R, 2, "*|", 1}, TypedCase{"|", "kYo", R, 2, "@[|"},
        // The syllable edited while typed: BS takes a letter back, ESC drops
        // it, Tab drops it and switches to kana input.
        TypedCase{"|", "ky\ba", R, 2, "*|"}, TypedCase{"|", "ky\x1bka", R, 2, "*|"},
        TypedCase{"|", "ky\tｱ", R, 2, "A|"},
        // Kana input: letters, digits, small kana and voicing marks.
        TypedCase{"|", "A", K, 2, ";,A|"}, TypedCase{"|", "a", K, 2, ";A|"}, TypedCase{"|", "1", K, 2, "#A|"},
        TypedCase{"|", "ｷｬ", K, 2, "@*|"}, TypedCase{"|", "ｸｧ", K, 2, "5*|"}, TypedCase{"|", "ｸﾞｧ", K, 2, "4*|"},
        TypedCase{"|", "ﾊﾟ", K, 2, ",U|"}, TypedCase{"|", "ﾏﾞ", K, 2, "Z|", 1}, TypedCase{"|", "ｶｬ", K, 2, "*|", 1},
        // Numbers, foreign words, capitals, the connective.
        TypedCase{"|", "12ｱ", K, 2, "#AB-A|"}, TypedCase{"|", "12ｶ", K, 2, "#AB*|"},
        TypedCase{"|", "AB", K, 2, ";,,AB|"}, TypedCase{"|", "ABc", K, 2, ";,,AB;C|"},
        TypedCase{"|", "1.5", K, 2, "#A1E|"}, TypedCase{"|", "12jini", R, 2, "#AB\"\\L|"},
        // Typed inside a number: the rest of it gets its sign back.
        TypedCase{"#A|BD", "ｱ", K, 2, "#A-A|#BD"}, TypedCase{"#A|BD", "ｱ", K, 0, "#AA|BD"},
        TypedCase{"#A|BD", "ｱ", K, 2, "#A-A|#D", 0, 0},
        // Level 0 adds nothing, level 3 also the spaces after punctuation.
        TypedCase{"|", "1ｱ", K, 0, "AA|"}, TypedCase{"|", "A", K, 0, "A|"},
        TypedCase{"*********|", "｡", K, 3, "*********4  |"},
        TypedCase{"*********|", "｡", K, 3, "*********4 |", 0, 1, 1}, TypedCase{"|", "ｱ､", K, 3, "A; |"},
        TypedCase{"*********|", "｡", K, 2, "*********4|"},
        // A small kana inside text keeps the text after it; overwriting,
        // each cell replaces one.
        TypedCase{"*|AB", "ｷｬ", K, 2, "*@*|AB"}, TypedCase{"*|AB", "kya", R, 2, "*@*|AB"},
        TypedCase{"|ABC", "kya", R, 2, "@*|C", 0, 0}, TypedCase{"|ABC", "ｶﾞ", K, 2, "\"*|C", 0, 0}));

// The word wrap of the document carries a number on, with its sign.
TEST_F(Typing, AtTheLastCellWordWrapCarriesTheWordWithItsSigns) {
  cfg.key_kr_flg = K;
  doc({"", "ABCDE FGH"}, 10);
  go(2, 10);
  type("12");
  EXPECT_EQ(line(2), "ABCDE ");
  EXPECT_EQ(line(3), "FGH#AB");
  EXPECT_EQ(tavo::doc.now_line, 3);
  EXPECT_EQ(tavo::doc.dx, 7);
  // A syllable's second cell follows its first onto the next line.
  doc({"", "ABCDE FGHI"}, 10);
  go(2, 11);
  cfg.key_kr_flg = R;
  type("kya");
  EXPECT_EQ(line(2), "ABCDE ");
  EXPECT_EQ(line(3), "FGHI@*");
}

// A command typed right after a syllable comes after all of its cells, so
// none of them lands in the next line.
TEST_F(Typing, TheCellsOfASyllableComeBeforeTheCommandAfterIt) {
  doc({"", ""});
  go(2, 1);
  type("ga\rhon\r");
  EXPECT_EQ(line(2), "\"*");
  EXPECT_EQ(line(3), "!0") << "the final N is kept before Enter";
  EXPECT_EQ(tavo::doc.now_line, 4);
  EXPECT_EQ(line(4), " ");
}

TEST_F(Typing, AFullFieldStillTakesACellTypedOverAnother) {
  cfg.key_kr_flg = K;
  fields.ins = 0;
  uint8_t buf[34] = "ABCD";
  push_keys(m, "ｶ\x1c" "1\r");  // over A; then a digit, whose sign would not fit
  gotoxy(10, 5);
  ten_Input(buf, 4, 0);
  EXPECT_STREQ(reinterpret_cast<char*>(buf), "*BCD");
  EXPECT_EQ(triple_beeps(), 1);
}

TEST_F(Typing, NothingEnteredWhereTheDocumentCannotBeEdited) {
  cfg.key_kr_flg = K;
  doc({"", "#ABD"});
  go(2, 3);
  cfg.no_edit = 1;
  type("ｱ");
  EXPECT_EQ(line(2), "#ABD");
  EXPECT_EQ(tavo::doc.dx, 3) << "the rules did not move the cursor either";
}

// The keys of an unfinished syllable are shown where it is typed and go
// when it ends.
TEST_F(Typing, TheSyllableIsShownAtTheCursorUntilItEnds) {
  doc({"", "AB"});
  go(2, 3);
  one_page_conv();
  cur_set();
  int x = wherex(), y = wherey();
  push_keys(m, "ky");
  m.idle_hook = [&] { throw std::runtime_error("waiting"); };
  EXPECT_THROW(run(), std::runtime_error);
  EXPECT_EQ(vram_row(y).substr(static_cast<size_t>(x - 1), 2), "KY");
  m.idle_hook = [] { throw std::runtime_error("the program waits for a key the test did not script"); };
  type("o");
  EXPECT_EQ(line(2), "AB@[");
  EXPECT_EQ(vram_row(y).find("KY"), std::string::npos) << vram_row(y);
}

TEST_F(Typing, ASwitchOfTheInputMethodLeavesNothingOfTheSyllable) {
  doc({"", ""});
  go(2, 1);
  push_keys(m, "k");
  m.key_down(Key::F10);  // romaji -> kana
  type("ｱ");
  EXPECT_EQ(cfg.key_kr_flg, K);
  EXPECT_EQ(line(2), "A");
  // Nor does the kind switched by command (the braille field's).
  cfg.key_kr_flg = R;
  push_keys(m, "g");
  m.idle_hook = [&] { throw std::runtime_error("waiting"); };
  EXPECT_THROW(run(), std::runtime_error);
  EXPECT_EQ(roma_echo(input.roma), "G");
  m.idle_hook = [] { throw std::runtime_error("the program waits for a key the test did not script"); };
  run_command(KEY_KR_TYPE);
  EXPECT_EQ(cfg.key_kr_flg, K);
  EXPECT_TRUE(roma_echo(input.roma).empty());
  type("a");
  EXPECT_EQ(line(2), "A;A");
}

// The same sentence typed in romaji, on the JIS kana layout and committed
// by an input method gives the same cells.
TEST_F(Typing, TheSameSentenceThreeWaysGivesTheSameCells) {
  auto typed = [&](auto enter) {
    doc({"", ""}, 32);
    go(2, 1);
    enter();
    run();
    return line(2);
  };
  std::string romaji = typed([&] {
    cfg.key_kr_flg = R;
    push_keys(m, "kyouwa 12jini kaerimasu.");
  });
  std::string jis = typed([&] {
    cfg.key_kr_flg = K;
    cfg.jis_kana = 1;
    // ｷ ｮ ｳ ﾜ, space, the keypad's 1 2, ｼ ﾞ ﾆ, space, ｶ ｴ ﾘ ﾏ ｽ ｡
    for (char c : std::string("g")) m.key_down(static_cast<uint32_t>(c));
    m.key_down('9', MOD_SHIFT);
    for (char c : std::string("40 ")) m.key_down(static_cast<uint32_t>(c));
    m.key_down(Key::KP1);
    m.key_down(Key::KP2);
    for (char c : std::string("d@i t5ljr")) m.key_down(static_cast<uint32_t>(c));
    m.key_down('.', MOD_SHIFT);
  });
  cfg.jis_kana = 0;
  std::string ime = typed([&] {
    cfg.key_kr_flg = K;
    m.type_text(reinterpret_cast<const char*>(u8"きょうわ　１２じに　かえります。"), 0);
  });
  EXPECT_EQ(romaji, "@[C' #AB\"\\L *FHZ?4");
  EXPECT_EQ(jis, romaji);
  EXPECT_EQ(ime, romaji);
  // The yen key of a keyboard that types ¥ is the long vowel there too.
  cfg.jis_kana = 1;
  std::string yen = typed([&] { m.key_down(0xA5); });
  cfg.jis_kana = 0;
  EXPECT_EQ(yen, "3");
}

TEST_F(Typing, CommittedTextRefusesWhatHasNoBrailleFormAndEntersTheRest) {
  cfg.key_kr_flg = K;
  doc({"", ""});
  go(2, 1);
  m.type_text(reinterpret_cast<const char*>(u8"😀今日はガ"), 0);
  run();
  EXPECT_EQ(line(2), "U\"*") << "ﾊ and ｶﾞ are entered";
  EXPECT_EQ(triple_beeps(), 3) << "one error beep for each refused character";
  EXPECT_NE(vram_row(cfg.y_row + 2).find("点字にできない文字です「日」"), std::string::npos)
      << "the last refused one is on the comment line";
  // In romaji input committed text is kana (and letters stay letters).
  cfg.key_kr_flg = R;
  m.type_text(reinterpret_cast<const char*>(u8"ぴゃＡ"), 0);
  run();
  EXPECT_EQ(line(2), "U\"*.U;,A");
}

TEST_F(Typing, TheNonConversionKeyHeldOrItsStandInCallsAPhrase) {
  std::strcpy(reinterpret_cast<char*>(phrases.tango_buf[0xB6 - TANGO_FIRST_KEY].buf), "PHR");  // ｶ
  std::strcpy(reinterpret_cast<char*>(phrases.tango_buf[0].buf), "LONG");                       // ｰ
  doc({"", "XY"});
  go(2, 2);
  // Held while typing a syllable: its first cell names the phrase.
  m.key_down(Key::Muhenkan);
  push_keys(m, "ka");
  m.key_up(Key::Muhenkan);
  run();
  EXPECT_EQ(line(2), "XPHRY");
  EXPECT_EQ(tavo::doc.dx, 5);
  // The stand-in, F12, makes the next text key the call; then typing goes on.
  m.key_down(Key::F12);
  push_keys(m, "ka");
  run();
  EXPECT_EQ(line(2), "XPHRPHRY");
  type("ka");
  EXPECT_EQ(line(2), "XPHRPHR*Y");
  // Pressed twice it is taken back; the long-vowel cell names ｰ.
  m.key_down(Key::F12);
  m.key_down(Key::F12);
  type("ka");
  EXPECT_EQ(line(2), "XPHRPHR**Y");
  cfg.key_kr_flg = K;
  m.key_down(Key::F12);
  type("ｰ");
  EXPECT_EQ(line(2), "XPHRPHR**LONGY");
  // In six-key input the chord typed after the stand-in is the call.
  cfg.key_kr6_flg = 0;
  m.key_down(Key::F12);
  m.key_down('f');
  m.key_down('l');
  m.key_up('f');
  m.key_up('l');  // dots 1 and 6: the cell of ｶ
  run();
  EXPECT_EQ(line(2), "XPHRPHR**LONGPHRY");
}

TEST_F(Typing, InputMethodSwitchesAreAnnouncedAndShownOnTheStatusLine) {
  cfg.key_kr6_flg = 0;
  doc({"", ""});
  go(2, 1);
  auto status = [] {
    set_scrn_top();
    return vram_row(1).substr(14, 2);
  };
  auto comment = [] { return vram_row(cfg.y_row + 2); };
  EXPECT_EQ(status(), "Tf");
  run_command(KEY_KR6_TYPE);
  EXPECT_EQ(status(), "R2");
  EXPECT_NE(comment().find("ローマ字入力"), std::string::npos);
  EXPECT_NE(vram_row(cfg.y_row + 3).find("ﾛｰﾏｼﾞ"), std::string::npos) << "the F10 label";
  run_command(KEY_KR6_TYPE);
  EXPECT_EQ(status(), "K2");
  EXPECT_NE(comment().find("カナ入力"), std::string::npos);
  run_command(KEY_KR6_TYPE);
  EXPECT_EQ(status(), "Tf");
  EXPECT_NE(comment().find("６点入力 F"), std::string::npos);
  // Shift+ESC (where the terminal tells Shift with Escape) goes to the full
  // keyboard of the kind kept, kana.
  m.key_down(Key::Escape, MOD_SHIFT);
  run();
  EXPECT_EQ(status(), "K2");
  run_command(KEY_KR_TYPE);
  EXPECT_EQ(status(), "R2");
  // The follow level: 2 3 0 1 2, shown and announced.
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    run_command(OSEKKAI_MODE);
    seen.push_back(status() + "/" + comment().substr(0, 20));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"R3/入力補助レベル 3    ", "R0/入力補助レベル 0    ",
                                            "R1/入力補助レベル 1    ", "R2/入力補助レベル 2    "}));
  // In six-key input the kind switch does nothing.
  run_command(KEY_K6_TYPE);
  int before = cfg.key_kr_flg;
  run_command(KEY_KR_TYPE);
  EXPECT_EQ(cfg.key_kr_flg, before);
}

}  // namespace
}  // namespace tavo::test
