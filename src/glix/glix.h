// The index maker: the table of contents of a braille document, its
// titles with their braille page numbers, as a new document of the same
// geometry. glix BOOK.TVO [INDEX.TVO]; the index is BOOK-index.TVO unless
// named.
#pragma once

#include <string>
#include <vector>

namespace tavo {

// One title of the document.
struct IndexEntry {
  std::string cells;  // the title's cells, without its indentation
  int indent = 0;     // the blank cells before it
  int page = 0;       // its braille page number
};

// The titles of a document's lines (cells, page lines included): lines
// that begin with three blank cells and are not page lines. A title's page
// number is the one its page line carries at its end, else the page's
// place in the document.
std::vector<IndexEntry> collect_titles(const std::vector<std::string>& lines, int rows);

// The index's lines: a page line with the index's own page number heading
// each page, the heading, then one entry a title: its text, a line of
// dots 2-5 and the page number at the right end; bigger titles (more
// indented in the book) further left, long ones wrapped.
std::vector<std::string> index_lines(const std::vector<IndexEntry>& entries, int cols, int rows);

// The braille page number on a page line (# and digit cells at its end),
// 0 when it has none.
int page_number_of(const std::string& page_line);

int glix_run(const std::vector<std::string>& args);
bool glix_plain_ok(const std::vector<std::string>& args);
std::string glix_help();

}  // namespace tavo
