// Speed of the braille exchange formats: a document that fills the line
// store (12,542 lines) written to and read from BRF, Unicode braille text
// and PEF, as a conversion or an open and a save-as would.
#include <benchmark/benchmark.h>

#include "formats/braille_files.h"
#include "formats/formats_fixture.h"

namespace tavo {
namespace {

const BrailleText& full() {
  static const BrailleText t = test::full_document();
  return t;
}

void write_bench(benchmark::State& state, DocFormat f) {
  size_t bytes = 0;
  for (auto _ : state) {
    WriteResult w = write_braille(f, full());
    if (!w.ok()) state.SkipWithError("write failed");
    bytes = w.bytes.size();
    benchmark::DoNotOptimize(w.bytes.data());
  }
  state.counters["lines"] = static_cast<double>(full().lines.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}

void read_bench(benchmark::State& state, DocFormat f) {
  const std::string bytes = write_braille(f, full()).bytes;
  size_t lines = 0;
  for (auto _ : state) {
    ReadResult r = read_braille(f, bytes);
    if (!r.ok()) state.SkipWithError("read failed");
    lines = r.text.lines.size();
    benchmark::DoNotOptimize(r.text.lines.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_WriteFullDocumentAsBrf(benchmark::State& s) { write_bench(s, DocFormat::brf); }
void BM_ReadFullDocumentFromBrf(benchmark::State& s) { read_bench(s, DocFormat::brf); }
void BM_WriteFullDocumentAsUnicodeBraille(benchmark::State& s) { write_bench(s, DocFormat::unicode); }
void BM_ReadFullDocumentFromUnicodeBraille(benchmark::State& s) { read_bench(s, DocFormat::unicode); }
void BM_WriteFullDocumentAsPef(benchmark::State& s) { write_bench(s, DocFormat::pef); }
void BM_ReadFullDocumentFromPef(benchmark::State& s) { read_bench(s, DocFormat::pef); }
BENCHMARK(BM_WriteFullDocumentAsBrf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFullDocumentFromBrf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFullDocumentAsUnicodeBraille)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFullDocumentFromUnicodeBraille)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFullDocumentAsPef)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFullDocumentFromPef)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavo
