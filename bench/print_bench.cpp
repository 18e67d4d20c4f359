// The bytes of a full-capacity document (12,542 lines of 32 cells) for each
// printer kind, into memory: one print run with the default options.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "bench_world.h"
#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/file_kind.h"
#include "files/document_io.h"
#include "print/print_pass.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace {

using namespace tavo;

constexpr int LINES = 12542;

const std::vector<std::string>& document() {
  static const std::vector<std::string> doc = [] {
    std::vector<std::string> d = bench::text_lines(LINES);
    for (std::string& l : d) l.resize(32, ' ');
    return d;
  }();
  return doc;
}

// The translator as printing calls it: no padding, no end mark.
std::string kana_of(std::string_view cells, int) {
  std::string line(cells);
  ConvOptions o = conv_options(tavo::doc.page_col);
  o.write_sts = pr_file;
  o.no_end_line = 1;
  conv2kana(reinterpret_cast<const uint8_t*>(line.c_str()), o, kana_state, conv);
  return reinterpret_cast<const char*>(conv.ten_buf);
}

void run_once(benchmark::State& state, int dpr, int p12) {
  PassSetup s;
  s.opt.dpr = dpr;
  s.opt.p12 = p12;
  s.opt.src = P_FILE;
  s.page_row = 22;
  s.page_col = 32;
  s.name_buf = print_name_heading("A:\\FULL.TVO", {2024, 1, 2, 3, 4, 5}, 32);
  size_t bytes = 0;
  for (auto _ : state) {
    kana_state_reset();
    CaptureSink sink;
    PrintOut out(sink);
    print_source(RunSetup{s, false, true}, document(), kana_of, out);
    bytes = sink.bytes.size();
    benchmark::DoNotOptimize(sink.bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_PrintFullDocument(benchmark::State& state) {
  pram_init_sub();
  doc.page_col = 32;
  dfile.write_sts = pr_file;
  conv.no_end_line = 1;
  cfg.disp_type = zkana;
  cfg.kana_type = zkana;
  run_once(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  dfile.write_sts = 0;
  conv.no_end_line = 0;
}
// Every printer with the one-line form; the ink printers also with the
// two-line form, which translates every line.
BENCHMARK(BM_PrintFullDocument)
    ->ArgNames({"printer", "form"})
    ->Args({P_PCPR, P_GMEN})
    ->Args({P_ESC, P_GMEN})
    ->Args({P_FMR, P_GMEN})
    ->Args({P_PCPR, P_KNGO})
    ->Args({P_ESC, P_KNGO})
    ->Args({P_FMR, P_KNGO})
    ->Args({P_ESA, P_GMEN})
    ->Args({P_RS, P_GMEN})
    ->Args({P_SNTR, P_GMEN})
    ->Args({P_TBSA, P_GMEN})
    ->Unit(benchmark::kMillisecond);

}  // namespace
