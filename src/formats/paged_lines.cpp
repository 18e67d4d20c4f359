#include "formats/paged_lines.h"

#include <algorithm>

#include "base/fmt.h"
#include "braille/cell_code.h"

namespace tavo {

void PagedLines::add_line(std::string cells) {
  while (!cells.empty() && cells.back() == ' ') cells.pop_back();
  if (!cells.empty()) {
    settled_longest_ = std::max(settled_longest_, closed_longest_);
    closed_longest_ = 0;
    longest_line_ = std::max(longest_line_, static_cast<int>(cells.size()));
    entries_.push_back(Entry{page_, line_, std::move(cells)});
    last_page_ = page_;
    last_trimmed_ = line_ + 1;
  }
  ++line_;
}

void PagedLines::end_page() {
  closed_longest_ = std::max(closed_longest_, line_);
  ++page_;
  line_ = 0;
}

int PagedLines::longest_page() const { return std::max(settled_longest_, last_trimmed_); }

bool PagedLines::lay_out(int rows, int max_lines, BrailleText& text, ReadReport& report, FormatError& error) const {
  // Without a page length the pages cannot be kept apart; the readers only
  // ask for that when there is one page.
  if (rows <= 0 && has_page_breaks()) rows = MAX_ROWS;
  text.lines.clear();
  int64_t base = 0;  // first line of the current page of the file, from 0
  int64_t page = 0;
  int used = 0;  // lines of the current page up to its last with cells
  auto pages_taken = [&](int lines) -> int64_t { return lines <= rows ? 1 : (lines + rows - 1) / rows; };
  for (const Entry& e : entries_) {
    if (e.page != page) {
      if (used > rows) ++report.split_pages;
      base += (pages_taken(used) + (e.page - page - 1)) * rows;
      page = e.page;
      used = 0;
    }
    int64_t at = base + e.line;
    if (at >= max_lines) {
      text.lines.clear();
      error = too_many_lines(max_lines);
      return false;
    }
    text.lines.resize(static_cast<size_t>(at));
    text.lines.push_back(e.cells);
    used = e.line + 1;
  }
  if (rows > 0 && used > rows) ++report.split_pages;
  return true;
}

FormatError format_error(int line, int column, const std::string& what) {
  FormatError e;
  e.line = line;
  e.column = line > 0 ? column : 0;
  if (line > 0) e.message = format1(e.column > 0 ? "%d行目 " : "%d行目: ", line);
  if (e.column > 0) e.message += format1("%dマス目: ", e.column);
  e.message += what;
  return e;
}

FormatError too_many_lines(int max_lines) {
  return format_error(0, 0, format1("%d行を超えるので読み込めません", max_lines));
}

FormatError line_too_long(int line, int max_cells) {
  return format_error(line, 0, format1("%dマスを超える行は読み込めません", max_cells));
}

void list_long_lines(const BrailleText& text, ReadReport& report) {
  report.long_lines.clear();
  if (text.cols <= 0) return;
  for (size_t i = 0; i < text.lines.size(); ++i)
    if (static_cast<int>(text.lines[i].size()) > text.cols) report.long_lines.push_back(static_cast<int>(i + 1));
}

int clamp_cols(int cols, ReadReport& report) {
  int to = std::clamp(cols, MIN_COLS, MAX_COLS);
  if (to != cols) report.notes.push_back(format1("1行%dマスの版面を", cols) + format1("%dマスにしました", to));
  return to;
}

int clamp_rows(int rows, ReadReport& report) {
  int to = std::clamp(rows, MIN_ROWS, MAX_ROWS);
  if (to != rows) report.notes.push_back(format1("1頁%d行の版面を", rows) + format1("%d行にしました", to));
  return to;
}

uint8_t cell_of_pattern(uint32_t cp) {
  if (cp == 0x2800) return CELL_BLANK;  // the key table has no cell for no dots
  return cp > 0x2800 && cp <= 0x283F ? keyin_table[cp - 0x2800] : 0;
}

bool is_braille_pattern(uint32_t cp) { return cp >= 0x2800 && cp <= 0x28FF; }

bool lines_to_write(const BrailleText& text, std::vector<std::string_view>& out, FormatError& error) {
  out.clear();
  size_t n = text.lines.size();
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    std::string_view l = text.lines[i];
    while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
    for (size_t j = 0; j < l.size(); ++j)
      if (!is_cell(static_cast<uint8_t>(l[j]))) {
        error = format_error(static_cast<int>(i + 1), static_cast<int>(j + 1), "点字でないデータがあります");
        out.clear();
        return false;
      }
    out.push_back(l);
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return true;
}

}  // namespace tavo
