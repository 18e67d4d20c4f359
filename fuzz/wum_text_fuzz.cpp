// Fuzz target of the conversion program's text handling and layout, and of
// the set-up program's reading of a definition file: any bytes as a text
// (decoded, every line laid out as cells with marks) and as a definition
// file (written back byte for byte, every option taken out safely).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fepo/def_model.h"
#include "wum/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  if (tavo::decode_text(bytes, lines)) {
    // Each decoded line's bytes as cells of a paragraph, with a mark
    // wherever a byte is even: the layout must keep every line in the
    // width and put every mark on its cells.
    const int cols = 10 + static_cast<int>(size % 56), rows = 5 + static_cast<int>(size % 95);
    std::vector<tavo::Paragraph> paras;
    for (const std::string& l : lines) {
      tavo::Paragraph p;
      p.kind = l.empty() ? tavo::Paragraph::blank : static_cast<tavo::Paragraph::Kind>(l.size() % 2);
      for (unsigned char c : l) {
        if (c % 7 == 0) {
          p.marks.push_back(p.cells.size());
          p.cells += tavo::UNREAD_MARK;
        } else {
          p.cells += c % 5 == 0 ? ' ' : static_cast<char>('A' + c % 26);
        }
      }
      paras.push_back(p);
    }
    size_t want = 0;
    for (const auto& p : paras) want += p.marks.size();
    std::vector<std::pair<int, int>> pos;
    std::vector<std::string> out = tavo::lay_out(paras, cols, rows, pos);
    for (const std::string& l : out)
      if (static_cast<int>(l.size()) > cols) std::abort();
    if (pos.size() != want) std::abort();
    for (const auto& [line, cell] : pos) {
      if (line < 1 || line > static_cast<int>(out.size()) || cell < 1) std::abort();
      const std::string& l = out[static_cast<size_t>(line - 1)];
      if (cell > static_cast<int>(l.size()) || l[static_cast<size_t>(cell - 1)] != tavo::UNREAD_MARK[0]) std::abort();
    }
  }
  tavo::DefFile f = tavo::read_def(bytes);
  if (tavo::def_bytes(f) != bytes) std::abort();
  for (const char* p = tavo::DEF_OPTION_LETTERS; *p; ++p) tavo::remove_option(f, *p);
  tavo::def_sections(f);
  return 0;
}
