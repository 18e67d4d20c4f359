// The recovery copy of a document that fills the line pool: bringing it up
// to date (fingerprint, write, sync, rename), the check when nothing
// changed, and a key read while the refresh is due, which must hand the
// key on at once and leave the refresh for later.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <string>

#include "base/file_kind.h"
#include "base/settings.h"
#include "input/keys.h"
#include "files/open_save.h"
#include "files/recovery.h"
#include "keyboard/kbd.h"
#include "platform/headless_machine.h"
#include "store/line_store.h"
#include "bench_world.h"

namespace tavo {
namespace {

using bench::FullDocument;

// The full document open and changed, a refresh owed since long ago.
void changed_full_document(const FullDocument& d) {
  file_set(d.path(), ed_file);
  doc.update = 1;
}

long long file_size_of(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

void owe_refresh() {
  recovery.owed_from_us = recovery.quiet_from_us = 1;
}

void BM_RefreshCopyOfAFullDocument(benchmark::State& state) {
  FullDocument d;
  changed_full_document(d);
  uint8_t cell = 'A';
  for (auto _ : state) {
    doc.root->nxt_p->m_buf[0] = cell = cell == 'A' ? 'B' : 'A';  // a change since the last copy
    owe_refresh();
    recovery_refresh();
  }
  state.counters["lines"] = doc.m_line;
  state.counters["bytes"] = static_cast<double>(file_size_of(recovery.copy));
  recovery_forget();
  clear_buff(tavo::doc, doc.root);
}
BENCHMARK(BM_RefreshCopyOfAFullDocument)->Unit(benchmark::kMillisecond);

void BM_RefreshWithNothingNewToCopy(benchmark::State& state) {
  FullDocument d;
  changed_full_document(d);
  owe_refresh();
  recovery_refresh();
  for (auto _ : state) {
    owe_refresh();
    recovery_refresh();
  }
  state.counters["lines"] = doc.m_line;
  recovery_forget();
  clear_buff(tavo::doc, doc.root);
}
BENCHMARK(BM_RefreshWithNothingNewToCopy)->Unit(benchmark::kMillisecond);

// A key read while the refresh is owed and long due, against one with
// nothing owed: the key is taken at once and the refresh waits for the
// moment no key is there.
void key_read(benchmark::State& state, bool due) {
  FullDocument d;
  changed_full_document(d);
  input.idle_due = [] { return recovery_due_us(recovery); };
  input.on_idle = recovery_refresh;
  HeadlessMachine& m = bench::bench_machine();
  for (auto _ : state) {
    state.PauseTiming();
    if (due) owe_refresh();
    m.push(KeyEvent{Key::Char, KeyKind::Press, 0, 'a', 'a', 0});
    m.push(KeyEvent{Key::Char, KeyKind::Release, 0, 'a', 0, 0});
    state.ResumeTiming();
    benchmark::DoNotOptimize(cmd_inkey());
  }
  if (due && (recovery.quiet_from_us == 0 || !recovery.copy.empty())) state.SkipWithError("the refresh went before the key");
  input.idle_due = nullptr;
  input.on_idle = nullptr;
  kbd_flush();
  clear_buff(tavo::doc, doc.root);
}
void BM_KeyReadWithTheRefreshDue(benchmark::State& state) { key_read(state, true); }
void BM_KeyReadWithNothingOwed(benchmark::State& state) { key_read(state, false); }
BENCHMARK(BM_KeyReadWithTheRefreshDue)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_KeyReadWithNothingOwed)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace tavo
