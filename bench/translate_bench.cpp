// Translating a full document for the kana export: the page pool full of
// 32-cell lines of mixed Japanese braille (about 12,430 lines at 160 pages).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/conv.h"
#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/settings.h"
#include "base/file_kind.h"
#include "files/document_io.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace {

using namespace tavo;

constexpr int LINES = 12430;
constexpr int COLS = 32;

// Words of ordinary text: kana with voiced and contracted sounds, numbers,
// punctuation, brackets, foreign letters and long vowels.
const char* const kWords[] = {
    "BM)",      "AD$\"U",  "\"!CL",  "AOD",   "@[CU",     "#C\"*N",   "#AEL\"Q?", "[0LRU4",
    "-*A-",     "7*7",     ";AB",    ";,,NHK", "@*\"*[C", "^\\CI",    "$3*",     "\\ES;",
    "*SMR4",    "5BS",     "#BJBF",  "W'B",   "\"*[C",    "Q)R1U",    "X'Z",     "#ACJ:=Q",
    "UI1\"!CJ", ".UB'",    "\"'1*",  "NZ",    "?3?3",     "ZS0\"Q?4",
};

std::vector<uint8_t> make_document() {
  std::string text;
  uint32_t r = 1;
  while (text.size() < static_cast<size_t>(LINES) * COLS) {
    r = r * 1103515245u + 12345u;
    text += kWords[(r >> 16) % (sizeof kWords / sizeof *kWords)];
    text += ' ';
  }
  // Line buffers as the store keeps them: the cells, then 0 and filler.
  std::vector<uint8_t> doc(static_cast<size_t>(LINES) * (COLS + 3), FILLER);
  for (int l = 0; l < LINES; ++l) {
    uint8_t* line = &doc[static_cast<size_t>(l) * (COLS + 3)];
    for (int c = 0; c < COLS; ++c) line[c] = static_cast<uint8_t>(text[static_cast<size_t>(l) * COLS + c]);
    line[COLS] = 0;
  }
  return doc;
}

void BM_KanaExport(benchmark::State& state) {
  static const std::vector<uint8_t> doc = make_document();
  cfg = Settings{};
  tavo::doc.page_col = COLS;
  dfile.write_sts = ka_file;
  conv.no_end_line = 1;
  cfg.disp_type = static_cast<int>(state.range(0));
  cfg.kana_type = cfg.disp_type == nhk ? 3 : cfg.disp_type;
  const ConvOptions options = test_conv_options();
  for (auto _ : state) {
    kana_state_reset();
    for (int l = 0; l < LINES; ++l) {
      conv2kana(&doc[static_cast<size_t>(l) * (COLS + 3)], options, kana_state, conv);
      benchmark::DoNotOptimize(conv.ten_buf[0]);
    }
    benchmark::ClobberMemory();
  }
  dfile.write_sts = 0;
  conv.no_end_line = 0;
  const double cells = static_cast<double>(LINES) * COLS;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * cells));
  // Seconds per cell (shown as n for nanoseconds).
  state.counters["per_cell"] =
      benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KanaExport)->Arg(zkana)->Arg(nhk)->Arg(wum)->Unit(benchmark::kMillisecond);

}  // namespace
