// The braille rules of the conversion on single lines: readings, spaces
// between words, numbers, signs and the characters without a braille form.
#include <gtest/gtest.h>

#include "files/files_fixture.h"
#include "wum/wum_fixture.h"

namespace tavo::test {
namespace {

TEST(WumRules, ReadingsByPronunciation) {
  struct Case {
    const char8_t* reading;
    const char8_t* pron;
    const char8_t* want;
  } cases[] = {
      {u8"トウキョウ", u8"トーキョー", u8"トーキョー"},  // u- and o-row long vowels: the mark
      {u8"センセイ", u8"センセー", u8"センセイ"},        // e-row: イ stays
      {u8"オオキイ", u8"オーキイ", u8"オオキイ"},        // おお stays
      {u8"ハ", u8"ワ", u8"ワ"},
      {u8"ヘ", u8"エ", u8"エ"},
      {u8"ヲ", u8"ヲ", u8"ヲ"},
      {u8"イウ", u8"ユウ", u8"イウ"},                    // the verb いう as written
      {u8"ココロヅクシ", u8"ココロズクシ", u8"ココロヅクシ"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(utf8_of(written_reading(tavo::code_points(u8(c.reading)), tavo::code_points(u8(c.pron)))), u8(c.want)) << u8(c.reading);
}

TEST(WumRules, KanjiNumeralsAsDigits) {
  struct Case {
    const char8_t* kanji;
    const char8_t* want;
  } cases[] = {
      {u8"三百五十", u8"350"},          {u8"二〇二五", u8"2025"},
      {u8"一億二千万", u8"1オク 2センマン"}, {u8"345万6090", u8"345マン 6090"},
      {u8"十", u8"10"},                 {u8"十十", u8""},
      {u8"一万", u8"1マン"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_of(numeral_digits(tavo::code_points(u8(c.kanji)))), u8(c.want)) << u8(c.kanji);
  EXPECT_EQ(mora_count(tavo::code_points(u8(u8"シューガク"))), 4);
  EXPECT_EQ(mora_count(tavo::code_points(u8(u8"キョー"))), 2);
}

// The analyser's words written by the rules, a line at a time.
TEST(WumRules, WordsAndSpaces) {
  struct Case {
    const char8_t* text;
    const char8_t* want;
  } cases[] = {
      {u8"私は東京へ行こう。", u8"ワタシワ トーキョーエ イコー。"},
      {u8"本を読んでいる。", u8"ホンヲ ヨンデ イル。"},           // an auxiliary verb after て stands apart
      {u8"走り始める", u8"ハシリハジメル"},                     // a compound verb is one word
      {u8"勉強する", u8"ベンキョー スル"},
      {u8"株式会社", u8"カブシキガイシャ"},                     // voiced join: one word
      {u8"修学旅行", u8"シューガク リョコー"},                   // split where the dictionary held it whole
      {u8"山本さん", u8"ヤマモト サン"},
      {u8"魚屋さん", u8"サカナヤサン"},
      {u8"東京都港区", u8"トーキョート ミナトク"},
      {u8"この国には一億二千万人の人が住んでいます", u8"コノ クニニワ 1オク 2センマンニンノ ヒトガ スンデ イマス"},
      {u8"3本と1本", u8"3ボント 1ポン"},
      {u8"二人", u8"フタリ"},
      {u8"ありがとうございます。", u8"アリガトー ゴザイマス。"},
      {u8"「はい。」と言った。", u8"「ハイ。」ト イッタ。"},
      {u8"本当？ 本当。", u8"ホントー？  ホントー。"},
      {u8"パソコン・旅行", u8"パソコン[\" ]リョコー"},
      {u8"ルイ・ブライユ", u8"ルイ ブライユ"},
      {u8"『坊っちゃん』", u8"[;-]ボッチャン[-2]"},
      {u8"New York", u8"New York"},
      {u8"𪚲の字", u8"{?}ノ ジ"},
  };
  for (const auto& c : cases) EXPECT_EQ(written(u8(c.text)), u8(c.want)) << u8(c.text);
}

TEST(WumRules, NumbersAndLettersTakeTheKanaInputsSigns) {
  // Written through the same rules as typed kana: the number sign, the
  // connective before ア- and ラ-row kana, the foreign-letter and capital
  // signs.
  EXPECT_EQ(line_cells(u8(u8"3人と1位")), kana_cells(u8(u8"3ニント 1イ")));
  EXPECT_EQ(line_cells(u8(u8"1位")), "#A-B");
  EXPECT_EQ(line_cells(u8(u8"NHKのテレビ")), kana_cells(u8(u8"NHKノ テレビ")));
  EXPECT_EQ(line_cells(u8(u8"NHK")).substr(0, 3), ";,,");
  // After a full stop the rules put two spaces, after a comma one; none
  // before a closing bracket.
  EXPECT_EQ(line_cells(u8(u8"はい、そう。次")), kana_cells(u8(u8"ハイ、ソー。ツギ")));
  EXPECT_NE(line_cells(u8(u8"はい、そう。次")).find("4  "), std::string::npos);
  EXPECT_NE(line_cells(u8(u8"「はい。」")).find("4-"), std::string::npos);
}

}  // namespace
}  // namespace tavo::test
