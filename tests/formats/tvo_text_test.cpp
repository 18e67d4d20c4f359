#include "formats/tvo_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/braille_files.h"
#include "formats/formats_fixture.h"
#include "support/editor_harness.h"

namespace tavo::test {
namespace {

std::string records(const std::vector<std::string>& recs) {
  std::string out;
  for (const auto& r : recs) out += r + "\r\n";
  return out;
}

std::string header(int cols = 32, int rows = 22) { return tvo_file({}, cols, rows).substr(0, 514); }

// Without the empty lines at the end, which the exchange formats drop.
BrailleText trimmed(BrailleText t) {
  while (!t.lines.empty() && t.lines.back().empty()) t.lines.pop_back();
  return t;
}

// TVO -> format -> TVO gives the same document file back, the catalog
// where the format carries it.
TEST(TvoText, EveryFormatGivesTheDocumentFileBack) {
  ReadResult sample = read_tvo(repo_file("samples/sample.TVO"));
  ASSERT_TRUE(sample.ok()) << sample.error.message;
  EXPECT_EQ(sample.text.lines.size(), 6u) << "its last record is empty";
  EXPECT_EQ(sample.text.lines[1], "  Q0\"\\ S G0@?3");
  EXPECT_EQ(sample.text.catalog[CATALOG_TITLE], "てんじ　の　れんしゅう");
  struct Doc { const char* name; BrailleText text; } docs[] = {{"the sample", sample.text}, {"a full document", full_document()}};
  for (const Doc& d : docs) {
    const std::string tvo = write_tvo(d.text).bytes;
    ReadResult back = read_tvo(tvo);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(trimmed(back.text), trimmed(d.text)) << d.name;
    for (DocFormat f : {DocFormat::brf, DocFormat::unicode, DocFormat::pef}) {
      SCOPED_TRACE(std::string(d.name) + " through " + format_label(f));
      WriteResult w = write_braille(f, back.text);
      ASSERT_TRUE(w.ok());
      static const char* names[] = {"", "", "x.brf", "x.pef", "x.txt"};
      ReadResult r = read_braille_file(names[static_cast<int>(f)], w.bytes);
      ASSERT_TRUE(r.ok()) << r.error.message;
      if (!r.report.geometry_from_file) fit_geometry(r.text, r.report, d.text.cols, d.text.rows);
      BrailleText kept = trimmed(d.text);
      for (int i = 0; i < CATALOG_FIELDS; ++i)
        if (f != DocFormat::pef || (i != CATALOG_TITLE && i != CATALOG_AUTHOR)) kept.catalog[i].clear();
      EXPECT_EQ(write_tvo(r.text).bytes, write_tvo(kept).bytes);
    }
  }
}

TEST(TvoText, ReadsRecordsAsTheEditorLoadsThem) {
  struct Case { const char* what; std::string body; std::vector<std::string> lines; const char* note; } cases[] = {
      {"a record past the width is cut", records({std::string(40, 'A')}), {std::string(32, 'A')}, "1 頁 1 行 33 桁に行の幅を超えたマス 8 個"},
      {"lower case folds; TAB and kanji bytes are blank cells", records({"A\tb\x88\x9f" "C"}), {"A B  C"},
       "1 頁 1 行 2 桁に点字でない文字 3 個"},
      {"the end byte ends the document", records({"A", "B"}) + "\x1A" + records({"C"}), {"A", "B"}, "1 頁 3 行 2 桁に終わりの印の後の文字 1 個"},
      {"end bytes after it are padding", records({"A", "B"}) + "\x1A\x1A\x1A", {"A", "B"}, nullptr},
      {"an empty record before it stays", records({"A", ""}) + "\x1A", {"A", ""}, nullptr},
      {"cells before the end byte are the last line", "A\r\nB\x1A", {"A", "B"}, nullptr},
      {"a last record without line end", "A\r\nB", {"A", "B"}, nullptr},
      {"CR alone and LF alone end records too", "A\rB\nC\r\n", {"A", "B", "C"}, nullptr},
      {"a NUL is a blank cell", records({std::string("AB\0CD", 5)}), {"AB CD"}, "1 頁 1 行 3 桁に点字でない文字 1 個"},
      {"empty records at the end stay, as the editor reads them", records({"A", "  ", "", " "}), {"A", "", "", ""}, nullptr},
      {"a record of more than 1023 bytes is one line", records({std::string(1100, 'A'), "B"}),
       {std::string(32, 'A'), "B"}, "1 頁 1 行 33 桁に行の幅を超えたマス 1068 個"},
  };
  for (const Case& c : cases) {
    ReadResult r = read_tvo(header() + c.body);
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_EQ(r.text.lines, c.lines) << c.what;
    EXPECT_EQ(r.text.cols, 32);
    EXPECT_EQ(r.text.rows, 22);
    if (c.note) {
      ASSERT_EQ(r.report.notes.size(), 1u) << c.what;
      EXPECT_EQ(r.report.notes[0], c.note) << c.what;
    } else {
      EXPECT_TRUE(r.report.notes.empty()) << c.what;
    }
  }
}

TEST(TvoText, RefusesWhatTheEditorCannotOpen) {
  ReadLimits small;
  small.max_lines = 3;
  struct Case { const char* what; std::string bytes; ReadLimits limits; const char* message; } cases[] = {
      {"empty", "", {}, "空のファイルです"},
      {"no header", records({"ABC"}), {}, "1行目: ヘッダーが異常です"},
      {"66 cells a line", header(66, 22), {}, "1行目: ヘッダーが異常です"},
      {"more lines than the store holds", header() + records({"A", "B", "C", "D"}), small, "3行を超えるので読み込めません"},
  };
  for (const Case& c : cases) {
    ReadResult r = read_tvo(c.bytes, c.limits);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error.message, c.message) << c.what;
    EXPECT_TRUE(r.text.lines.empty()) << c.what;
  }
}

// The records and page count of the editor's save: the empty last line is
// written while it does not begin a page.
TEST(TvoText, WritesAsTheEditorSaves) {
  struct Case { int lines; int records; const char* pages; } cases[] = {
      {0, 0, "0001"}, {9, 10, "0001"}, {21, 22, "0001"}, {22, 22, "0001"}, {23, 24, "0002"}, {44, 44, "0002"},
  };
  for (const Case& c : cases) {
    BrailleText t;
    t.cols = 32;
    t.rows = 22;
    for (int i = 0; i < c.lines; ++i) t.lines.push_back(i == 0 ? "  #A" : "B");
    WriteResult w = write_tvo(t);
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w.bytes.substr(504, 10), std::string(c.pages) + "3222\r\n") << c.lines;
    EXPECT_EQ(w.bytes.back(), '\x1A');
    std::string body = w.bytes.substr(514, w.bytes.size() - 515);
    int n = 0;
    for (size_t p = 0; (p = body.find("\r\n", p)) != std::string::npos; p += 2) ++n;
    EXPECT_EQ(n, c.records) << c.lines;
    EXPECT_EQ(saved_line_count(t), c.records);
    if (c.records > c.lines) EXPECT_EQ(body.substr(body.size() - 4), "  \r\n") << "the empty last line";
  }
  BrailleText wide;
  wide.cols = 10;
  wide.rows = 5;
  wide.lines = {"A", std::string(11, 'B')};
  EXPECT_EQ(write_tvo(wide).error.message, "2行目: 1行10マスを超えています");
  wide.lines = {"A", "a"};
  EXPECT_EQ(write_tvo(wide).error.message, "2行目 1マス目: 点字でないデータがあります");
  wide.cols = 0;
  EXPECT_FALSE(write_tvo(wide).ok());
}

}  // namespace
}  // namespace tavo::test
