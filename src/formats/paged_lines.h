// What the readers share: the lines of a file gathered page by page, laid
// out on the document's pages, and the refusals they give.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/braille_text.h"

namespace tavo {

// The lines of a file, page by page. Only lines with cells are kept, so a
// file of line ends or form feeds costs no memory.
class PagedLines {
 public:
  // Adds a line of cells (trailing blanks are dropped) to the current page.
  void add_line(std::string cells);
  // The current page ends; the next line starts the next page.
  void end_page();

  // A line with cells stands on a page after the first.
  bool has_page_breaks() const { return last_page_ > 0; }
  // Cells of the longest line.
  int longest_line() const { return longest_line_; }
  // Lines of the longest page: all its lines for a page that more text
  // follows, up to its last line with cells for the last one.
  int longest_page() const;

  // Lays the pages out `rows` lines a page (0: all on one page) into
  // text.lines: every page of the file starts a page of the document, a
  // longer one goes on over the next. False with `error` set when the
  // document would have more than `max_lines` lines.
  bool lay_out(int rows, int max_lines, BrailleText& text, ReadReport& report, FormatError& error) const;

 private:
  struct Entry {
    int64_t page;
    int line;  // within its page, from 0
    std::string cells;
  };
  std::vector<Entry> entries_;
  int64_t page_ = 0;
  int line_ = 0;
  int64_t last_page_ = 0;  // page of the last line with cells
  int longest_line_ = 0;
  int closed_longest_ = 0;   // pages ended since the last line with cells
  int settled_longest_ = 0;  // pages ended before a line with cells
  int last_trimmed_ = 0;     // lines of the last page with cells, up to that line
};

// Refusals, CP932: "12行目 5マス目: " and `what`. `column` 0 leaves the
// cell out, `line` 0 both.
FormatError format_error(int line, int column, const std::string& what);
FormatError too_many_lines(int max_lines);
FormatError line_too_long(int line, int max_cells);

// Lists the lines longer than text.cols into report.long_lines.
void list_long_lines(const BrailleText& text, ReadReport& report);
// Geometry within what the document can have, with a note for each change.
int clamp_cols(int cols, ReadReport& report);
int clamp_rows(int rows, ReadReport& report);

// The cell of a Unicode braille pattern of six dots, or 0.
uint8_t cell_of_pattern(uint32_t cp);
bool is_braille_pattern(uint32_t cp);  // U+2800-U+28FF, eight dots included

// The lines to write: no trailing blank cells, no empty lines at the end,
// every byte a cell. False with `error` at the first byte that is not.
bool lines_to_write(const BrailleText& text, std::vector<std::string_view>& out, FormatError& error);

}  // namespace tavo
