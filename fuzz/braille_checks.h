// What every braille format reader must hold to, for the fuzz targets:
// either a refusal with nothing read, or a document the editor can take
// (cells only, no trailing blanks, no empty lines at the end, geometry
// within the editor's, long lines listed) that its writer writes and the
// reader reads back to the same lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "braille/cell_code.h"
#include "formats/braille_files.h"

namespace tavo::fuzz {

inline void require(bool ok) {
  if (!ok) __builtin_trap();
}

inline void check_document(const ReadResult& r, const ReadLimits& limits) {
  if (!r.ok()) {
    require(r.text == BrailleText{});
    require(!r.error.message.empty());
    return;
  }
  const BrailleText& t = r.text;
  require(t.lines.empty() || !t.lines.back().empty());
  require(static_cast<int>(t.lines.size()) <= limits.max_lines);
  size_t long_lines = 0;
  for (const std::string& l : t.lines) {
    require(l.empty() || l.back() != ' ');
    require(static_cast<int>(l.size()) <= limits.max_line_cells);
    for (unsigned char c : l) require(is_cell(c));
    if (t.cols > 0 && static_cast<int>(l.size()) > t.cols) ++long_lines;
  }
  require(r.report.long_lines.size() == long_lines);
  if (r.report.geometry_from_file) {
    require(t.cols >= MIN_COLS && t.cols <= MAX_COLS);
    require(t.rows >= MIN_ROWS && t.rows <= MAX_ROWS);
  } else {
    require(t.cols == 0 && t.rows == 0);
  }
}

// Reads `bytes` with `read`, checks the document, writes it with `write`
// (at 32 x 22 when the file gave no geometry) and reads that back.
template <class Read, class Write>
void check_reader(const uint8_t* data, size_t size, Read read, Write write) {
  ReadLimits limits;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadResult r = read(bytes, limits);
  check_document(r, limits);
  if (!r.ok()) return;
  BrailleText t = r.text;
  if (!r.report.geometry_from_file) fit_geometry(t, r.report, 32, 22);
  WriteResult w = write(t);
  require(w.ok());
  ReadResult again = read(w.bytes, limits);
  check_document(again, limits);
  require(again.ok());
  require(again.text.lines == t.lines);
  if (again.report.geometry_from_file) require(again.text.rows == t.rows);
  require(again.text.catalog == t.catalog);
}

}  // namespace tavo::fuzz
