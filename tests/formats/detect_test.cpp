#include <gtest/gtest.h>

#include <string>

#include "formats/braille_files.h"
#include "formats/formats_fixture.h"

namespace tavo::test {
namespace {

TEST(FormatNames, ExtensionsInEitherCase) {
  struct Case {
    const char* path;
    DocFormat f;
  } cases[] = {
      {"BOOK.BRF", DocFormat::brf},          {"/d/book.brl", DocFormat::brf},
      {"a.Pef", DocFormat::pef},             {"notes.txt", DocFormat::unicode},
      {"notes.kana.txt", DocFormat::kana_text}, {"NOTES.UTF8.TXT", DocFormat::kana_text},
      {"DOC.TVO", DocFormat::tvo},           {"DOC", DocFormat::none},
      {"/d/x.brf/DOC", DocFormat::none},     {"book.brf.bak", DocFormat::none},
  };
  for (const auto& c : cases) EXPECT_EQ(format_of_name(c.path), c.f) << c.path;
}

TEST(FormatDetection, TheNameIsConfirmedByTheContent) {
  std::string tvo = repo_file("samples/sample.TVO");
  std::string pef = write_pef(full_document(30)).bytes;
  struct Case {
    const char* name;
    std::string path, bytes;
    DocFormat f;
  } cases[] = {
      {"BRF", "a.brf", "AB\r\n", DocFormat::brf},
      {"BRF starting with the cell <", "a.brf", "<A\r\n", DocFormat::brf},
      {"Unicode braille named BRF", "a.brf", uni("AB"), DocFormat::unicode},
      {"Unicode braille", "a.txt", uni("AB"), DocFormat::unicode},
      {"ASCII braille named .txt", "a.txt", "AB\r\n", DocFormat::brf},
      {"a document file named .txt", "DATA.TXT", tvo, DocFormat::tvo},
      {"a document file named BRF", "a.brf", tvo, DocFormat::tvo},
      {"PEF", "a.pef", pef, DocFormat::pef},
      {"PEF named .txt", "a.txt", pef, DocFormat::pef},
      {"not XML named PEF: the XML reader says why", "a.pef", "AB", DocFormat::pef},
      {"kana text: the braille reader says why", "a.txt", utf8_from_cp932("かな"), DocFormat::unicode},
      {"kanji named BRF: the BRF reader says why", "a.brf", "\x93\x5F", DocFormat::brf},
      {"any other name is a document file", "a.doc", uni("AB"), DocFormat::tvo},
  };
  for (const auto& c : cases) EXPECT_EQ(detect_format(c.path, c.bytes), c.f) << c.name;
}

TEST(FormatDetection, ReadingANamedFile) {
  // A document file is left to the document loader.
  ReadResult r = read_braille_file("DATA.TXT", repo_file("samples/sample.TVO"));
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.format, DocFormat::tvo);
  EXPECT_TRUE(r.text.lines.empty());

  r = read_braille_file("a.txt", utf8_from_cp932("てんじ"));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error.message, "1行目 1マス目: 点字でない文字があります");

  ReadLimits small;
  small.max_bytes = 2;
  r = read_braille_file("a.pef", "<pef/>", small);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error.message, "ファイルが大き過ぎます (2バイトまで)");
}

}  // namespace
}  // namespace tavo::test
