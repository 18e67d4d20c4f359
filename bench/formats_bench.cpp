// Speed of the braille exchange formats: a document that fills the line
// store (12,542 lines) written to and read from BRF, Unicode braille text
// and PEF, as a conversion or an open and a save-as would.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "edit/word_wrap.h"
#include "files/pages.h"
#include "formats/braille_files.h"
#include "formats/formats_fixture.h"
#include "formats/tvo_text.h"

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

// Conversions as `tavo --convert` does them, bytes to bytes: the reader,
// the word wrap, the writer (the document file being the yardstick).
WriteResult write_any(DocFormat f, const BrailleText& t) { return f == DocFormat::tvo ? write_tvo(t) : write_braille(f, t); }
ReadResult read_any(DocFormat f, const std::string& b) { return f == DocFormat::tvo ? read_tvo(b) : read_braille(f, b); }

void convert_bench(benchmark::State& state, DocFormat from, DocFormat to) {
  const std::string in = write_any(from, full()).bytes;
  size_t out = 0;
  for (auto _ : state) {
    ReadResult r = read_any(from, in);
    wrap_long_lines(r.text, true);
    WriteResult w = write_any(to, r.text);
    if (!r.ok() || !w.ok()) state.SkipWithError("conversion failed");
    out = w.bytes.size();
    benchmark::DoNotOptimize(w.bytes.data());
  }
  state.counters["lines"] = static_cast<double>(full().lines.size());
  state.counters["bytes"] = static_cast<double>(out);
}

void BM_ReadFullDocumentFromTvo(benchmark::State& s) {
  const std::string bytes = write_tvo(full()).bytes;
  for (auto _ : s) {
    ReadResult r = read_tvo(bytes);
    if (!r.ok()) s.SkipWithError("read failed");
    benchmark::DoNotOptimize(r.text.lines.data());
  }
}
void BM_WriteFullDocumentAsTvo(benchmark::State& s) {
  for (auto _ : s) {
    WriteResult w = write_tvo(full());
    if (!w.ok()) s.SkipWithError("write failed");
    benchmark::DoNotOptimize(w.bytes.data());
  }
}
void BM_ConvertFullDocumentTvoToBrf(benchmark::State& s) { convert_bench(s, DocFormat::tvo, DocFormat::brf); }
void BM_ConvertFullDocumentBrfToTvo(benchmark::State& s) { convert_bench(s, DocFormat::brf, DocFormat::tvo); }
void BM_ConvertFullDocumentTvoToUnicodeBraille(benchmark::State& s) { convert_bench(s, DocFormat::tvo, DocFormat::unicode); }
void BM_ConvertFullDocumentUnicodeBrailleToTvo(benchmark::State& s) { convert_bench(s, DocFormat::unicode, DocFormat::tvo); }
void BM_ConvertFullDocumentTvoToPef(benchmark::State& s) { convert_bench(s, DocFormat::tvo, DocFormat::pef); }
void BM_ConvertFullDocumentPefToTvo(benchmark::State& s) { convert_bench(s, DocFormat::pef, DocFormat::tvo); }
// The UTF-8 kana export of the whole document (the translator runs on
// every line).
void BM_ConvertFullDocumentTvoToKanaText(benchmark::State& s) {
  world_init();
  cfg.disp_type = kana;
  const std::string in = write_tvo(full()).bytes;
  for (auto _ : s) {
    ReadResult r = read_tvo(in);
    std::string out = kana_export_text(r.text, "FULL.kana.txt", true);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ReadFullDocumentFromTvo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFullDocumentAsTvo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFullDocumentTvoToBrf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFullDocumentBrfToTvo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFullDocumentTvoToUnicodeBraille)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFullDocumentUnicodeBrailleToTvo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFullDocumentTvoToPef)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFullDocumentPefToTvo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFullDocumentTvoToKanaText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavo
