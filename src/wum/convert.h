// The whole conversion of a text into the lines of a braille document:
// the text decoded, each line analysed and written by the braille rules
// and the kana input rules, word-wrapped to the page, page lines made, and
// the characters without a braille form marked and listed.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "wum/analyzer.h"
#include "wum/words.h"

namespace tavo {

// The cells that stand for a character without a braille form: a dot-5
// cell and a dots-4-5-6 cell, which the data check stops on and after
// which the next cells read as they would without it.
inline constexpr const char* UNREAD_MARK = "\"_";

// A character that could not be written, where it was and where it went.
struct UnreadChar {
  char32_t ch = 0;
  int src_line = 0, src_col = 0;  // in the text, from 1 (columns in characters)
  int doc_line = 0, cell = 0;     // in the document, from 1
};

struct ConvertOptions {
  int cols = 32;      // cells per line
  int rows = 22;      // lines per page, the page line included
  int one_space = 0;  // one space after a full stop instead of two
};

struct Conversion {
  std::vector<std::string> lines;  // the document's lines of cells, page lines included
  std::vector<UnreadChar> unread;
  long long chars = 0;  // characters of the text
  int pages = 0;
};

// The text of a file as UTF-8 lines: UTF-8 (with or without a byte-order
// mark) or else CP932; bytes that are neither become U+FFFD. False when the
// bytes are no text (they hold NUL bytes).
bool decode_text(std::string_view bytes, std::vector<std::string>& lines);

// One paragraph laid out: its cells, and where the marks of unreadable
// characters stand in them.
struct Paragraph {
  enum Kind { body, title, blank };
  Kind kind = body;
  std::string cells;
  std::vector<size_t> marks;  // cell index of each mark, in the order of `unread`
};

// The lines of a document from its paragraphs: body text from the third
// cell, titles from the fifth (continued from the seventh), every line
// word-wrapped as the data check expects, and a page line with its number
// at the right end heading each page. `mark_pos` gets the line and cell
// of every mark.
std::vector<std::string> lay_out(const std::vector<Paragraph>& paras, int cols, int rows,
                                 std::vector<std::pair<int, int>>& mark_pos);

// The cells of one line of text through the kana input rules.
Paragraph paragraph_cells(const std::vector<Piece>& pieces, const ConvertOptions& o,
                          std::vector<std::pair<char32_t, size_t>>& unread_at);

// Splits a long compound with the analyser (results are kept).
class CompoundCache {
 public:
  explicit CompoundCache(Analyzer& a) : a_(a) {}
  std::vector<Morpheme> split(const Morpheme& m);

 private:
  bool single(const std::u32string& s, Morpheme& out);
  std::vector<Morpheme> split_text(const std::u32string& s, int depth);
  Analyzer& a_;
  std::map<std::u32string, std::vector<Morpheme>> memo_;
};

// Which lines of the text are titles: a short line of its own between
// empty lines (or at the start), not a sentence, not in brackets; none
// when such lines are a large part of the text (verse, lists).
std::vector<bool> title_lines(const std::vector<std::string>& lines);

// Converts the text (UTF-8 lines).
Conversion convert_text(const std::vector<std::string>& lines, Analyzer& a, const ConvertOptions& o);

}  // namespace tavo
