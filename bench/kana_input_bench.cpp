// Speed of kana and romaji input in the core (sequence reader and braille
// writing rules, without the editor's drawing): a romaji syllable typed into
// a line against three plain cells entered into the same line, and a
// 2,000-character committed kana text (aim: well under 50 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "input/kana_braille.h"
#include "input/kana_text.h"
#include "input/romaji.h"
#include "input/kana_typing_fakes.h"
#include "bench_world.h"

namespace tavo {
namespace {

// A 32-cell line of kana with a number, the cursor in the middle.
const char kLine[] = "@[C' #AB\"\\L *FHZ?4  KJ";
constexpr int kCursor = 13;

void type_into_line(benchmark::State& state, const char* keys, int kind) {
  KanaTyping k;
  k.kr_flg = kind;
  TypedResult r;
  size_t cells = 0;
  for (auto _ : state) {
    CellLine line(kLine, kCursor, 32);
    for (const char* p = keys; *p; ++p) type_key(k, line, static_cast<uint8_t>(*p), false, r);
    cells = line.cells().size();
    benchmark::DoNotOptimize(line);
  }
  state.counters["cells_after"] = static_cast<double>(cells);
}

// Three six-key cells: no sequence, no rules, the same line and cursor.
void BM_ThreePlainCells(benchmark::State& state) {
  KanaSettings s;
  for (auto _ : state) {
    CellLine line(kLine, kCursor, 32);
    set_char_special(line, s, 'A', 0);
    set_char_special(line, s, 'B', 0);
    set_char_special(line, s, 'C', 0);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_ThreePlainCells);

void BM_RomajiSyllable(benchmark::State& state) { type_into_line(state, "kyo", KR_ROMA); }
BENCHMARK(BM_RomajiSyllable);

// Voiced, after the number: the look-back walks the number.
void BM_RomajiSyllableAfterNumber(benchmark::State& state) {
  KanaTyping k;
  k.kr_flg = KR_ROMA;
  TypedResult r;
  for (auto _ : state) {
    CellLine line("#ABCDEFGHIJ", 12, 32);
    for (const char* p = "ja"; *p; ++p) type_key(k, line, static_cast<uint8_t>(*p), false, r);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_RomajiSyllableAfterNumber);

// A kana typed into a number: connective and number sign added.
void BM_KanaIntoNumber(benchmark::State& state) {
  KanaTyping k;
  TypedResult r;
  for (auto _ : state) {
    CellLine line("#ABDEFGHIJ", 3, 32);
    type_key(k, line, static_cast<uint8_t>('ｱ'), false, r);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_KanaIntoNumber);

// Into pages of 32-cell lines with word wrap, as the document takes it.
void BM_CommittedKanaText2000(benchmark::State& state) {
  std::string text = bench::committed_text();
  size_t lines = 0;
  for (auto _ : state) {
    KanaTyping k;
    test::DocFake doc({}, 0, 1, 32);
    TypedResult r;
    commit_text(k.roma, k.kr_flg, text, false);
    enter_pending(k, doc, r);
    lines = doc.lines.size();
    benchmark::DoNotOptimize(doc);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CommittedKanaText2000)->Unit(benchmark::kMicrosecond);

// The same through the converter, one line out.
void BM_ConvertKanaText2000(benchmark::State& state) {
  std::string text = bench::committed_text();
  KanaSettings s;
  size_t cells = 0;
  for (auto _ : state) {
    KanaCells c = braille_from_utf8(text, s);
    cells = c.cells.size();
    benchmark::DoNotOptimize(c);
  }
  state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_ConvertKanaText2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavo
