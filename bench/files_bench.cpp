// Speed of the file commands as the user meets them: opening and saving a
// document that fills the line pool through the name prompt and the save
// question, and the file selector on a directory of 10,000 files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/settings.h"
#include "files/file_kind.h"
#include "files/open_save.h"
#include "files/selector.h"
#include "screen/platform/headless_machine.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "support/editor_harness.h"

namespace tavo {
namespace {

HeadlessMachine machine_for_files;

void fresh() {
  set_machine(&machine_for_files);
  machine_for_files.idle_hook = [] {
    std::fputs("a benchmark waits for a key it did not script\n", stderr);
    std::abort();
  };
  world_init();
  first = 0;
}

void press(Key k, uint32_t ch = 0) { machine_for_files.push(KeyEvent{k, KeyKind::Press, 0, ch, ch, 0}); }
void type(const std::string& s) {
  for (char c : s) press(Key::Char, static_cast<uint8_t>(c));
}

// A document that fills the pool: pages of a page line and 21 lines of
// words of a few cells.
struct FullDocument {
  test::TempDir dir;
  std::string cwd;
  FullDocument() {
    fresh();
    int lines = max_line - 2;
    lines -= lines % 22;
    std::vector<std::string> text;
    for (int i = 0; i < lines; ++i) {
      if (i % 22 == 0) {
        text.push_back("  ");
        continue;
      }
      std::string l;
      for (int w = i; l.size() + 6 <= 32; ++w) l += std::string(1 + w % 5, static_cast<char>('A' + w % 26)) + " ";
      text.push_back(l);
    }
    dir.write("FULL.TVO", test::tvo_file(text));
  }
};

void BM_OpenFullDocumentThroughThePrompt(benchmark::State& state) {
  FullDocument d;
  for (auto _ : state) {
    state.PauseTiming();
    clear_buff(root);
    max_edit = 0;
    type(d.dir.file("FULL.TVO"));
    press(Key::Enter);
    state.ResumeTiming();
    ask_file_name();
  }
  state.counters["lines"] = m_line;
  clear_buff(root);
}
BENCHMARK(BM_OpenFullDocumentThroughThePrompt)->Unit(benchmark::kMillisecond);

void BM_SaveFullDocumentThroughTheQuestion(benchmark::State& state) {
  FullDocument d;
  file_set(d.dir.file("FULL.TVO"), ed_file);
  back_up = 1;
  for (auto _ : state) {
    state.PauseTiming();
    press(Key::Char, 'y');
    state.ResumeTiming();
    edit_file_save();
  }
  state.counters["lines"] = m_line;
  clear_buff(root);
}
BENCHMARK(BM_SaveFullDocumentThroughTheQuestion)->Unit(benchmark::kMillisecond);

// "*" in a directory of 10,000 documents: read, sorted, drawn, and left
// with ESC.
void BM_SelectorOnTenThousandFiles(benchmark::State& state) {
  fresh();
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
  state.counters["entries"] = dir_file_count;
}
BENCHMARK(BM_SelectorOnTenThousandFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavo
