#include "input/kana_braille.h"

#include <gtest/gtest.h>

#include <string>

#include "braille/cell_code.h"
#include "input/kana_typing_fakes.h"
#include "input/romaji.h"

namespace tavo {
namespace {

using test::cell_line;
using test::DocFake;
using test::shown;
using test::type_keys;

struct RuleCase {
  const char* before;  // cells, the cursor as '|'
  const char* keys;
  int kind;
  int osekkai;
  const char* after;
  int beeps = 0;
  int ins = 1;
  int one_space = 0;
  int level2 = 0;
};

std::ostream& operator<<(std::ostream& o, const RuleCase& c) {
  return o << "'" << c.before << "' + '" << c.keys << "' at " << c.osekkai;
}

constexpr int K = KR_KANA;
constexpr int R = KR_ROMA;

// The same keys on the same cells give the same result in a document line
// and in a braille field (away from their ends).
class Rules : public ::testing::TestWithParam<RuleCase> {
 protected:
  void expect_typed(KanaTarget& t) {
    const RuleCase& c = GetParam();
    KanaTyping k;
    k.kr_flg = c.kind;
    k.settings.osekkai = c.osekkai;
    k.settings.ins_flg = c.ins;
    k.settings.one_space = c.one_space;
    k.settings.level2_flg = c.level2;
    TypedResult r = type_keys(k, t, c.keys);
    EXPECT_EQ(shown(t), c.after) << c;
    EXPECT_EQ(r.beeps, c.beeps) << c;
  }
};

TEST_P(Rules, InALine) {
  CellLine line = cell_line(GetParam().before, 32, false);
  expect_typed(line);
}

TEST_P(Rules, InAField) {
  CellLine field = cell_line(GetParam().before, 32, true);
  expect_typed(field);
}

TEST_P(Rules, InTheDocument) {
  std::string before = GetParam().before;
  size_t bar = before.find('|');
  before.erase(bar, 1);
  DocFake doc({before}, 0, static_cast<int>(bar) + 1, 32);
  expect_typed(doc);
  EXPECT_EQ(doc.lines.size(), 2u) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    ::testing::Values(
        // Numbers: the sign, the connective before a kana that reads as a
        // digit, none before one that does not.
        RuleCase{"|", "12ｱ", K, 2, "#AB-A|"}, RuleCase{"|", "12ｶ", K, 2, "#AB*|"},
        RuleCase{"|", "12ｱ", K, 1, "#ABA|"}, RuleCase{"|", "1ｱ", K, 0, "AA|"},
        RuleCase{"|", "1.5", K, 2, "#A1E|"}, RuleCase{"|", "1,2", K, 2, "#A#B|"},
        RuleCase{"|", "'9", K, 2, "#'I|"},
        // A kana typed into a number: the rest of the number gets its sign back.
        RuleCase{"#A|BD", "ｱ", K, 2, "#A-A|#BD"}, RuleCase{"#A|BD", "ｱ", K, 3, "#A-A|#BD"},
        RuleCase{"#A|BD", "ｱ", K, 2, "#A-A|#D", 0, 0}, RuleCase{"#A|BD", "ｱ", K, 0, "#AA|BD"},
        RuleCase{"#A|B", "C", K, 2, "#A;,C|#B"}, RuleCase{"#A|B", "c", K, 2, "#A;C|#B"},
        // Latin letters: foreign-letter and capital signs.
        RuleCase{"|", "A", K, 2, ";,A|"}, RuleCase{"|", "AB", K, 2, ";,,AB|"},
        RuleCase{"|", "ABc", K, 2, ";,,AB;C|"}, RuleCase{"|", "aBc", K, 2, ";A,BC|"},
        RuleCase{"|", "12a", K, 2, "#AB;A|"}, RuleCase{"|", "A", K, 0, "A|"},
        RuleCase{"|", "12a", K, 0, "ABA|"},
        // Grade 2: no foreign-letter sign, except after a number for a-j.
        RuleCase{"|", "A", K, 2, ",A|", 0, 1, 0, 1}, RuleCase{"|", "12a", K, 2, "#AB;A|", 0, 1, 0, 1},
        RuleCase{"|", "12x", K, 2, "#ABX|", 0, 1, 0, 1},
        // Typing into a foreign word splits it.
        RuleCase{";A|BC", "ｱ", K, 2, ";A-A|;BC"}, RuleCase{";A|BC", "1", K, 2, ";A#A|;BC"},
        // Small kana and voicing marks.
        RuleCase{"|", "ｸｧ", K, 2, "5*|"}, RuleCase{"|", "ｸﾞｧ", K, 2, "4*|"},
        RuleCase{"|", "ﾊﾟ", K, 2, ",U|"}, RuleCase{"|", "ﾋﾟｬ", K, 2, ".U|"},
        RuleCase{"|", "ﾏﾞ", K, 2, "Z|", 1}, RuleCase{"|", "ｬ", K, 2, "|", 1},
        RuleCase{"|", "ｱｬ", K, 2, "A|", 1}, RuleCase{"|", "ﾊﾞﾟ", K, 2, "\"U|", 1},
        RuleCase{"|", "ﾊﾟﾞ", K, 2, ",U|", 1},
        // After a number a kana that looks like a digit loses its
        // connective when it becomes a two-cell syllable.
        RuleCase{"|", "1ﾘｬ", K, 2, "#A@E|"}, RuleCase{"|", "1RYA", R, 2, "#A@E|"},
        RuleCase{"|", "1ｳﾞ", K, 2, "#A\"C|"}, RuleCase{"|", "1VU", R, 2, "#A\"C|"},
        // Inside a line the text after the cursor stays; in overwrite mode
        // each cell replaces one, as romaji does.
        RuleCase{"*|*", "ｷｬ", K, 2, "*@*|*"}, RuleCase{"*|*", "ｶﾞ", K, 2, "*\"*|*"},
        RuleCase{"*|*", "KYA", R, 2, "*@*|*"},
        RuleCase{"|**", "ｷｬ", K, 2, "@*|", 0, 0}, RuleCase{"|**", "KYA", R, 2, "@*|", 0, 0},
        RuleCase{"|**", "ｶﾞ", K, 2, "\"*|", 0, 0}, RuleCase{"|**", "GA", R, 2, "\"*|", 0, 0},
        // Spaces after punctuation at level 3.
        RuleCase{"*********|", "｡", K, 3, "*********4  |"},
        RuleCase{"*********|", "｡", K, 3, "*********4 |", 0, 1, 1},
        RuleCase{"|", "ｱ､", K, 3, "A; |"}, RuleCase{"|", "12､", K, 3, "#AB;|"},
        RuleCase{"|", "12.", K, 3, "#AB4|"}, RuleCase{"|", "ab.", K, 3, ";AB4 |"},
        RuleCase{"A|B", "｡", K, 3, "A4  |B"}, RuleCase{"A| B", "｡", K, 3, "A4  |B"},
        RuleCase{"|", "ｱ｡", K, 2, "A4|"},
        // The sequence edited in the middle.
        RuleCase{"|", "KY\bA", R, 2, "*|"}, RuleCase{"|", "K\x1b" "A", R, 2, "A|"},
        RuleCase{"|", "K\ta", R, 2, ";A|"}, RuleCase{"|", "KYI", R, 2, "|", 1}));

// A braille field never holds more than its size: a cell whose signs do
// not all fit is refused whole.
struct FieldCase {
  const char* before;
  int size;
  std::string keys;
  int osekkai;
  std::string after;
  int beeps;
};

class RulesFullField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(RulesFullField, KeepsItsSize) {
  const FieldCase& c = GetParam();
  KanaTyping k;
  k.settings.osekkai = c.osekkai;
  CellLine field = cell_line(c.before, c.size, true);
  TypedResult r = type_keys(k, field, c.keys);
  EXPECT_EQ(shown(field), c.after);
  EXPECT_EQ(r.beeps, c.beeps);
}

std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RulesFullField,
    ::testing::Values(FieldCase{"***|", 5, "A", 2, "***|", 1},  // ; , A: three cells, two left
                      FieldCase{"**|", 5, "A", 2, "**;,A|", 0},
                      FieldCase{"|", 32, times("ｷｬ", 18), 2, times("@*", 16) + "|", 4},
                      // Level 3 at the field's end: no space, and no next line.
                      FieldCase{"***|", 5, "｡", 3, "***4|", 0}));

// The last cells of a document line: word wrap moves the word, the rules
// go on at the cursor on the next line.
TEST(RulesAtTheLineEnd, WrapCarriesTheNumberOn) {
  KanaTyping k;
  DocFake doc({"****** **"}, 0, 10, 10);
  type_keys(k, doc, "1ｱ");
  EXPECT_EQ(doc.shown(), "****** /**#A-A|/");
}

TEST(RulesAtTheLineEnd, SignsInsertedBehindAcrossTheWrap) {
  KanaTyping k;
  DocFake doc({"***** #ABD"}, 0, 9, 10);
  type_keys(k, doc, "ｱ");
  EXPECT_EQ(doc.shown(), "***** /#A-A|#BD/");
}

TEST(RulesAtTheLineEnd, FullStopAtTheEndTakesTheLineEndAsItsSpace) {
  KanaTyping k;
  k.settings.osekkai = 3;
  DocFake doc({"**** ****"}, 0, 10, 10);
  type_keys(k, doc, "｡ｱ");
  EXPECT_EQ(doc.shown(), "**** ****4/A|");
}

TEST(RulesAtTheLineEnd, SpacePastTheEndMovesOn) {
  KanaTyping k;
  k.kr_flg = KR_ROMA;
  DocFake doc({"**********"}, 0, 11, 10);
  type_keys(k, doc, " A");
  EXPECT_EQ(doc.shown(), "**********/A|");
  // A final N past the end: the N wraps as a word, the space follows it.
  DocFake n({"**********"}, 0, 11, 10);
  type_keys(k, n, "N A");
  EXPECT_EQ(n.shown(), "**********/0 A|/");
}

TEST(RulesLookBack, NumberAndForeignWord) {
  KanaSettings s;
  int wa = 0;
  CellLine n = cell_line("#A'BC|", 32, false);
  EXPECT_EQ(check_number(n, n.cursor(), &wa), 2);
  EXPECT_EQ(wa, 1);
  // Two 3 cells are a dash.
  CellLine dash = cell_line("#A33|", 32, false);
  EXPECT_EQ(check_number(dash, dash.cursor(), &wa), 0);
  CellLine bracket = cell_line(";'AB|", 32, false);
  EXPECT_EQ(check_eiji(bracket, s), 0);
  CellLine word = cell_line(";AB|", 32, false);
  EXPECT_EQ(check_eiji(word, s), 1);
  CellLine start = cell_line("|AB", 32, false);
  EXPECT_EQ(check_eiji(start, s), 0);
  s.level2_flg = 1;
  EXPECT_EQ(check_eiji(start, s), 1);

  KanaContext x;
  s.level2_flg = 0;
  CellLine caps = cell_line(";,,AB|C", 32, false);
  check_num_alp(caps, s, x);
  EXPECT_EQ(x.gaiji, 1);
  EXPECT_EQ(x.cap1, 2);
  EXPECT_EQ(x.now_sts, 1);
  CellLine one = cell_line(";,A|", 32, false);
  EXPECT_EQ(check_num_alp(one, s, x), 1);
  EXPECT_EQ(x.cap1, 1);
  EXPECT_EQ(x.cnt, 1);
}

TEST(Rules, PhraseCallEntersNothing) {
  KanaTyping k;
  k.kr_flg = KR_ROMA;
  CellLine line(32);
  TypedResult r = type_keys(k, line, "GA", true);
  EXPECT_EQ(line.cells(), "");
  ASSERT_EQ(r.phrases.size(), 1u);
  EXPECT_EQ(r.phrases[0], '"');
}

}  // namespace
}  // namespace tavo
