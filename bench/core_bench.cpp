// Speed of the editor core: start-up, a typed cell, a full redraw, loading
// and saving a document that fills the line pool.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/settings.h"
#include "edit/char_entry.h"
#include "files/file_kind.h"
#include "files/open_save.h"
#include "screen/platform/console.h"
#include "screen/platform/headless_machine.h"
#include "screen/platform/term_render.h"
#include "screen/render.h"
#include "screen/status.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "support/editor_harness.h"

namespace tavo {
namespace {

HeadlessMachine bench_machine;

void fresh_world() {
  set_machine(&bench_machine);
  world_init();
  first = 0;
}

std::string sample_path() { return std::string(TAVO_SOURCE_DIR) + "/samples/sample.TVO"; }

// Pages of 32-cell lines of words in paragraphs of five lines, as
// transcribed text looks.
std::vector<std::string> text_lines(int n) {
  std::vector<std::string> lines;
  const char* words[] = {"Q0\"\\", "S", "G0@?3", "A:", "U/%", "I<Z\\O4", "*<Z?4"};
  for (int i = 0; i < n; ++i) {
    if (i % 22 == 0) {
      lines.push_back("  ");
      continue;
    }
    std::string l = i % 5 == 1 ? " " : "";  // a paragraph starts indented
    for (int w = i; l.size() < 32; ++w) {
      std::string next = words[w % 7];
      if (l.size() + next.size() + 1 > 32) break;
      if (!l.empty()) l += ' ';
      l += next;
    }
    lines.push_back(l);
  }
  return lines;
}

void BM_StartUpToFirstScreen(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    fresh_world();
    file_set(sample_path(), ed_file);
    screen_set(1);
    set_scrn_top();
    bottom_guide(0);
    disp_guide();
    bytes = render_update(nullptr, vram).size();
    clear_buff(root);
  }
  state.counters["terminal_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StartUpToFirstScreen)->Unit(benchmark::kMicrosecond);

// A cell typed in the middle of a full line of a full page: word wrap moves
// the last word down and the lines below re-flow.
void BM_TypedCellWithWordWrap(benchmark::State& state) {
  fresh_world();
  test::TempDir dir;
  dir.write("D.TVO", test::tvo_file(text_lines(22 * 3)));
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The same document again, the cursor in the middle of the full line 10.
    file_set(dir.file("D.TVO"), ed_file);
    screen_set(1);
    set_jump_line(10);
    dx = 12;
    one_page_conv();
    set_scrn_top();
    ScreenModel before = vram;
    state.ResumeTiming();
    set_char('A');
    set_scrn_top();
    bytes = render_update(&before, vram).size();
  }
  state.counters["terminal_bytes"] = static_cast<double>(bytes);
  clear_buff(root);
}
BENCHMARK(BM_TypedCellWithWordWrap)->Unit(benchmark::kMicrosecond);

// A cell typed at the end of the text of a line, the common case.
void BM_TypedCellAtLineEnd(benchmark::State& state) {
  fresh_world();
  test::TempDir dir;
  dir.write("D.TVO", test::tvo_file(text_lines(22)));
  file_set(dir.file("D.TVO"), ed_file);
  screen_set(1);
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set_jump_line(10);
    ep->m_buf[5] = 0;
    dx = 6;
    one_page_conv();
    set_scrn_top();
    ScreenModel before = vram;
    state.ResumeTiming();
    set_char('A');
    set_scrn_top();
    bytes = render_update(&before, vram).size();
  }
  state.counters["terminal_bytes"] = static_cast<double>(bytes);
  clear_buff(root);
}
BENCHMARK(BM_TypedCellAtLineEnd)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
  fresh_world();
  test::TempDir dir;
  dir.write("D.TVO", test::tvo_file(text_lines(44)));
  file_set(dir.file("D.TVO"), ed_file);
  screen_set(1);
  size_t bytes = 0;
  for (auto _ : state) {
    clrscr();
    ScreenModel blank = vram;
    one_page_conv();
    bytes = render_update(&blank, vram).size();
  }
  state.counters["terminal_bytes"] = static_cast<double>(bytes);
  clear_buff(root);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

// Load and save of a document that fills the pool, against copying the same
// file with the same care (written, flushed and synced).
struct FullDocument {
  test::TempDir dir;
  FullDocument() {
    fresh_world();
    int lines = max_line - 2;
    dir.write("FULL.TVO", test::tvo_file(text_lines(lines - lines % 22)));
  }
};

void BM_LoadFullDocument(benchmark::State& state) {
  FullDocument d;
  for (auto _ : state) {
    file_set(d.dir.file("FULL.TVO"), ed_file);
    benchmark::DoNotOptimize(m_line);
  }
  state.counters["lines"] = m_line;
  clear_buff(root);
}
BENCHMARK(BM_LoadFullDocument)->Unit(benchmark::kMillisecond);

void BM_SaveFullDocument(benchmark::State& state) {
  FullDocument d;
  file_set(d.dir.file("FULL.TVO"), ed_file);
  back_up = 1;
  for (auto _ : state) {
    update = 1;
    save_file();
  }
  state.counters["lines"] = m_line;
  clear_buff(root);
}
BENCHMARK(BM_SaveFullDocument)->Unit(benchmark::kMillisecond);

void BM_CopyFullDocumentFile(benchmark::State& state) {
  FullDocument d;
  std::string src = d.dir.file("FULL.TVO"), dst = d.dir.file("COPY.TVO");
  std::vector<char> buf(1 << 16);
  for (auto _ : state) {
    int in = ::open(src.c_str(), O_RDONLY);
    int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (ssize_t n; (n = ::read(in, buf.data(), buf.size())) > 0;)
      if (::write(out, buf.data(), static_cast<size_t>(n)) != n) break;
    ::fsync(out);
    ::close(out);
    ::close(in);
  }
}
BENCHMARK(BM_CopyFullDocumentFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavo
