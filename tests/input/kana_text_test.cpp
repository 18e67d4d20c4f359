// Text typed three ways (romaji, the JIS kana layout, committed input-method
// text), the folding of committed text and the kana text converter.
#include "input/kana_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/ime_text.h"
#include "input/kana_layout.h"
#include "input/kana_typing_fakes.h"

namespace tavo {
namespace {

using test::cell_line;
using test::type_keys;

std::string u8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

TEST(ImeFold, KanaToTheHalfWidthForms) {
  struct Case {
    const char8_t* utf8;
    const char* keys;
  } cases[] = {
      {u8"が", "ｶﾞ"},         {u8"ぴゃ", "ﾋﾟｬ"},      {u8"ガ", "ｶﾞ"},       {u8"ﾋﾟｬ", "ﾋﾟｬ"},
      {u8"ヴ", "ｳﾞ"},         {u8"ゔ", "ｳﾞ"},         {u8"っ", "ｯ"},         {u8"を", "ｦ"},
      {u8"ヵヶ", "ｶｹ"},       {u8"ー、。「」・", "ｰ､｡｢｣･"},                {u8"か\u3099", "ｶﾞ"},
      {u8"１２ａＢ", "12aB"}, {u8"！？（）", "!?()"}, {u8"　", " "},         {u8"kyo 12", "kyo 12"},
  };
  for (const Case& c : cases) {
    FoldedText f = ime_fold_text(u8(c.utf8));
    EXPECT_EQ(f.keys, c.keys) << u8(c.utf8);
    EXPECT_TRUE(f.refused.empty()) << u8(c.utf8);
  }
}

TEST(ImeFold, RefusesWhatHasNoBrailleForm) {
  // Kanji, an emoji, the obsolete kana, and the full-width characters
  // that are prefixes, commands or the voicing mark on the keyboard.
  FoldedText f = ime_fold_text(u8(u8"今日は😀ゐヰ＠＼｜～＄"));
  EXPECT_EQ(f.keys, "ﾊ");
  EXPECT_EQ(f.refused, (std::vector<uint32_t>{0x4ECA, 0x65E5, 0x1F600, 0x3090, 0x30F0, 0xFF20, 0xFF3C, 0xFF5C,
                                              0xFF5E, 0xFF04}));
  FoldedText bad = ime_fold_text("\xFF" "a\xE3\x81");
  EXPECT_EQ(bad.keys, "a");
  EXPECT_EQ(bad.malformed, 3);
}

TEST(JisKanaLayout, KeysGiveTheirKana) {
  struct Case {
    uint32_t base, text;
    bool shift;
    const char* kana;  // "" for none
  } cases[] = {
      {'t', 't', false, "ｶ"},  {'3', '3', false, "ｱ"}, {'0', '0', false, "ﾜ"},  {';', ';', false, "ﾚ"},
      {':', ':', false, "ｹ"},  {'@', '@', false, "ﾞ"}, {'[', '[', false, "ﾟ"},  {']', ']', false, "ﾑ"},
      {'\\', '\\', false, "ｰ"}, {',', ',', false, "ﾈ"}, {'-', '-', false, "ﾎ"}, {'^', '^', false, "ﾍ"},
      // With Shift, named by the terminal ...
      {'3', '#', true, "ｧ"},   {'9', '(', true, "ｮ"},  {'0', 0, true, "ｦ"},     {'e', 'E', true, "ｨ"},
      {'z', 'Z', true, "ｯ"},   {'t', 'T', true, "ｶ"},  {'.', '>', true, "｡"},   {'[', '{', true, "｢"},
      {']', '}', true, "｣"},   {'\\', '|', true, "ｰ"}, {'\\', '_', true, "ﾛ"},  {';', '+', true, "ﾚ"},
      // ... or only by the character typed.
      {'#', '#', false, "ｧ"},  {'E', 'E', false, "ｨ"}, {'<', '<', false, "､"}, {'?', '?', false, "･"},
      {'_', '_', false, "ﾛ"},  {'*', '*', false, "ｹ"}, {'~', '~', false, "ﾍ"},
      {' ', ' ', false, ""},   {0, 0, false, ""},
  };
  for (const Case& c : cases) {
    uint8_t k = jis_kana_key(c.base, c.text, c.shift);
    EXPECT_EQ(k, static_cast<uint8_t>(c.kana[0])) << static_cast<char>(c.base) << " " << static_cast<char>(c.text);
  }
}

TEST(JisKanaLayout, ShortPhraseKeysAgreeWithTheLayout) {
  for (int c = '0'; c <= '_'; ++c) {
    uint32_t lower = (c >= 'A' && c <= 'Z') ? static_cast<uint32_t>(c + 32) : static_cast<uint32_t>(c);
    EXPECT_EQ(eiji2kana(static_cast<uint8_t>(c)), jis_kana_key(lower, lower, false)) << static_cast<char>(c);
  }
  EXPECT_EQ(eiji2kana('t'), static_cast<uint8_t>('ｶ'));
  EXPECT_EQ(eiji2kana('!'), 0);
}

// One press on a keyboard with the kana layout switched on or off.
struct Press {
  uint32_t base, text;
  bool shift;
  bool layout;
};

void type_jis(KanaTyping& k, KanaTarget& t, const std::vector<Press>& presses, TypedResult& r) {
  for (const Press& p : presses) {
    uint8_t kana = p.layout ? jis_kana_key(p.base, p.text, p.shift) : 0;
    type_key(k, t, kana ? kana : p.text, false, r);
  }
}

Press on(char c, bool shift = false, char typed = 0) {
  return {static_cast<uint8_t>(c), static_cast<uint8_t>(typed ? typed : c), shift, true};
}
Press off(char c) { return {static_cast<uint8_t>(c), static_cast<uint8_t>(c), false, false}; }

// kyouwa 12jini kaerimasu.
const std::vector<Press> kSentenceJis = {
    on('g'), on('9', true, '('), on('4'), on('0'), on(' '),
    off('1'), off('2'),
    on('d'), on('@'), on('i'), on(' '),
    on('t'), on('5'), on('l'), on('j'), on('r'), on('.', true, '>'),
};

struct Place {
  const char* before;
  bool field;
  int ins;
};

std::ostream& operator<<(std::ostream& o, const Place& p) {
  return o << "'" << p.before << "'" << (p.field ? " field" : " line") << (p.ins ? " insert" : " overwrite");
}

class SameSentence : public ::testing::TestWithParam<std::tuple<int, Place>> {};

TEST_P(SameSentence, ThreeWaysGiveTheSameCells) {
  int osekkai = std::get<0>(GetParam());
  Place place = std::get<1>(GetParam());
  auto fresh = [&](int kind) {
    KanaTyping k;
    k.kr_flg = kind;
    k.settings.osekkai = osekkai;
    k.settings.ins_flg = place.ins;
    return k;
  };
  TypedResult r;

  KanaTyping roma = fresh(KR_ROMA);
  CellLine a = cell_line(place.before, 40, place.field);
  r = type_keys(roma, a, "kyouwa 12jini kaerimasu.");
  EXPECT_EQ(r.beeps, 0);

  KanaTyping jis = fresh(KR_KANA);
  CellLine b = cell_line(place.before, 40, place.field);
  TypedResult rj;
  type_jis(jis, b, kSentenceJis, rj);
  EXPECT_EQ(rj.beeps, 0);

  KanaTyping ime = fresh(KR_KANA);
  CellLine c = cell_line(place.before, 40, place.field);
  CommitResult cr = commit_text(ime.roma, ime.kr_flg, u8(u8"きょうわ　１２じに　かえります。"), false);
  EXPECT_TRUE(cr.refused.empty());
  TypedResult ri;
  enter_pending(ime, c, ri);
  EXPECT_EQ(ri.beeps, 0);

  EXPECT_EQ(b.cells(), a.cells());
  EXPECT_EQ(c.cells(), a.cells());
  EXPECT_EQ(b.cursor(), a.cursor());
  EXPECT_EQ(c.cursor(), a.cursor());
  if (std::string(place.before) == "|") {
    std::string expected = osekkai == 0 ? "@[C' AB\"\\L *FHZ?4" : "@[C' #AB\"\\L *FHZ?4";
    if (osekkai == 3) expected += "  ";
    EXPECT_EQ(a.cells(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, SameSentence,
                         ::testing::Combine(::testing::Values(0, 2, 3),
                                            ::testing::Values(Place{"|", false, 1}, Place{"|", true, 1},
                                                              Place{"**|**", false, 1},
                                                              Place{"|************************", false, 0})));

TEST(CommitText, RefusedCharactersLeaveTheRest) {
  KanaTyping k;
  CellLine line(32);
  CommitResult cr = commit_text(k.roma, k.kr_flg, u8(u8"今日は晴れ"), false);
  EXPECT_EQ(cr.refused, (std::vector<uint32_t>{0x4ECA, 0x65E5, 0x6674}));
  TypedResult r;
  enter_pending(k, line, r);
  EXPECT_EQ(line.cells(), "UG");
}

TEST(CommitText, EndsTheRomajiSequenceAndKeepsLettersLetters) {
  KanaTyping k;
  k.kr_flg = KR_ROMA;
  CellLine line(32);
  TypedResult r = type_keys(k, line, "k");
  CommitResult cr = commit_text(k.roma, k.kr_flg, u8(u8"あａ"), false);
  EXPECT_TRUE(cr.erase_echo);
  enter_pending(k, line, r);
  // The committed letter is a Latin letter, not romaji.
  EXPECT_EQ(line.cells(), "A;A");
  // A final N typed before the commit is kept.
  KanaTyping n;
  n.kr_flg = KR_ROMA;
  CellLine l2(32);
  type_keys(n, l2, "hon");
  commit_text(n.roma, n.kr_flg, u8(u8"。"), false);
  enter_pending(n, l2, r);
  EXPECT_EQ(l2.cells(), "!04");
  // '|' and control characters are not text here.
  KanaTyping c;
  CommitResult bar = commit_text(c.roma, c.kr_flg, u8(u8"ｱ|\n"), false);
  EXPECT_EQ(bar.refused, (std::vector<uint32_t>{'|', '\n'}));
  CellLine l3(32);
  enter_pending(c, l3, r);
  EXPECT_EQ(l3.cells(), "A");
}

TEST(KanaConverter, GivesWhatTypingGives) {
  KanaSettings s;
  s.osekkai = 3;
  KanaCells kana = braille_from_kana("ｷｮｳﾜ 12ｼﾞﾆ ｶｴﾘﾏｽ｡", s);
  EXPECT_EQ(kana.cells, "@[C' #AB\"\\L *FHZ?4  ");
  EXPECT_EQ(kana.refused, 0);
  EXPECT_EQ(braille_from_utf8(u8(u8"きょうわ 12じに かえります。"), s).cells, kana.cells);
  // Latin letters, capitals, numbers with a decimal point.
  s.osekkai = 2;
  EXPECT_EQ(braille_from_kana("Tokyo 3.5km", s).cells, ";,TOKYO #C1E;KM");
  // What cannot be written is counted and left out.
  KanaCells odd = braille_from_utf8(u8(u8"ﾏﾞ漢ｱ\t"), s);
  EXPECT_EQ(odd.cells, "ZA");
  EXPECT_EQ(odd.refused, 3);
}

}  // namespace
}  // namespace tavo
