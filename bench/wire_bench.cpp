// What everyday edits send to the terminal: the whole program on the
// headless machine, each frame rendered for a terminal as the terminal
// machine renders it. `bytes` is what one edit sends, `render_us` the time
// the renderer took for it, `frames` how many frames it drew; the time of
// an iteration is the edit through the whole program and its way back
// (typing a cell and deleting it again, a line down and up again), so that
// every iteration starts from the same screen. bench/wire_bytes.py measures
// the same edits on the real program in a pty, beside vim.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "bench_world.h"
#include "platform/headless_machine.h"
#include "support/editor_harness.h"

namespace tavo {
namespace {

// Pages of 32-cell lines, as in the other benchmarks.
std::vector<std::string> full_document() { return bench::text_lines(22 * 6); }

std::vector<std::string> identical_lines() {
  std::vector<std::string> same(40, "ABCDEFGH");
  same[0] = "  ";
  return same;
}

struct Session {
  test::TempDir dir;
  test::Editor ed;
  explicit Session(const std::vector<std::string>& lines, std::vector<std::string> options = {}) {
    dir.write("D.TVO", test::tvo_file(lines));
    ed.m.set_wire(true);
    options.push_back(dir.file("D.TVO"));
    ed.start(options);
  }
};

// Repeats `edit` (measured) and `back` (not measured).
void edit_and_back(benchmark::State& state, Session& s, const std::function<void()>& edit,
                   const std::function<void()>& back) {
  uint64_t bytes = 0, ns = 0;
  int frames = 0;
  for (auto _ : state) {
    uint64_t b = s.ed.m.wire_bytes, t = s.ed.m.wire_ns;
    int f = s.ed.m.wire_frames;
    edit();
    s.ed.settle();
    bytes += s.ed.m.wire_bytes - b;
    ns += s.ed.m.wire_ns - t;
    frames += s.ed.m.wire_frames - f;
    back();
    s.ed.settle();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes) / n;
  state.counters["render_us"] = static_cast<double>(ns) / n / 1000.0;
  state.counters["frames"] = frames / n;
}

// A cell typed at the end of a line (the line holds one cell already).
void BM_WireAppendedCell(benchmark::State& state) {
  Session s({"  ", ""});
  s.ed.cells("A");
  s.ed.settle();
  edit_and_back(state, s, [&] { s.ed.cells("C"); }, [&] { s.ed.key(Key::Backspace); });
}

// A cell typed at the start of a line of 15 cells (insert mode).
void BM_WireInsertedCell(benchmark::State& state) {
  Session s({"  ", "ABCDEFGHIJKLMNO"});
  edit_and_back(state, s, [&] { s.ed.cells("C"); }, [&] { s.ed.key(Key::Backspace); });
}

// The cursor a line down: over identical lines, and in a document of
// transcribed text (where the guide row shows the new line's kana).
void BM_WireCursorDown(benchmark::State& state) {
  Session s(state.range(0) ? full_document() : identical_lines());
  edit_and_back(state, s, [&] { s.ed.key(Key::Down); }, [&] { s.ed.key(Key::Up); });
  state.SetLabel(state.range(0) ? "full document" : "identical lines");
}

// The next screen (F5) in the dot patterns and in the kana display.
void BM_WirePageDown(benchmark::State& state) {
  std::vector<std::string> options;
  if (state.range(0)) options.push_back("-D");
  Session s(full_document(), options);
  edit_and_back(state, s, [&] { s.ed.key(Key::F5); }, [&] { s.ed.key(Key::F4); });
  state.SetLabel(state.range(0) ? "kana" : "dots");
}

// Everything until the program first waits for a key, with a full document.
void BM_WireStartUp(benchmark::State& state) {
  test::TempDir dir;
  dir.write("D.TVO", test::tvo_file(full_document()));
  uint64_t bytes = 0, ns = 0;
  for (auto _ : state) {
    test::Editor ed;
    ed.m.set_wire(true);
    ed.start({dir.file("D.TVO")});
    bytes += ed.m.wire_bytes;
    ns += ed.m.wire_ns;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes) / n;
  state.counters["render_us"] = static_cast<double>(ns) / n / 1000.0;
}

// The renderer alone on one edit's change of the screen: from the terminal
// state before the edit to the model after it.
void BM_RenderEdit(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  Session s(which == 2 ? std::vector<std::string>{"  ", ""} : full_document());
  if (which == 2) {
    s.ed.cells("A");
    s.ed.settle();
  }
  std::vector<TermState> before(1, *s.ed.m.wire), t(1);
  if (which == 0) s.ed.key(Key::F5);
  if (which == 1) s.ed.key(Key::Down);
  if (which == 2) s.ed.cells("C");
  s.ed.settle();
  const ScreenModel want = s.ed.m.shown;
  size_t bytes = 0;
  for (auto _ : state) {
    t[0] = before[0];
    bytes = render_update(t[0], want).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  const char* names[] = {"page down", "cursor down", "appended cell"};
  state.SetLabel(names[which]);
}

BENCHMARK(BM_WireAppendedCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WireInsertedCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WireCursorDown)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WirePageDown)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WireStartUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderEdit)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavo
