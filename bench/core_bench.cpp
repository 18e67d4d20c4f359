// Speed of the editor core: start-up, a typed cell, a full redraw, loading
// and saving a document that fills the line pool.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "base/file_kind.h"
#include "edit/cursor.h"
#include "files/open_save.h"
#include "platform/console.h"
#include "platform/headless_machine.h"
#include "platform/term_render.h"
#include "screen/render.h"
#include "screen/status.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "bench_world.h"
#include "input/romaji.h"
#include "platform/cp932.h"
#include "support/editor_harness.h"

namespace tavo {
namespace {

using bench::FullDocument;
using bench::fresh_world;
using bench::text_lines;

std::string sample_path() { return std::string(TAVO_SOURCE_DIR) + "/samples/sample.TVO"; }

void BM_StartUpToFirstScreen(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    fresh_world();
    file_set(sample_path(), ed_file);
    screen_set(1);
    set_scrn_top();
    bottom_guide(0);
    disp_guide();
    bytes = render_update(nullptr, con.vram).size();
    clear_buff(tavo::doc, doc.root);
  }
  state.counters["terminal_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StartUpToFirstScreen)->Unit(benchmark::kMicrosecond);

// Times what `type` enters and the terminal update it causes; `prepare`
// puts the document and the cursor in place (and scripts the keys), untimed.
// The terminal's state is kept between frames, as the terminal machine
// keeps it, so the update is timed, not building that state.
template <typename Prepare, typename Type>
void typed(benchmark::State& state, Prepare prepare, Type type) {
  size_t bytes = 0;
  std::vector<TermState> term(1);  // too big for the stack
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    one_page_conv();
    set_scrn_top();
    term_state_of(term[0], con.vram);
    state.ResumeTiming();
    type();
    set_scrn_top();
    bytes = render_update(term[0], con.vram).size();
  }
  state.counters["terminal_bytes"] = static_cast<double>(bytes);
  clear_buff(tavo::doc, doc.root);
}

template <typename Prepare>
void typed_cell(benchmark::State& state, Prepare prepare) {
  typed(state, prepare, [] { set_char('A'); });
}

// Six-key cells as the edit loop enters them.
void three_cells() {
  set_char('@');
  set_char('[');
  set_char('C');
}

// The keys as presses waiting for the key reader, each character one press
// (kana and other text as an input method commits it).
void script_keys(const std::string& utf8) {
  std::string_view rest = utf8;
  uint32_t cp;
  for (int n; (n = utf8_decode(rest, &cp)) > 0; rest.remove_prefix(static_cast<size_t>(n)))
    bench::bench_machine().push(KeyEvent{Key::Char, KeyKind::Press, 0, cp, cp, 0});
}

// A cell typed in the middle of a full line of a full page: word wrap moves
// the last word down and the lines below re-flow.
void BM_TypedCellWithWordWrap(benchmark::State& state) {
  fresh_world();
  test::TempDir dir;
  dir.write("D.TVO", test::tvo_file(text_lines(22 * 3)));
  typed_cell(state, [&] {
    // The same document again, the cursor in the middle of the full line 10.
    file_set(dir.file("D.TVO"), ed_file);
    screen_set(1);
    set_jump_line(10);
    doc.dx = 12;
  });
}
BENCHMARK(BM_TypedCellWithWordWrap)->Unit(benchmark::kMicrosecond);

// A cell typed at the end of the text of a line, the common case.
void BM_TypedCellAtLineEnd(benchmark::State& state) {
  fresh_world();
  test::TempDir dir;
  dir.write("D.TVO", test::tvo_file(text_lines(22)));
  file_set(dir.file("D.TVO"), ed_file);
  screen_set(1);
  typed_cell(state, [] {
    set_jump_line(10);
    doc.ep->m_buf[5] = 0;
    doc.dx = 6;
  });
}
BENCHMARK(BM_TypedCellAtLineEnd)->Unit(benchmark::kMicrosecond);

// A romaji syllable (KYO: two cells with their rules, the syllable shown
// while typed) against three six-key cells, at the end of a line's text and
// in the middle of a full line (word wrap moves words on).
void at_line_end(benchmark::State& state, bool romaji) {
  fresh_world();
  cfg.key_kr6_flg = romaji ? 1 : 0;
  test::TempDir dir;
  dir.write("D.TVO", test::tvo_file(text_lines(22)));
  file_set(dir.file("D.TVO"), ed_file);
  screen_set(1);
  auto prepare = [romaji] {
    set_jump_line(10);
    doc.ep->m_buf[5] = 0;
    doc.dx = 6;
    if (romaji) script_keys("kyo");
  };
  if (romaji)
    typed(state, prepare, test::take_typed_keys);
  else
    typed(state, prepare, three_cells);
}

void in_full_line(benchmark::State& state, bool romaji) {
  fresh_world();
  cfg.key_kr6_flg = romaji ? 1 : 0;
  test::TempDir dir;
  dir.write("D.TVO", test::tvo_file(text_lines(22 * 3)));
  auto prepare = [&] {
    file_set(dir.file("D.TVO"), ed_file);
    screen_set(1);
    set_jump_line(10);
    doc.dx = 12;
    if (romaji) script_keys("kyo");
  };
  if (romaji)
    typed(state, prepare, test::take_typed_keys);
  else
    typed(state, prepare, three_cells);
}

void BM_ThreeSixKeyCellsAtLineEnd(benchmark::State& state) { at_line_end(state, false); }
BENCHMARK(BM_ThreeSixKeyCellsAtLineEnd)->Unit(benchmark::kMicrosecond);
void BM_RomajiSyllableAtLineEnd(benchmark::State& state) { at_line_end(state, true); }
BENCHMARK(BM_RomajiSyllableAtLineEnd)->Unit(benchmark::kMicrosecond);
void BM_ThreeSixKeyCellsWithWordWrap(benchmark::State& state) { in_full_line(state, false); }
BENCHMARK(BM_ThreeSixKeyCellsWithWordWrap)->Unit(benchmark::kMicrosecond);
void BM_RomajiSyllableWithWordWrap(benchmark::State& state) { in_full_line(state, true); }
BENCHMARK(BM_RomajiSyllableWithWordWrap)->Unit(benchmark::kMicrosecond);

// 2,000 characters committed by an input method in kana input, through the
// key reader, the rules and character entry into an empty document with
// word wrap (aim: under 50 ms).
void BM_CommittedKanaTextIntoTheDocument(benchmark::State& state) {
  fresh_world();
  cfg.key_kr6_flg = 1;
  cfg.key_kr_flg = KR_KANA;
  test::TempDir dir;
  dir.write("D.TVO", test::tvo_file({"  ", ""}));
  std::string text = bench::committed_text();
  int lines = 0;
  typed(state, [&] {
    file_set(dir.file("D.TVO"), ed_file);
    screen_set(1);
    script_keys(text);
  }, [&] {
    test::take_typed_keys();
    lines = doc.m_line;
  });
  state.counters["lines"] = lines;
}
BENCHMARK(BM_CommittedKanaTextIntoTheDocument)->Unit(benchmark::kMillisecond);

// Load and save of a document that fills the pool, against copying the same
// file with the same care (written, flushed and synced).
void BM_LoadFullDocument(benchmark::State& state) {
  FullDocument d;
  for (auto _ : state) {
    file_set(d.path(), ed_file);
    benchmark::DoNotOptimize(doc.m_line);
  }
  state.counters["lines"] = doc.m_line;
  clear_buff(tavo::doc, doc.root);
}
BENCHMARK(BM_LoadFullDocument)->Unit(benchmark::kMillisecond);

void BM_SaveFullDocument(benchmark::State& state) {
  FullDocument d;
  file_set(d.path(), ed_file);
  cfg.back_up = 1;
  for (auto _ : state) {
    doc.update = 1;
    save_file();
  }
  state.counters["lines"] = doc.m_line;
  clear_buff(tavo::doc, doc.root);
}
BENCHMARK(BM_SaveFullDocument)->Unit(benchmark::kMillisecond);

void BM_CopyFullDocumentFile(benchmark::State& state) {
  FullDocument d;
  std::string src = d.path(), dst = d.dir.file("COPY.TVO");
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
