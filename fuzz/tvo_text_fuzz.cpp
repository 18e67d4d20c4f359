// Fuzz target of the document file read as exchange text (the converter's
// reader): any bytes as a .TVO file. It traps when a document read breaks
// what the writers rely on, or when writing it and reading that back does
// not give it back as the editor would (one empty last line more, while
// that does not begin a page).
#include "braille_checks.h"
#include "formats/tvo_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavo;
  using tavo::fuzz::require;
  ReadLimits limits;
  limits.max_lines = 20000;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadResult r = read_tvo(bytes, limits);
  if (!r.ok()) {
    require(r.text.lines.empty() && !r.error.message.empty());
    return 0;
  }
  const BrailleText& t = r.text;
  require(t.cols >= MIN_COLS && t.cols <= MAX_COLS && t.rows >= MIN_ROWS && t.rows <= MAX_ROWS);
  require(static_cast<int>(t.lines.size()) <= limits.max_lines);
  for (const std::string& l : t.lines) {
    require(static_cast<int>(l.size()) <= t.cols);
    require(l.empty() || l.back() != ' ');
    for (unsigned char c : l) require(is_cell(c));
  }
  WriteResult w = write_tvo(t);
  require(w.ok());
  require(w.bytes.size() >= 515 && w.bytes.back() == 0x1A);
  limits.max_lines += 1;
  ReadResult again = read_tvo(w.bytes, limits);
  require(again.ok());
  std::vector<std::string> expected = t.lines;
  if (saved_line_count(t) > static_cast<int>(t.lines.size())) expected.emplace_back();
  require(again.text.lines == expected);
  require(again.text.catalog == t.catalog);
  require(again.text.cols == t.cols && again.text.rows == t.rows);
  // A document file converted to BRF reads back to the same lines.
  WriteResult brf = write_brf(t);
  require(brf.ok());
  ReadResult b = read_brf(brf.bytes);
  require(b.ok());
  std::vector<std::string> trimmed = t.lines;
  while (!trimmed.empty() && trimmed.back().empty()) trimmed.pop_back();
  require(b.text.lines == trimmed);
  return 0;
}
