// A braille document as the exchange formats (BRF, PEF, Unicode braille
// text) carry it, and what reading or writing one of them can report.
//
// BrailleText is laid out as the editor's document is: line k (from 1) is
// lines[k - 1], and with `rows` known line k is a page line when
// (k - 1) % rows == 0. Readers and writers are pure: bytes in, value out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docfile/tvo_format.h"

namespace tavo {

// The page geometry a document can have.
constexpr int MIN_COLS = 10;
constexpr int MAX_COLS = 65;
constexpr int MIN_ROWS = 5;
constexpr int MAX_ROWS = 99;

// The eleven catalog fields in file order (CATALOG_FIELDS, as the document
// file has them), and their lengths in bytes.
constexpr int CATALOG_TITLE = 0;
constexpr int CATALOG_AUTHOR = 2;

struct BrailleText {
  int cols = 0;  // cells per line; 0 while not known
  int rows = 0;  // lines per page, the page line included; 0 while not known
  // Cells 0x20-0x5F, one byte each; no trailing blank cells and no empty
  // lines at the end (the editor adds its empty last line itself). An empty
  // line is "".
  std::vector<std::string> lines;
  // CP932, without the padding spaces.
  std::array<std::string, CATALOG_FIELDS> catalog;

  // Pages that hold lines (at least 1); 1 while rows is not known.
  int pages() const;
  bool operator==(const BrailleText&) const = default;
};

// A refusal. `message` is CP932 for the comment line, the position in it.
struct FormatError {
  int line = 0;    // line of the file, from 1; 0 when about the whole file
  int column = 0;  // cell or character of that line, from 1; 0 when none
  std::string message;
  std::string detail;  // more, as UTF-8 (the XML parser's own words); may be empty
  explicit operator bool() const { return !message.empty(); }
};

struct ReadReport {
  // The file gave cols and rows. When not, ask for them and call
  // fit_geometry; the lines do not depend on them then.
  bool geometry_from_file = false;
  // Lines (from 1) longer than cols, for the editor to wrap.
  std::vector<int> long_lines;
  // Pages of the file with more lines than rows: they go on over the next
  // page of the document.
  int split_pages = 0;
  // CP932, one a line: what the file had that the document does not keep.
  std::vector<std::string> notes;
};

enum class DocFormat { none, tvo, brf, pef, unicode, kana_text };

struct ReadResult {
  DocFormat format = DocFormat::none;
  BrailleText text;
  ReadReport report;
  FormatError error;  // set: nothing was read
  bool ok() const { return !error; }
};

struct WriteResult {
  std::string bytes;
  FormatError error;  // set: nothing to write
  bool ok() const { return !error; }
};

struct ReadLimits {
  size_t max_bytes = 16u << 20;
  int max_line_cells = 4000;  // a longer line is no text line
  int max_lines = 65535;      // lines of the document, as laid out
};

struct PefOptions {
  std::string identifier;  // empty: made from the content
  std::string date;        // YYYY-MM-DD, written when it has that form
  bool duplex = false;
};

// The format a file name asks for, by its extension in either case:
// .brf .brl, .pef, .txt (Unicode braille), .kana.txt and .utf8.txt (kana
// text), .tvo; none for any other.
DocFormat format_of_name(std::string_view path);
const char* format_label(DocFormat f);

// The format of a file: by its name, confirmed by its bytes. A braille
// name whose bytes are of another braille format (a document file, XML,
// Unicode or ASCII braille) is read as what the bytes are. Any other name
// is a document file, as it always was.
DocFormat detect_format(std::string_view path, std::string_view bytes);

// The refusal of a file of `size` bytes, before it is read; none when the
// size is within the limit.
std::optional<FormatError> check_file_size(uint64_t size, const ReadLimits& limits = {});

// Sets the geometry of a text that came without one and lists the lines
// longer than `cols` into report.long_lines.
void fit_geometry(BrailleText& text, ReadReport& report, int cols, int rows);

}  // namespace tavo
