// What the conversion tests share: the analyser (opened once), the kana a
// line is written with, and the cells of kana written as the editor's kana
// input writes them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/kana_text.h"
#include "platform/cp932.h"
#include "wum/analyzer.h"
#include "wum/convert.h"
#include "wum/words.h"

namespace tavo::test {

inline std::string utf8_of(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) utf8_append(out, c);
  return out;
}

// The analyser with the IPA dictionary; the test fails with the reason
// when it is missing (tools/setup installs it).
inline Analyzer* mecab() {
  static AnalyzerError err = AnalyzerError::none;
  static std::unique_ptr<Analyzer> a = Analyzer::open(AnalyzerPlaces{}, err);
  EXPECT_NE(a, nullptr) << "MeCab with mecab-ipadic-utf8 is needed (tools/setup installs it)";
  return a.get();
}

// The pieces of a line (UTF-8) as text: cells written as they are in [],
// characters without a braille form as {?}.
inline std::string written(const std::string& line) {
  CompoundCache cache(*mecab());
  std::vector<Piece> pieces = braille_pieces(mecab()->parse(line), [&](const Morpheme& m) { return cache.split(m); });
  std::string out;
  for (const Piece& p : pieces) {
    if (p.kind == Piece::text) out += utf8_of(p.chars);
    if (p.kind == Piece::cells) out += "[" + p.cell_text + "]";
    if (p.kind == Piece::unreadable) out += "{?}";
  }
  return out;
}

// The cells a line is converted to (trailing blanks removed).
inline std::string line_cells(const std::string& line) {
  CompoundCache cache(*mecab());
  std::vector<Piece> pieces = braille_pieces(mecab()->parse(line), [&](const Morpheme& m) { return cache.split(m); });
  std::vector<std::pair<char32_t, size_t>> at;
  std::string cells = paragraph_cells(pieces, ConvertOptions{}, at).cells;
  while (!cells.empty() && cells.back() == ' ') cells.pop_back();
  return cells;
}

// Kana (UTF-8) as the kana input rules write them; the middle dot is its
// cell, as braille writes it.
inline std::string kana_cells(const std::string& kana) {
  KanaSettings s;
  s.osekkai = 3;
  std::string out, part;
  std::u32string cps = tavo::code_points(kana);
  std::u32string cur;
  for (char32_t c : cps) {
    if (c == U'・') {
      out += braille_from_utf8(utf8_of(cur), s).cells + "\"";
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  out += braille_from_utf8(utf8_of(cur), s).cells;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

inline std::string source_file(const std::string& rel) {
  std::string here = __FILE__;
  std::ifstream in(here.substr(0, here.rfind("/tests/")) + "/" + rel, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tavo::test
