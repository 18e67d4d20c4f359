// Places to type into for the kana rule tests, and typing through them.
#pragma once

#include <string>
#include <vector>

#include "input/kana_braille.h"
#include "input/kana_text.h"

namespace tavo::test {

// A document as the rules see it: the lines given and an empty last line,
// each of `width` cells; a cell entered past the end of a line moves the last word to
// a new line below (or breaks it hard), the cursor going with it; the
// cursor moves on to the next line past the end and back to the end of
// the line before from column 1; a space typed past the end only moves on.
class DocFake : public KanaTarget {
 public:
  DocFake(std::vector<std::string> text, int line, int dx, int width)
      : lines(std::move(text)), line(line), dx(dx), width(width) {
    lines.emplace_back();
  }

  int cursor() const override { return dx; }
  uint8_t cell(int col) const override {
    const std::string& l = lines[line];
    return col >= 1 && col <= static_cast<int>(l.size()) ? static_cast<uint8_t>(l[col - 1]) : 0;
  }
  int length() const override { return static_cast<int>(lines[line].size()); }
  int last_col() const override { return width; }
  bool in_field() const override { return false; }

  void enter(uint8_t c, bool insert) override {
    if (dx >= width + 1 && c == ' ') {
      right();
      return;
    }
    std::string& l = lines[line];
    size_t x = static_cast<size_t>(dx - 1);
    if (l.size() < x) l.append(x - l.size(), ' ');
    if (insert || x >= l.size())
      l.insert(x, 1, static_cast<char>(c));
    else
      l[x] = static_cast<char>(c);
    ++dx;
    wrap();
  }
  void left() override {
    if (dx > 1) {
      --dx;
    } else if (line > 0) {
      --line;
      dx = width;
    }
  }
  void right() override {
    int limit = width + 1;
    if (dx >= limit && line + 1 == static_cast<int>(lines.size())) return;
    if (++dx > limit) {
      dx = 1;
      ++line;
    }
  }

  // The lines joined by '/', the cursor shown as '|'.
  std::string shown() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i) out += '/';
      std::string l = lines[i];
      if (static_cast<int>(i) == line) {
        if (static_cast<int>(l.size()) < dx - 1) l.append(static_cast<size_t>(dx - 1) - l.size(), ' ');
        l.insert(static_cast<size_t>(dx - 1), 1, '|');
      }
      out += l;
    }
    return out;
  }

  std::vector<std::string> lines;
  int line;
  int dx;
  int width;

 private:
  void wrap() {
    std::string& l = lines[line];
    if (static_cast<int>(l.size()) <= width) return;
    size_t sp = l.rfind(' ');
    size_t k = sp == std::string::npos ? static_cast<size_t>(width) : sp + 1;
    std::string moved = l.substr(k);
    l.erase(k);
    lines.insert(lines.begin() + line + 1, moved);
    if (dx > static_cast<int>(k)) {
      dx -= static_cast<int>(k);
      ++line;
    }
  }
};

// Cells with the cursor written as '|' ("#A|BD": the cursor on B).
inline CellLine cell_line(const std::string& marked, int width, bool field) {
  size_t bar = marked.find('|');
  std::string cells = marked;
  cells.erase(bar, 1);
  return CellLine(cells, static_cast<int>(bar) + 1, width, field);
}

inline std::string shown(const KanaTarget& t) {
  std::string out;
  for (int col = 1; col <= t.length(); ++col) out.push_back(static_cast<char>(t.cell(col)));
  if (static_cast<int>(out.size()) < t.cursor() - 1) out.append(static_cast<size_t>(t.cursor() - 1) - out.size(), ' ');
  out.insert(static_cast<size_t>(t.cursor() - 1), 1, '|');
  return out;
}

// Types keys: each byte one key, \b BS, \x1b ESC, \t Tab, \r Enter, \x1d LEFT.
inline TypedResult type_keys(KanaTyping& k, KanaTarget& t, const std::string& keys, bool nfer = false) {
  TypedResult r;
  for (char c : keys) {
    unsigned key = static_cast<uint8_t>(c);
    if (c == '\b') key = 238;
    if (c == '\r') key = 13;
    type_key(k, t, key, nfer, r);
  }
  return r;
}

}  // namespace tavo::test
