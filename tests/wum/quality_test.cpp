// The conversion against sentences with known braille from braille
// teaching material (tests/wum/data/sentences.tsv, sources cited there):
// the share of words whose cells are exactly right, and the differences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "wum/wum_fixture.h"

namespace tavo::test {
namespace {

std::vector<std::string> words(const std::string& cells) {
  std::vector<std::string> out;
  std::istringstream in(cells);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// How many words of `want` stand in `got` in the same order (the longest
// common subsequence of the two word lists).
size_t words_right(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  std::vector<std::vector<size_t>> t(want.size() + 1, std::vector<size_t>(got.size() + 1, 0));
  for (size_t i = 1; i <= want.size(); ++i)
    for (size_t j = 1; j <= got.size(); ++j)
      t[i][j] = want[i - 1] == got[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
  return t[want.size()][got.size()];
}

struct Item {
  std::string source, print, kana;
};

std::vector<Item> items() {
  std::vector<Item> out;
  std::istringstream in(source_file("tests/wum/data/sentences.tsv"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream l(line);
    Item it;
    std::getline(l, it.source, '\t');
    std::getline(l, it.print, '\t');
    std::getline(l, it.kana, '\t');
    out.push_back(it);
  }
  return out;
}

TEST(WumQuality, WordsOfTheTeachingSentences) {
  ASSERT_NE(mecab(), nullptr);
  std::vector<Item> all = items();
  ASSERT_GE(all.size(), 100u);
  size_t total = 0, right = 0, exact = 0;
  std::string differences;
  for (const Item& it : all) {
    const std::vector<std::string> want = words(kana_cells(it.kana)), got = words(line_cells(it.print));
    const size_t r = words_right(want, got);
    total += want.size();
    right += r;
    if (r == want.size() && got.size() == want.size()) {
      ++exact;
      continue;
    }
    differences += "  " + it.source + " " + it.print + "\n    braille " + it.kana + "\n    ours    " + written(it.print) + "\n";
  }
  const double share = static_cast<double>(right) / static_cast<double>(total);
  std::printf("WUM quality: %zu of %zu words right (%.1f%%), %zu of %zu items whole\n%s", right, total, 100.0 * share,
              exact, all.size(), differences.c_str());
  // Where the conversion stands today: a change to the rules that loses
  // words shows here.
  EXPECT_GE(share, 0.90) << differences;
}

}  // namespace
}  // namespace tavo::test
