#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/braille_files.h"
#include "formats/formats_fixture.h"

namespace tavo::test {
namespace {

// Pages that end early, an empty page, a last page of its page line only.
BrailleText sparse_document() {
  BrailleText t;
  t.cols = 20;
  t.rows = 5;
  t.lines = {"                  #A", "AB", "", "", "",  // page 1 ends in empty lines
             "", "", "", "", "",                      // page 2 is empty
             "                  #C", "", std::string(20, '='), "", "",
             "                  #D"};
  t.catalog[CATALOG_TITLE] = "ﾃﾝｼﾞ";
  return t;
}

struct Doc {
  const char* name;
  BrailleText text;
};

std::vector<Doc> documents() {
  BrailleText sample = from_tvo(repo_file("samples/sample.TVO"));
  EXPECT_EQ(sample.lines.size(), 5u);
  EXPECT_FALSE(sample.catalog[CATALOG_TITLE].empty());
  return {{"the sample", sample}, {"a full document", full_document()}, {"sparse pages", sparse_document()}};
}

// What a format keeps of the catalog: title and author in a PEF, nothing
// in the plain formats.
BrailleText kept(BrailleText t, DocFormat f) {
  for (int i = 0; i < CATALOG_FIELDS; ++i)
    if (f != DocFormat::pef || (i != CATALOG_TITLE && i != CATALOG_AUTHOR)) t.catalog[i].clear();
  return t;
}

TEST(RoundTrip, EachFormatGivesBackTheCellsLinesAndPages) {
  for (const Doc& d : documents()) {
    for (DocFormat f : {DocFormat::brf, DocFormat::unicode, DocFormat::pef}) {
      SCOPED_TRACE(std::string(d.name) + " as " + format_label(f));
      WriteResult w = write_braille(f, d.text);
      ASSERT_TRUE(w.ok()) << w.error.message;
      static const char* names[] = {"", "", "BOOK.BRF", "book.pef", "book.txt"};
      ReadResult r = read_braille_file(names[static_cast<int>(f)], w.bytes);
      ASSERT_TRUE(r.ok()) << r.error.message;
      EXPECT_EQ(r.format, f);
      // One page in a plain file says nothing of its size: the editor asks.
      bool one_page = d.text.pages() == 1;
      EXPECT_EQ(r.report.geometry_from_file, f == DocFormat::pef || !one_page);
      if (!r.report.geometry_from_file) fit_geometry(r.text, r.report, d.text.cols, d.text.rows);
      EXPECT_EQ(r.text, kept(d.text, f));
      EXPECT_EQ(r.text.pages(), d.text.pages());
      EXPECT_TRUE(r.report.long_lines.empty());
      EXPECT_EQ(r.report.split_pages, 0);
      EXPECT_TRUE(r.report.notes.empty()) << r.report.notes.front();
    }
  }
}

TEST(RoundTrip, FormatsConvertIntoEachOtherAndBack) {
  BrailleText t = full_document(22 * 40);
  std::string brf = write_brf(t).bytes;
  ReadResult r = read_brf(brf);
  r = read_pef(write_pef(r.text).bytes);
  r = read_unicode_braille(write_unicode_braille(r.text).bytes);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(write_brf(r.text).bytes, brf);
}

}  // namespace
}  // namespace tavo::test
