#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/braille_files.h"
#include "formats/formats_fixture.h"

namespace tavo::test {
namespace {

using Lines = std::vector<std::string>;

TEST(BrfRead, LinesPagesAndGeometry) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
    int cols, rows;  // 0: the file gives none
  } cases[] = {
      {"every line end", "AB\r\nC\nD\rE", {"AB", "C", "D", "E"}, 0, 0},
      {"lower case is upper case", "abc{|}~`\r\n", {"ABC[\\]^@"}, 0, 0},
      {"trailing blanks and empty lines go", "A  \r\n \r\n\r\n\r\n", {"A"}, 0, 0},
      {"empty lines inside stay", "A\r\n\r\n\r\nB", {"A", "", "", "B"}, 0, 0},
      {"a DOS end byte", "A\r\n\x1A", {"A"}, 0, 0},
      {"a form feed after the last page is no page", "A\r\n\f", {"A"}, 0, 0},
      // Short pages are filled up to the longest; the narrowest page at least.
      {"form feed between pages", "A\r\nB\r\n\r\n\r\n\r\n\r\n\fC\r\n",
       {"A", "B", "", "", "", "", "C"}, 10, 6},
      {"a form feed ends a line", "A\fB\fC", {"A", "", "", "", "", "B", "", "", "", "", "C"}, 10, 5},
      {"an empty page is kept", "A\f\fB", {"A", "", "", "", "", "", "", "", "", "", "B"}, 10, 5},
      {"width from the longest line", std::string(40, 'X') + "\r\n\fY", {std::string(40, 'X'), "", "", "", "", "Y"}, 40, 5},
  };
  for (const auto& c : cases) {
    ReadResult r = read_brf(c.bytes);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.message;
    EXPECT_EQ(r.text.lines, c.lines) << c.name;
    EXPECT_EQ(r.text.cols, c.cols) << c.name;
    EXPECT_EQ(r.text.rows, c.rows) << c.name;
    EXPECT_EQ(r.report.geometry_from_file, c.rows > 0) << c.name;
    EXPECT_EQ(r.format, DocFormat::brf);
  }
}

TEST(BrfRead, PagesAndLinesBeyondTheDocumentsGeometryAreReported) {
  // A page of 120 lines goes on over a second page of 99 lines.
  std::string bytes;
  for (int i = 0; i < 120; ++i) bytes += "A\r\n";
  bytes += "\f" + std::string(70, 'B') + "\r\n";
  ReadResult r = read_brf(bytes);
  ASSERT_TRUE(r.ok()) << r.error.message;
  EXPECT_EQ(r.text.rows, 99);
  EXPECT_EQ(r.text.cols, 65);
  EXPECT_EQ(r.report.split_pages, 1);
  ASSERT_EQ(r.text.lines.size(), 199u);  // 120 lines fill two pages, B starts the third
  EXPECT_EQ(r.text.lines[119], "A");
  EXPECT_EQ(r.text.lines[198], std::string(70, 'B'));
  EXPECT_EQ(r.report.long_lines, std::vector<int>{199});
  EXPECT_EQ(r.report.notes.size(), 2u);  // the width and the page length changed
}

TEST(BrfRead, NoGeometryIsAskedForAndThenFitted) {
  ReadResult r = read_brf("ABCDEFGHIJKL\r\nA\r\n");
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.report.geometry_from_file);
  fit_geometry(r.text, r.report, 10, 22);
  EXPECT_EQ(r.text.cols, 10);
  EXPECT_EQ(r.text.rows, 22);
  EXPECT_EQ(r.report.long_lines, std::vector<int>{1});
}

struct BadCase {
  const char* name;
  std::string bytes;
  int line, column;
  const char* words;  // part of the message
};

void expect_refused(const ReadResult& r, const BadCase& c) {
  ASSERT_FALSE(r.ok()) << c.name;
  EXPECT_EQ(r.error.line, c.line) << c.name;
  EXPECT_EQ(r.error.column, c.column) << c.name;
  EXPECT_NE(r.error.message.find(c.words), std::string::npos) << c.name << ": " << r.error.message;
  EXPECT_EQ(r.text, BrailleText{}) << c.name << ": nothing half read";
}

TEST(BrfRead, WhatIsNoBrailleIsRefusedWithItsPlace) {
  BadCase cases[] = {
      {"NUL", std::string("AB\r\nC\0D", 7), 2, 2, "NUL"},
      {"TAB", "A\r\nB\r\n\tC", 3, 1, "制御文字"},
      {"DEL", "A\x7F", 1, 2, "制御文字"},
      {"an end byte with text after it", "A\x1A" "B", 1, 2, "制御文字"},
      {"a byte of a kanji", "AB\r\n\x93\x5F", 2, 1, "点字でない文字"},
      {"a line of 10,000 cells", "A\r\n" + std::string(10000, 'X'), 2, 0, "4000マスを超える行"},
  };
  for (const auto& c : cases) expect_refused(read_brf(c.bytes), c);
}

TEST(BrfRead, FilesTooLargeOrTooLongAreRefusedWhole) {
  ReadLimits small;
  small.max_bytes = 100;
  ReadResult r = read_brf(std::string(101, 'A'), small);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.message.find("大き過ぎます"), std::string::npos);
  auto hundred_mb = check_file_size(100u << 20);
  ASSERT_TRUE(hundred_mb.has_value());
  EXPECT_EQ(hundred_mb->message, "ファイルが大き過ぎます (16MBまで)");
  EXPECT_FALSE(check_file_size(1u << 20).has_value());

  // Form feeds cost no memory, but the pages they make count as lines.
  ReadLimits lines;
  lines.max_lines = 1000;
  r = read_brf("A\r\n" + std::string(1000000, '\f') + "B", lines);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.message.find("1000行を超える"), std::string::npos) << r.error.message;
  EXPECT_TRUE(r.text.lines.empty());
}

TEST(UnicodeRead, PatternsSpacesAndPages) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
    int rows;
  } cases[] = {
      {"patterns and blanks", uni("A B") + " " + uni("=") + "\n" + uni("  ") + "\n", {"A B =", ""}, 0},
      {"CR LF and a byte order mark", "\xEF\xBB\xBF" + uni("AB") + "\r\n" + uni("C"), {"AB", "C"}, 0},
      {"form feed", uni("A") + "\n\f" + uni("B") + "\n", {"A", "", "", "", "", "B"}, 5},
  };
  for (auto& c : cases) {
    while (!c.lines.empty() && c.lines.back().empty()) c.lines.pop_back();
    ReadResult r = read_unicode_braille(c.bytes);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.message;
    EXPECT_EQ(r.text.lines, c.lines) << c.name;
    EXPECT_EQ(r.text.rows, c.rows) << c.name;
  }
  // Every six-dot pattern is the cell of its dots.
  std::string all;
  for (int c = 0x20; c <= 0x5F; ++c) all += static_cast<char>(c);
  ReadResult r = read_unicode_braille(uni(all));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.text.lines, Lines{all});
}

TEST(UnicodeRead, OtherCharactersAreRefusedWithTheirPlace) {
  BadCase cases[] = {
      {"eight dots", uni("AB") + "\xE2\xA1\x80", 1, 3, "8点"},
      {"a letter", uni("A") + "\n" + uni("BC") + "x", 2, 3, "点字でない文字"},
      {"a kanji", uni("A") + "\xE7\x82\xB9" + uni("B"), 1, 2, "点字でない文字"},
      {"cut UTF-8", uni("A") + "\xE2\xA0", 1, 2, "UTF-8でない"},
      {"a lone continuation byte", "\x80", 1, 1, "UTF-8でない"},
      {"NUL", uni("A") + std::string(1, '\0'), 1, 2, "NUL"},
      {"TAB", "\t", 1, 1, "制御文字"},
  };
  for (const auto& c : cases) expect_refused(read_unicode_braille(c.bytes), c);
}

BrailleText two_pages() {
  BrailleText t;
  t.cols = 10;
  t.rows = 3;
  t.lines = {"  #A", "", "AB  ", "  #B", "C", "", "", ""};
  return t;
}

TEST(PlainWrite, LinesAndPageBreaksAsFilesHaveThem) {
  WriteResult b = write_brf(two_pages());
  ASSERT_TRUE(b.ok());
  EXPECT_EQ(b.bytes, "  #A\r\n\r\nAB\r\n\f  #B\r\nC\r\n");
  WriteResult u = write_unicode_braille(two_pages());
  ASSERT_TRUE(u.ok());
  EXPECT_EQ(u.bytes, uni("  #A") + "\n\n" + uni("AB") + "\n\f" + uni("  #B") + "\n" + uni("C") + "\n");

  BrailleText flow = two_pages();
  flow.rows = 0;  // no geometry: no page breaks
  EXPECT_EQ(write_brf(flow).bytes, "  #A\r\n\r\nAB\r\n  #B\r\nC\r\n");
  EXPECT_EQ(write_brf(BrailleText{}).bytes, "");
}

TEST(PlainWrite, AByteThatIsNoCellIsRefused) {
  BrailleText t = two_pages();
  t.lines[4] = "C\x7F";
  for (const WriteResult& w : {write_brf(t), write_unicode_braille(t)}) {
    ASSERT_FALSE(w.ok());
    EXPECT_EQ(w.error.line, 5);
    EXPECT_EQ(w.error.column, 2);
    EXPECT_TRUE(w.bytes.empty());
  }
}

}  // namespace
}  // namespace tavo::test
