// What the format tests share: documents shaped as the editor's, the
// sample document file, and Unicode braille written from cell text.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "braille/cell_code.h"
#include "formats/braille_text.h"
#include "platform/cp932.h"

namespace tavo::test {

// A file next to this one (tests/formats/...) or elsewhere in the repository.
inline std::string repo_file(const std::string& rel) {
  std::string here = __FILE__;
  std::string root = here.substr(0, here.rfind("/tests/formats/"));
  std::ifstream in(root + "/" + rel, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Cells written as NABCC text, as UTF-8 Unicode braille.
inline std::string uni(const std::string& cells) {
  std::string out;
  for (unsigned char c : cells) utf8_append(out, cell_unicode(c));
  return out;
}

// A document file's content as the editor loads it: geometry and catalog
// from the header, one line a record (trailing blanks dropped), no empty
// lines at the end.
inline BrailleText from_tvo(const std::string& f) {
  BrailleText t;
  t.cols = std::stoi(f.substr(508, 2));
  t.rows = std::stoi(f.substr(510, 2));
  size_t at = 10;
  for (int i = 0; i < CATALOG_FIELDS; ++i) {
    std::string v = f.substr(at, static_cast<size_t>(catalog_len[i]));
    while (!v.empty() && v.back() == ' ') v.pop_back();
    t.catalog[i] = v;
    at += static_cast<size_t>(catalog_len[i]);
  }
  size_t p = 514;
  while (p < f.size() && f[p] != 0x1A) {
    size_t e = f.find("\r\n", p);
    if (e == std::string::npos) e = f.size();
    std::string l = f.substr(p, e - p);
    while (!l.empty() && l.back() == ' ') l.pop_back();
    t.lines.push_back(l);
    p = e + 2;
  }
  while (!t.lines.empty() && t.lines.back().empty()) t.lines.pop_back();
  return t;
}

// A document that fills the editor's line store: pages of 22 lines of 32
// cells, each page line holding its page number at the right, paragraphs
// of words, an empty line now and then.
inline BrailleText full_document(int lines = 12542) {
  BrailleText t;
  t.cols = 32;
  t.rows = 22;
  const char* words[] = {"Q0\"\\", "S", "G0@?3", "A:", "U/%", "I<Z\\O4", "*<Z?4", "=7-M(1"};
  for (int i = 0; i < lines; ++i) {
    if (i % 22 == 0) {
      std::string num = "#";
      for (char d : std::to_string(i / 22 + 1)) num += d == '0' ? 'J' : static_cast<char>('A' + (d - '1'));
      t.lines.push_back(std::string(32 - num.size(), ' ') + num);
      continue;
    }
    if (i % 11 == 7) {
      t.lines.emplace_back();
      continue;
    }
    std::string l = i % 5 == 1 ? "  " : "";
    for (int w = i; l.size() < 32; ++w) {
      std::string next = words[w % 8];
      if (l.size() + next.size() + 1 > 32) break;
      if (!l.empty() && l.back() != ' ') l += ' ';
      l += next;
    }
    t.lines.push_back(l);
  }
  while (!t.lines.empty() && t.lines.back().empty()) t.lines.pop_back();
  t.catalog[CATALOG_TITLE] = "点字の本";
  t.catalog[CATALOG_AUTHOR] = "山田 花子";
  return t;
}

}  // namespace tavo::test
