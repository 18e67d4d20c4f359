#include "input/romaji.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "braille/cell_code.h"
#include "input/kana_braille.h"

namespace tavo {
namespace {

// Events as text: each text event is its byte and its qualifier digit
// ('+' for a further cell), each command key {n}.
std::string drain(RomaState& s) {
  std::string out;
  RomaEvent e;
  while (roma_take(s, e)) {
    if (e.command) {
      out += "{" + std::to_string(e.ch) + "}";
    } else {
      out.push_back(static_cast<char>(e.ch));
      out += e.cmd_key < 0 ? std::string("+") : std::to_string(e.cmd_key);
    }
  }
  return out;
}

struct Typed {
  std::string events;
  int beeps = 0;
  int erases = 0;
  int toggles = 0;
};

// Keys: each byte is a key; \b is BS, \x1b ESC, \t Tab, \r Enter.
Typed type(const std::string& keys, int kr_flg, bool nfer = false, RomaState* state = nullptr) {
  RomaState local;
  RomaState& s = state ? *state : local;
  if (!state) key_kana_init(s);
  Typed t;
  for (char c : keys) {
    unsigned k = static_cast<uint8_t>(c);
    if (c == '\b') k = BS;
    if (c == '\r') k = C_M;
    RomaStep st = roma_key(s, k, kr_flg, nfer);
    t.beeps += st.beep;
    t.erases += st.erase_echo;
    if (st.toggle_kind) {
      ++t.toggles;
      kr_flg = kr_flg == KR_ROMA ? KR_KANA : KR_ROMA;
    }
    t.events += drain(s);
  }
  return t;
}

TEST(RomajiTable, SectionsAndCells) {
  RomaState s;
  key_kana_init(s);
  EXPECT_EQ(s.kana_top_adr, 211);
  EXPECT_EQ(s.kana_end_adr, 405);
  EXPECT_STREQ(rk[s.kana_top_adr].r, "!");
  EXPECT_STREQ(rk[s.kana_end_adr].k, "A");
  EXPECT_EQ(rk[RK_COUNT].r[0], 0);
  // Every rule enters cells, or one small kana or voicing mark that
  // changes the cells before it.
  for (int i = 0; i < RK_COUNT; ++i) {
    const char* t = rk[i].t;
    SCOPED_TRACE(rk[i].r);
    ASSERT_GT(std::strlen(rk[i].r), 0u);
    ASSERT_GT(std::strlen(t), 0u);
    uint8_t t0 = static_cast<uint8_t>(t[0]);
    if (t0 >= 0xA1) {
      EXPECT_EQ(std::strlen(t), 1u);
      EXPECT_TRUE(std::strchr("ｧｨｩｪｫｬｭｮﾞﾟ", t[0]));
    } else {
      for (const char* p = t; *p; ++p) EXPECT_TRUE(is_cell(static_cast<uint8_t>(*p)));
    }
  }
}

// A romaji syllable and its kana typed on a kana keyboard are the same
// cells: the rule table and the small-kana and voicing rules agree.
TEST(RomajiTable, SyllablesMatchTheirKana) {
  int checked = 0;
  for (int i = 0; i < 211; ++i) {
    const RK& r = rk[i];
    if (static_cast<uint8_t>(r.t[0]) >= 0xA1) continue;
    // YI and YE are written with their own cells, not as ｲ and ｴ.
    if (!std::strcmp(r.r, "YI") || !std::strcmp(r.r, "YE")) continue;
    RomaState s;
    key_kana_init(s);
    CellLine line(32);
    KanaSettings set;
    set.osekkai = 0;
    for (const char* k = r.k; *k; ++k) {
      roma_key(s, static_cast<uint8_t>(*k), KR_KANA, false);
      RomaEvent e;
      while (roma_take(s, e)) set_char_special(line, set, static_cast<uint8_t>(e.ch), e.cmd_key);
    }
    EXPECT_EQ(line.cells(), r.t) << r.r << " " << r.k;
    ++checked;
  }
  EXPECT_GT(checked, 180);
}

struct KeyCase {
  const char* keys;
  int kind;
  const char* events;
  int beeps;
};

// Names the case by its keys in the test list, control keys escaped.
void PrintTo(const KeyCase& c, std::ostream* os) {
  for (const char* k = c.keys; *k; ++k) {
    unsigned char ch = static_cast<unsigned char>(*k);
    if (ch >= 0x21 && ch < 0x7f) *os << *k;
    else *os << "\\x" << std::hex << static_cast<int>(ch) << std::dec;
  }
  *os << (c.kind == KR_ROMA ? " romaji" : " kana");
}

class RomajiKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RomajiKeys, GiveTheseEvents) {
  const KeyCase& c = GetParam();
  Typed t = type(c.keys, c.kind);
  EXPECT_EQ(t.events, c.events) << c.keys;
  EXPECT_EQ(t.beeps, c.beeps) << c.keys;
}

constexpr int R = KR_ROMA;
constexpr int K = KR_KANA;

INSTANTIATE_TEST_SUITE_P(
    Cases, RomajiKeys,
    ::testing::Values(
        KeyCase{"KA", R, "*6", 0}, KeyCase{"ka", R, "*6", 0},
        KeyCase{"GA", R, "\"6*+", 0},
        // Doubled letters: the small tsu, and the letter starts again.
        KeyCase{"KKA", R, "16*6", 0}, KeyCase{"NN", R, "06", 0}, KeyCase{"NNA", R, "06A6", 0},
        // A final N before anything but a vowel or Y.
        KeyCase{"NKA", R, "06*6", 0}, KeyCase{"N ", R, "06 0", 0}, KeyCase{"NYA", R, "@6K+", 0},
        // The key after the N is not lost, whatever it is.
        KeyCase{"HON.", R, "!60645", 0}, KeyCase{"SEN1", R, "]606A4", 0},
        KeyCase{"HON\r", R, "!606{13}", 0},
        // KY then X: X starts a new syllable; KYI is no syllable.
        KeyCase{"KYXA", R, "ｧ1", 0}, KeyCase{"KYI", R, "", 1}, KeyCase{"KYIKA", R, "*6", 1},
        // Editing the sequence: BS and LEFT take a letter back, ESC drops it.
        KeyCase{"KY\bA", R, "*6", 0}, KeyCase{"K\x1b" "A", R, "A6", 0},
        KeyCase{"K\x1d" "A", R, "A6", 0},
        // Without a sequence they are commands.
        KeyCase{"\b", R, "{238}", 0}, KeyCase{"\x1b", R, "{27}", 0},
        // Another key drops an unfinished syllable and is itself.
        KeyCase{"K\r", R, "{13}", 0}, KeyCase{"K ", R, " 0", 0},
        KeyCase{"|", R, "{65148}", 0}, KeyCase{"\x7f", R, "{127}", 0},
        // Digits, symbols and kana keys work in romaji input too.
        KeyCase{"12", R, "A4B4", 0}, KeyCase{",.", R, ";545", 0}, KeyCase{"ｶ", R, "*6", 0},
        KeyCase{"@1", R, "A0", 0}, KeyCase{"LYA", R, "ｬ1", 0},
        // A key that starts no rule is dropped without a sound.
        KeyCase{"$A", R, "A6", 0},
        // Kana input.
        KeyCase{"ｶｬ", K, "*6ｬ1", 0}, KeyCase{"A", K, "A3", 0}, KeyCase{"a", K, "A2", 0},
        KeyCase{"1", K, "A4", 0}, KeyCase{"ｰ", K, "36", 0}, KeyCase{"ｯ", K, "16", 0},
        KeyCase{"@@'", K, "00'+", 0}, KeyCase{"\\\\(", K, "\"07+", 0},
        // A prefix with a letter it does not take: the letter is typed.
        KeyCase{"\\A", K, "A3", 0}, KeyCase{"NN", K, "N3N3", 0}));

TEST(Romaji, PunctuationQualifiers) {
  EXPECT_EQ(type("｡", K).events, "45");
  EXPECT_EQ(type("､", K).events, ";5");
  EXPECT_EQ(type("｢｣", K).events, "-0-0");
}

TEST(Romaji, TabSwitchesTheKindAndStartsAgain) {
  Typed t = type("K\ta", R);
  EXPECT_EQ(t.toggles, 1);
  EXPECT_EQ(t.events, "A2");  // the a is a Latin letter in kana input
  // A final N is kept.
  EXPECT_EQ(type("N\t", R).events, "06");
}

TEST(Romaji, EchoShowsTheSequence) {
  RomaState s;
  key_kana_init(s);
  roma_key(s, 'k', R, false);
  EXPECT_EQ(roma_echo(s), "K");
  RomaStep st = roma_key(s, 'y', R, false);
  EXPECT_EQ(roma_echo(s), "KY");
  EXPECT_FALSE(st.erase_echo);
  st = roma_key(s, BS, R, false);
  EXPECT_EQ(roma_echo(s), "K");
  EXPECT_TRUE(st.erase_echo);
  st = roma_key(s, 'a', R, false);
  EXPECT_EQ(roma_echo(s), "");
  EXPECT_TRUE(st.erase_echo);
  // KKA: the second K stays on show.
  roma_key(s, 'k', R, false);
  st = roma_key(s, 'k', R, false);
  EXPECT_EQ(roma_echo(s), "K");
}

TEST(Romaji, PhraseCallTakesTheFirstCellOnly) {
  // The rest of the rule would otherwise follow the phrase into the text.
  EXPECT_EQ(type("GA", R, true).events, "\"7");
  EXPECT_EQ(type("KA", R, true).events, "*7");
}

TEST(Romaji, WaitingEventsKeepTheirOrderAndCanBeDropped) {
  RomaState s;
  key_kana_init(s);
  roma_key(s, 'G', R, false);
  roma_key(s, 'A', R, false);
  roma_key(s, C_M, R, false);  // a command before the cells were taken
  EXPECT_EQ(drain(s), "\"6*+{13}");

  roma_key(s, 'G', R, false);
  roma_key(s, 'A', R, false);
  RomaEvent e;
  ASSERT_TRUE(roma_take(s, e));
  EXPECT_TRUE(roma_has_pending(s));
  // The input kind is switched: nothing is left for the next line.
  roma_drop(s);
  EXPECT_FALSE(roma_has_pending(s));
  roma_key(s, 'k', R, false);
  roma_drop(s);
  EXPECT_EQ(roma_echo(s), "");
  EXPECT_EQ(type("A", R, false, &s).events, "A6");
}

TEST(Romaji, EndGivesAFinalN) {
  RomaState s;
  key_kana_init(s);
  roma_key(s, 'N', R, false);
  EXPECT_TRUE(roma_end(s, R, false).erase_echo);
  EXPECT_EQ(drain(s), "06");
  roma_key(s, 'K', R, false);
  roma_end(s, R, false);
  EXPECT_EQ(drain(s), "");
}

}  // namespace
}  // namespace tavo
