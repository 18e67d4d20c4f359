// A full redraw of the editing area in each display type, on a screen of
// 32-cell lines of mixed Japanese braille: the kana forms translate every
// row, the dot patterns only look each cell up. The kana redraw should cost
// at most twice the dot-pattern one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "braille/cell_code.h"
#include "braille/kana.h"
#include "app/app.h"
#include "base/settings.h"
#include "base/file_kind.h"
#include "edit/cursor.h"
#include "files/open_save.h"
#include "platform/console.h"
#include "platform/headless_machine.h"
#include "platform/term_render.h"
#include "screen/render.h"
#include "store/line_store.h"
#include "bench_world.h"
#include "support/editor_harness.h"

namespace tavo {
namespace {

// Words of running text: kana with voiced, semi-voiced and contracted
// sounds, numbers, 「」 and （）, the full stop and comma, a foreign word.
const char* const kWords[] = {
    "Q0\"\\",  "S",       "\"*[C",  "#AJ\"Q?", "-K?-",   "7UB7",  ",UK",    "@?3",
    "?3?3",    "[0LRU4",  "IE;",    ";ABC",    "X'Z",    "^\\CI", "#BJBF",  "ZS0\"Q?4",
    "A:",      "@*\"*[C", "K\"+",   "W'B",
};

// Lines filled word by word as word wrap leaves them, a paragraph indented
// every fifth line, a page line at the top of each page.
std::vector<std::string> mixed_lines(int n) {
  std::vector<std::string> lines;
  size_t w = 0;
  for (int i = 0; i < n; ++i) {
    if (i % 22 == 0) {
      lines.push_back("                         #" + std::string(1, static_cast<char>('A' + i / 22)));
      continue;
    }
    std::string l = i % 5 == 1 ? "  " : "";
    for (;; ++w) {
      std::string next = kWords[w % (sizeof kWords / sizeof *kWords)];
      size_t room = l.empty() || l.back() == ' ' ? 0 : 1;
      if (l.size() + room + next.size() > 32) break;
      if (room) l += ' ';
      l += next;
    }
    lines.push_back(l);
  }
  return lines;
}

struct Screen {
  test::TempDir dir;
  Screen(int type) {
    bench::fresh_world();
    dir.write("D.TVO", test::tvo_file(mixed_lines(44)));
    file_set(dir.file("D.TVO"), ed_file);
    screen_set(1);
    cfg.disp_type = type;
    cfg.kana_type = type == kana ? zkana : type;
    if (type == nwum) cfg.disp_type = nhk;  // as the kana display runs it
  }
  ~Screen() { clear_buff(tavo::doc, doc.root); }
};

const char* type_name(int t) {
  switch (t) {
    case tenji: return "dot patterns";
    case zkana: return "kana: ink and braille";
    case nhk: return "kana: Japanese and English";
    case wum: return "kana: ink only";
    case nwum: return "kana: Japanese and English, ink only";
    default: return "?";
  }
}

// The editing area drawn into the screen model.
void BM_RedrawScreen(benchmark::State& state) {
  Screen s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    one_page_conv();
    benchmark::DoNotOptimize(con.vram);
  }
  state.SetLabel(type_name(static_cast<int>(state.range(0))));
}

// The same and the bytes that bring a blank terminal to it.
void BM_RedrawToTerminal(benchmark::State& state) {
  Screen s(static_cast<int>(state.range(0)));
  clrscr();
  const ScreenModel blank = con.vram;
  size_t bytes = 0;
  for (auto _ : state) {
    one_page_conv();
    bytes = render_update(&blank, con.vram).size();
  }
  state.counters["terminal_bytes"] = static_cast<double>(bytes);
  state.SetLabel(type_name(static_cast<int>(state.range(0))));
}

void display_types(benchmark::internal::Benchmark* b) {
  for (int t : {tenji, zkana, nhk, wum, nwum}) b->Arg(t);
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_RedrawScreen)->Apply(display_types);
BENCHMARK(BM_RedrawToTerminal)->Apply(display_types);

}  // namespace
}  // namespace tavo
