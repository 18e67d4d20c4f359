// Speed of the file commands as the user meets them: opening and saving a
// document that fills the line pool through the name prompt and the save
// question, and the file selector on a directory of 10,000 files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/settings.h"
#include "base/file_kind.h"
#include "files/open_save.h"
#include "files/selector.h"
#include "docfile/paths.h"
#include "platform/headless_machine.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "bench_world.h"
#include "support/editor_harness.h"

namespace tavo {
namespace {

using bench::FullDocument;

void press(Key k, uint32_t ch = 0) { bench::bench_machine().push(KeyEvent{k, KeyKind::Press, 0, ch, ch, 0}); }
void type(const std::string& s) {
  for (char c : s) press(Key::Char, static_cast<uint8_t>(c));
}

void BM_OpenFullDocumentThroughThePrompt(benchmark::State& state) {
  FullDocument d;
  for (auto _ : state) {
    state.PauseTiming();
    clear_buff(tavo::doc, tavo::doc.root);
    tavo::doc.max_edit = 0;
    type(d.path());
    press(Key::Enter);
    state.ResumeTiming();
    ask_file_name();
  }
  state.counters["lines"] = tavo::doc.m_line;
  clear_buff(tavo::doc, tavo::doc.root);
}
BENCHMARK(BM_OpenFullDocumentThroughThePrompt)->Unit(benchmark::kMillisecond);

void BM_SaveFullDocumentThroughTheQuestion(benchmark::State& state) {
  FullDocument d;
  file_set(d.path(), ed_file);
  cfg.back_up = 1;
  for (auto _ : state) {
    state.PauseTiming();
    press(Key::Char, 'y');
    state.ResumeTiming();
    edit_file_save();
  }
  state.counters["lines"] = tavo::doc.m_line;
  clear_buff(tavo::doc, tavo::doc.root);
}
BENCHMARK(BM_SaveFullDocumentThroughTheQuestion)->Unit(benchmark::kMillisecond);

// The same document as BRF: opened through the prompt (read, laid out,
// put in the line store) and saved under its name.
void BM_OpenFullBrfThroughThePrompt(benchmark::State& state) {
  FullDocument d;
  file_set(d.path(), ed_file);
  cfg.check_file = 0;
  tavo::doc.update = 1;
  set_document_path(d.dir.file("FULL.brf"));
  save_file();
  for (auto _ : state) {
    state.PauseTiming();
    clear_buff(tavo::doc, tavo::doc.root);
    tavo::doc.max_edit = 0;
    type(d.dir.file("FULL.brf"));
    press(Key::Enter);
    state.ResumeTiming();
    ask_file_name();
  }
  state.counters["lines"] = tavo::doc.m_line;
  clear_buff(tavo::doc, tavo::doc.root);
}
BENCHMARK(BM_OpenFullBrfThroughThePrompt)->Unit(benchmark::kMillisecond);

void BM_SaveFullDocumentAsBrfThroughTheQuestion(benchmark::State& state) {
  FullDocument d;
  file_set(d.path(), ed_file);
  set_document_path(d.dir.file("FULL.brf"));
  cfg.back_up = 1;
  for (auto _ : state) {
    state.PauseTiming();
    press(Key::Char, 'y');
    state.ResumeTiming();
    edit_file_save();
  }
  state.counters["lines"] = tavo::doc.m_line;
  clear_buff(tavo::doc, tavo::doc.root);
}
BENCHMARK(BM_SaveFullDocumentAsBrfThroughTheQuestion)->Unit(benchmark::kMillisecond);

// "*" in a directory of 10,000 documents: read, sorted, drawn, and left
// with ESC.
void BM_SelectorOnTenThousandFiles(benchmark::State& state) {
  bench::fresh_world();
  test::TempDir dir;
  for (int i = 0; i < 10000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "BOOK%05d.TVO", (i * 7919) % 10000);
    dir.write(name, "");
  }
  for (auto _ : state) {
    state.PauseTiming();
    press(Key::Escape);
    std::string buf = dir.file("*");
    state.ResumeTiming();
    select_file(buf, ed_file);
  }
  state.counters["entries"] = sel.dir_file_count;
}
BENCHMARK(BM_SelectorOnTenThousandFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavo
