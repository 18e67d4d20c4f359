// Speed of the search engine: a search through a document that fills the
// line pool and finds nothing, and a replacement of 10,000 occurrences.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "base/file_kind.h"
#include "base/settings.h"
#include "bench_world.h"
#include "commands/search_cmds.h"
#include "edit/cursor.h"
#include "edit/search.h"
#include "files/open_save.h"
#include "platform/headless_machine.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "support/editor_harness.h"

namespace tavo {
namespace {

using bench::FullDocument;
using bench::fresh_world;

const uint8_t* cells(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

void BM_FindNextNothingInAFullDocument(benchmark::State& state) {
  FullDocument d;
  file_set(d.path(), ed_file);
  screen_set(1);
  set_jump_line(2);
  copy_cells(finds.fi_buf, sizeof finds.fi_buf, cells("ZZ"));  // in no line
  for (auto _ : state) {
    find_next();
    benchmark::DoNotOptimize(doc.now_line);
  }
  state.counters["lines"] = doc.m_line;
  clear_buff(tavo::doc, doc.root);
}
BENCHMARK(BM_FindNextNothingInAFullDocument)->Unit(benchmark::kMillisecond);

// 1,000 lines of ten occurrences each in paragraphs of five lines (and 48
// page lines), replaced all at once: the answers to the questions come from
// the history (up, Enter; up, up, Enter; y).
void replace_all(benchmark::State& state, const char* by) {
  test::TempDir dir;
  std::vector<std::string> text(1048, "AB AB AB AB AB AB AB AB AB AB");
  for (size_t i = 0; i < text.size(); ++i) {
    if (i % 22 == 0)
      text[i] = "";  // a page line
    else if (i % 5 == 1)
      text[i] = " " + text[i];  // a paragraph begins
  }
  fresh_world();
  dir.write("D.TVO", test::tvo_file(text));
  HeadlessMachine& m = bench::bench_machine();
  auto key = [&](Key k, char c = 0) { m.push(KeyEvent{k, KeyKind::Press, 0, static_cast<uint32_t>(c), static_cast<uint32_t>(c), 0}); };
  unsigned long replaced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    file_set(dir.file("D.TVO"), ed_file);
    screen_set(1);
    set_jump_line(1000);
    finds = SearchState{};
    find_buf_set(finds, cells(by));
    find_buf_set(finds, cells("AB"));
    key(Key::Up);
    key(Key::Enter);
    key(Key::Up);
    key(Key::Up);
    key(Key::Enter);
    key(Key::Char, 'y');
    state.ResumeTiming();
    repl_word();
    state.PauseTiming();
    replaced = 0;
    for (LINE_* p = doc.root; p; p = p->nxt_p)
      for (const uint8_t* c = p->m_buf; *c; ++c) replaced += *c == by[0] ? 1 : 0;
    clear_buff(tavo::doc, doc.root);
    state.ResumeTiming();
  }
  state.counters["replaced"] = static_cast<double>(replaced);
}

void BM_ReplaceAll10000SameLength(benchmark::State& state) { replace_all(state, "CD"); }
BENCHMARK(BM_ReplaceAll10000SameLength)->Unit(benchmark::kMillisecond);

// Longer: every line outgrows its 32 cells, word wrap re-flows them and
// adds lines.
void BM_ReplaceAll10000Longer(benchmark::State& state) { replace_all(state, "CDE"); }
BENCHMARK(BM_ReplaceAll10000Longer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavo
