// Speed of the conversion program: a 100,000-character novel (paragraphs
// of varied sentences, with chapter titles) from text to the lines of a
// braille document, and the analyser alone on the same text. Aim: the novel
// in under 2 s.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/settings.h"
#include "bench_world.h"
#include "wum/analyzer.h"
#include "wum/convert.h"

namespace tavo {
namespace {

// The print sentences of the quality table and a few paragraphs more, in
// an order that changes from paragraph to paragraph.
std::vector<std::string> sentences() {
  std::vector<std::string> out;
  std::ifstream in(std::string(TAVO_SOURCE_DIR) + "/tests/wum/data/sentences.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream l(line);
    std::string src, print;
    std::getline(l, src, '\t');
    std::getline(l, print, '\t');
    if (print.size() > 12) out.push_back(print);
  }
  const char8_t* more[] = {
      u8"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。",
      u8"何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。",
      u8"翌朝、彼は駅前の喫茶店でコーヒーを二杯飲んでから、三時の電車に乗った。",
      u8"「本当にそれでいいの？」と母が聞いたので、私は黙ってうなずいた。",
      u8"二〇二五年の春、市民運動の会合には百五十人ほどが集まったという。",
  };
  for (const char8_t* s : more) out.push_back(reinterpret_cast<const char*>(s));
  return out;
}

std::vector<std::string> novel(size_t chars) {
  std::vector<std::string> s = sentences(), lines;
  size_t n = 0, k = 0;
  int chapter = 1;
  while (n < chars) {
    if (lines.empty() || k % 60 == 0) {
      lines.push_back(reinterpret_cast<const char*>(u8"第") + std::to_string(chapter++) +
                      reinterpret_cast<const char*>(u8"章"));
      lines.push_back("");
    }
    std::string para = reinterpret_cast<const char*>(u8"　");
    for (int i = 0; i < 5; ++i) para += s[(k * 7 + i * 13) % s.size()];
    ++k;
    n += code_points(para).size();
    lines.push_back(para);
  }
  return lines;
}

Analyzer& analyzer() {
  static AnalyzerError err;
  static std::unique_ptr<Analyzer> a = Analyzer::open(AnalyzerPlaces{}, err);
  return *a;
}

void BM_WumNovel100k(benchmark::State& state) {
  bench::fresh_world();
  const std::vector<std::string> text = novel(100000);
  long long chars = 0;
  int pages = 0;
  for (auto _ : state) {
    Conversion c = convert_text(text, analyzer(), ConvertOptions{});
    chars = c.chars;
    pages = c.pages;
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(state.iterations() * chars);
  state.counters["chars"] = static_cast<double>(chars);
  state.counters["pages"] = pages;
}
BENCHMARK(BM_WumNovel100k)->Unit(benchmark::kMillisecond);

// The analyser's share of it.
void BM_MecabNovel100k(benchmark::State& state) {
  const std::vector<std::string> text = novel(100000);
  for (auto _ : state)
    for (const std::string& l : text) benchmark::DoNotOptimize(analyzer().parse(l));
}
BENCHMARK(BM_MecabNovel100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavo
