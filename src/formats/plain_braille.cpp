// BRF and Unicode braille text: the same lines and pages, two cell codes.
#include <algorithm>
#include <string>
#include <string_view>

#include "braille/cell_code.h"
#include "formats/braille_files.h"
#include "formats/paged_lines.h"
#include "platform/cp932.h"

namespace tavo {
namespace {

// One cell of the file at `at`: its byte length and cell, or an error text.
struct Decoded {
  int len = 1;
  uint8_t cell = 0;
  const char* error = nullptr;
};

Decoded brf_cell(std::string_view bytes, size_t at) {
  uint8_t b = static_cast<uint8_t>(bytes[at]);
  if (b >= 0x20 && b <= 0x5F) return {1, b, nullptr};
  if (b >= 0x60 && b <= 0x7E) return {1, static_cast<uint8_t>(b - 0x20), nullptr};  // lower case
  return {1, 0, "点字でない文字があります"};
}

Decoded unicode_cell(std::string_view bytes, size_t at) {
  uint8_t b = static_cast<uint8_t>(bytes[at]);
  if (b == ' ') return {1, CELL_BLANK, nullptr};
  if (b < 0x80) return {1, 0, "点字でない文字があります"};
  uint32_t cp = 0;
  int len = utf8_decode(bytes.substr(at), &cp);
  if (len <= 0) return {1, 0, "UTF-8でない文字があります"};
  if (uint8_t cell = cell_of_pattern(cp)) return {len, cell, nullptr};
  if (is_braille_pattern(cp)) return {len, 0, "8点の点字は読み込めません"};
  return {len, 0, "点字でない文字があります"};
}

// Only line ends and end bytes from `at` to the end: a DOS end of file.
bool only_end_bytes(std::string_view bytes, size_t at) {
  for (size_t i = at; i < bytes.size(); ++i)
    if (bytes[i] != 0x1A && bytes[i] != '\r' && bytes[i] != '\n') return false;
  return true;
}

template <class Cell>
ReadResult read_lines(std::string_view bytes, const ReadLimits& limits, DocFormat format, Cell cell_at) {
  ReadResult r;
  r.format = format;
  if (auto e = check_file_size(bytes.size(), limits)) {
    r.error = *e;
    return r;
  }
  PagedLines pages;
  std::string cur;
  bool started = false;  // the current line has a byte
  int line = 1, column = 0;
  size_t i = 0;
  if (format == DocFormat::unicode && bytes.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // byte order mark
  const size_t n = bytes.size();
  while (i < n) {
    uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (b == '\r' || b == '\n') {
      pages.add_line(std::move(cur));
      cur.clear();
      started = false;
      i += (b == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
      ++line;
      column = 0;
      continue;
    }
    ++column;
    if (b == '\f') {
      if (started) pages.add_line(std::move(cur));
      cur.clear();
      started = false;
      pages.end_page();
      ++i;
      continue;
    }
    if (b == 0x1A && only_end_bytes(bytes, i)) break;
    if (b == 0) {
      r.error = format_error(line, column, "NUL文字があります (点字のファイルではありません)");
      return r;
    }
    if (b < 0x20 || b == 0x7F) {
      r.error = format_error(line, column, "制御文字があります");
      return r;
    }
    Decoded d = cell_at(bytes, i);
    if (d.error) {
      r.error = format_error(line, column, d.error);
      return r;
    }
    cur.push_back(static_cast<char>(d.cell));
    started = true;
    if (static_cast<int>(cur.size()) > limits.max_line_cells) {
      r.error = line_too_long(line, limits.max_line_cells);
      return r;
    }
    i += static_cast<size_t>(d.len);
  }
  if (started) pages.add_line(std::move(cur));

  int rows = 0;
  if (pages.has_page_breaks()) {
    r.report.geometry_from_file = true;
    // A narrow text still gets the narrowest page; that loses nothing.
    r.text.cols = clamp_cols(std::max(pages.longest_line(), MIN_COLS), r.report);
    rows = r.text.rows = clamp_rows(std::max(pages.longest_page(), MIN_ROWS), r.report);
  }
  if (!pages.lay_out(rows, limits.max_lines, r.text, r.report, r.error)) {
    r.text = {};
    return r;
  }
  list_long_lines(r.text, r.report);
  return r;
}

template <class PutCell>
WriteResult write_lines(const BrailleText& text, const char* line_end, PutCell put) {
  WriteResult w;
  std::vector<std::string_view> lines;
  if (!lines_to_write(text, lines, w.error)) return w;
  size_t size = 0;
  for (auto l : lines) size += l.size() * 3 + 3;
  w.bytes.reserve(size);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (text.rows > 0 && i > 0 && i % static_cast<size_t>(text.rows) == 0) w.bytes += '\f';
    for (char c : lines[i]) put(w.bytes, static_cast<uint8_t>(c));
    w.bytes += line_end;
  }
  return w;
}

}  // namespace

ReadResult read_brf(std::string_view bytes, const ReadLimits& limits) {
  return read_lines(bytes, limits, DocFormat::brf, brf_cell);
}

ReadResult read_unicode_braille(std::string_view bytes, const ReadLimits& limits) {
  return read_lines(bytes, limits, DocFormat::unicode, unicode_cell);
}

WriteResult write_brf(const BrailleText& text) {
  return write_lines(text, "\r\n", [](std::string& out, uint8_t cell) { out += static_cast<char>(cell); });
}

WriteResult write_unicode_braille(const BrailleText& text) {
  return write_lines(text, "\n", [](std::string& out, uint8_t cell) {
    // U+2800 + dots as UTF-8; six dots never reach the second byte's bits.
    out += static_cast<char>(0xE2);
    out += static_cast<char>(0xA0);
    out += static_cast<char>(0x80 | cell_dots(cell));
  });
}

}  // namespace tavo
