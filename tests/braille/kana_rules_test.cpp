// The cell rules: cells -> expected text, one table per group of rules.
#include "braille/kana.h"

#include "kana_fixture.h"

namespace tavo::testing {
namespace {

TEST_F(Kana, PlainKanaAndVoicing) {
  check_all({
      {"A", "あ"},
      {"BM) AD$\"U \"!CL AOD", "いぬも　あるけ<\">ば　<\">ぼうに　あたる"},
      {"@[CU #C\"*N #AELR\"Q?", "きょうは　<#>３<\">がつ　<#>１５にち<\">です"},
      {",U", "<,>ぱ"},
      {",!", "<,>ぽ"},
      {",A", "[,][A]"},  // no semi-voiced あ: both cells unreadable
      {", ", "[,]　"},
      {"\"A", "[\"][A]"},
      {"\"\"", "・・"},
      {"\" A", "・　あ"},
  });
}

TEST_F(Kana, TwoCellSounds) {
  check_all({
      {"@*", "きゃ"},
      {"@R", "てぃ"},
      {"^*", "ぎゃ"},
      {".U", "ぴゃ"},
      {"5B", "うぃ"},
      {"4*", "ぐぁ"},
      {"4U", "ヴぁ"},
      {"_N", "でゅ"},
      {"_+", "ヴゅ"},
      // Single characters follow the voiced sign's glyph.
      {"\"C", "<\">ヴ"},
      {"\"Z", "<\">○"},
      {"\"(", "<\">△"},
      {"\"Y", "<\">□"},
      {"\"=", "<\">×"},
      // A prefix with nothing to combine with.
      {"@ A", "[@]　あ"},
      {"@A", "[@]あ"},
      {"A5", "あ？"},
      {"A4", "あ。"},
      {"55", "<5>＞"},
  });
}

TEST_F(Kana, Numbers) {
  check_all({
      {"#AB", "<#>１２"},
      {"#AJ", "<#>１０"},
      {"#AK", "<#>１な"},  // a kana outside the number cells ends the number
      {"#A B", "<#>１　い"},
      {"#A33#B", "<#>１＝＝<#>２"},
      {"#A3B", "<#>１：２"},
      {"#A5#B", "<#>１＋<#>２"},
      {"#A5B", "<#>１うぃ"},
      {"#A9#B", "<#>１－<#>２"},
      {"#A*#B", "<#>１×<#>２"},
      {"#A//#B", "<#>１÷÷<#>２"},
      {"#A/#B", "<#>１／<#>２"},
      {"#A4B", "<#>１．い"},
      {"#A1B", "<#>１．２"},
      {"#A'BCD", "<#>１，２３４"},
      {"#A'BC", "<#>１わいう"},
      {"#A#B", "<#>１、２"},
      {"#'", "<#>’"},
      {"#K", "[#]な"},
      {"#A-#B", "<#>１＿<#>２"},
      {"#A-B", "<#>１<->い"},
      {"#A--", "<#>１～～"},
  });
}

TEST_F(Kana, BracketsAndIndicators) {
  check_all({
      {" -*A-", "　「かあ」"},
      {"-*A-", "「かあ」"},
      {"A-A", "あ[-]あ"},
      {"7*7", "（か）"},
      {"77", "<7><7>"},
      {"7G7", "<7><G><7>"},
      {"\"7*71", "〔<7>か<7>〕"},
      {";-*-2", "『<->か<->』"},
      {";'*,2", "〈<'>か<,>〉"},
      {";7*72", "《<7>か<7>》"},
      {";*2", "［か］"},
      {"\"-A-1", "<\"><->あ<-><1>"},
      {"\"--A--1", "<\"><-><->あ<-><-><1>"},
      {";--A--2", "<;><-><->あ<-><-><2>"},
  });
}

TEST_F(Kana, SignsAndSymbols) {
  check_all({
      {";2", "※<2>"},
      {";2 A", "※<2>　あ"},
      {";%", "<;>＃"},
      {";& ", "<;>＆　"},
      {";*", "<;>＊"},
      {";P", "<;>％"},
      {"A; A", "あ、　あ"},
      {"99", "<9>☆"},
      {"9", "を"},
      {"111", "‥‥‥"},
      {"11", "‥‥"},
      {"1111", "‥‥‥‥"},
      {"A1*", "あっか"},
      {"33", "――"},
      {"A3", "あー"},
      {"33O", "<3><3>→"},
      {"[33O", "←<3><3>→"},
      {"[33", "←<3><3>"},
      {"_", "／"},
      {"__", "／／"},
      {"_A", "[_]あ"},
      {"6", "！"},
      {"/", "や"},
      {"'", "わ"},
      {"0", "ん"},
  });
}

TEST_F(Kana, CompositeSignsStayBraille) {
  check_all({
      {"3[XO3", "<3><[><X><O><3>"},
      {"[XXO", "<[><X><X><O>"},
      {"[O[O", "<[><O><[><O>"},
      {"[O33[O", "<[><O><3><3><[><O>"},
      {"[O3[O", "<[><O><3><[><O>"},
      {"W==R", "<W><=><=><R>"},
      {"RWRW", "<R><W><R><W>"},
      {"R33W", "<R><3><3><W>"},
      {"RO[W", "<R><O><[><W>"},
      {"&XY", "<&><X><Y>"},
      {"_XXL", "<_><X><X><L>"},
      {"_=L", "<_><=><L>"},
  });
}

TEST_F(Kana, ForeignTextPassages) {
  check_all({
      {"8AB0", "<8>ａｂ<0>"},
      {"8A 8B0", "<8>ａ　“ｂ”"},
      {"8A2 0", "<8>ａ；　<0>"},
      // A voiced sign before a letter of the passage voices nothing.
      {"8\"O0", "<8><\">ｏ<0>"},
  });
}

TEST_F(Kana, ForeignLetterWordsInTheEnglishVariant) {
  use_variant(Variant::nhk);
  check_all({
      {";AB A", "<;>ａｂ　あ"},
      {";,A", "<;><,>Ａ"},
      {";,,AB", "<;><,><,>ＡＢ"},
      {";@A", "<;><@>α"},
      {";.A", "<;><.>Α"},
      {";.W", "<;><.>Ω"},
      {";AB-CD", "<;>ａｂ－ｃｄ"},
      {";A4", "<;>ａ．"},
      {";A6", "<;>ａ！"},
      {";A8", "<;>ａ？"},
      {";A5", "<;>ａ[5]"},
      {";A1", "<;>ａ，"},
      {";A; B", "<;>ａ，　い"},
      {"A; B", "あ、　い"},
      {";A'S", "<;>ａ’ｓ"},
      {";A/B", "<;>ａ／ｂ"},
      {";A3", "<;>ａ："},
      {";A2", "［あ］"},  // the word ends in dots 23: an annotation, not letters
      {"#A;B", "<#>１<;>ｂ"},
      // Dot 6 before は may be the semi-voiced sign.
      {",U", "<,>ぱ"},
  });
}

TEST_F(Kana, ForeignLettersInTheMixedVariant) {
  check_all({
      {";AB", "<;>ａｂ"},
      {";AB-CD", "<;>ａｂ－うる"},  // the hyphen ends the word here
      {";A B", "<;>ａ　い"},
  });
}

TEST_F(Kana, InkVariantsDropBrailleOnlySigns) {
  use_variant(Variant::wum);
  check_all({
      {"#AB", "１２"},
      {"\"*", "が"},
      {",U", "ぱ"},
      {"\"C", "ヴ"},
      {"\"Z", "○"},
      {"55", "＞"},
      {";-*-2", "『か』"},
      {"A-A", "あ[-]あ"},      // unreadable cells stay visible
      {"8AB0", "<8>ａｂ<0>"},  // and so do the signs kept as braille
  });
  use_variant(Variant::nwum);
  check_all({
      {";AB A", "ａｂ　あ"},
      {";,A", "Ａ"},
  });
}

TEST_F(Kana, SeparateVoicingMarks) {
  cfg.daku_type = 1;
  check_all({
      {"\"*", "か゛"},
      {",U", "は゜"},
      {"\"C", "う゛"},
      {"\"Z", "<\">○"},
      {"A\"*A", "あか゛あ"},
  });
  use_variant(Variant::wum);
  check_all({{"\"*", "か゛"}});
}

TEST_F(Kana, GradeTwo) {
  use_variant(Variant::grade2);
  check_all({
      {"AB", "ａｂ"},
      {",AB", "<,>Ａｂ"},
      {"*", "<*>"},  // a kana cell is no letter
      {"A4", "ａ．"},
      {"4", "<4>"},
      {"6", "<6>"},
      {"#A", "<#>１"},
      {"'", "<'>"},
      {"'S", "’ｓ"},
      {"1", "<1>"},
      {"A1", "ａ，"},
      {"\"*", "<\"><*>"},  // no voicing in grade 2
  });
}

}  // namespace
}  // namespace tavo::testing
