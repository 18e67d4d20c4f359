// A typed cell through the editor: the cell entered (set_char) and the edit
// loop's step that shows the line on the braille display (disp_guide).
// - Braille Note on the headless machine: its clock counts the device's
//   pauses, the real time is all the editor's own work.
// - Braille Note on a pseudo-terminal at 9600 bit/s: real time against the
//   pauses the device is owed.
// - BrlAPI: until BRLTTY's virtual display shows the cell.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "base/settings.h"
#include "display/brltty_peer.h"
#include "display/pin.h"
#include "edit/char_entry.h"
#include "platform/headless_machine.h"
#include "platform/terminal_machine.h"
#include "screen/render.h"
#include "store/line_store.h"
#include "support/editor_harness.h"

namespace tavo {
namespace {

const std::string kLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789=^_(";  // 40 cells

uint64_t now_us() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1'000'000 + static_cast<uint64_t>(t.tv_nsec) / 1000;
}

// The editor on `m` with a 40-cell line under the cursor, in overwrite mode
// so that every typed cell changes the line without growing it.
class EditorOn {
 public:
  explicit EditorOn(Machine& m) {
    set_machine(&m);
    world_init();
    run.first = 0;
    test::set_document({"  #A", kLine}, 40, 22);
    doc.ep = doc.root->nxt_p;
    doc.now_line = 2;
    doc.dy = 2;
    cfg.ins_flg = 0;
  }
  ~EditorOn() {
    pin_brlapi_close();
    pin_port_close();
    set_machine(nullptr);
  }
  bool braille_note(int framing) {
    cfg.rs_speed = 7;
    cfg.j_com = 1;
    cfg.pin_di_mode = framing;
    pin.link.bn_kisyu = BN_40A;
    return pin_port_open() && pin_get_bn_kisyu();
  }
  // Types cell `c` at cell `at` as the edit loop does.
  void type(int at, char c) {
    doc.dx = at;
    set_char(static_cast<unsigned char>(c));
    disp_guide();
  }
};

void BM_BrailleNoteTypedCellEditor(benchmark::State& state) {
  HeadlessMachine m;
  EditorOn ed(m);
  if (!ed.braille_note(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no link");
    return;
  }
  uint64_t paused = 0;
  int i = 0;
  for (auto _ : state) {
    m.serial_bytes.clear();
    const uint64_t before = m.now_us();
    ed.type(20, (++i & 1) ? 'K' : 'L');
    paused += m.now_us() - before;
  }
  state.counters["device_pause_ms"] =
      benchmark::Counter(static_cast<double>(paused) / 1000.0 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BrailleNoteTypedCellEditor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BrailleNoteTypedCellEditorSerial(benchmark::State& state) {
  int master = -1, slave = -1;
  char name[128];
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  std::atomic<bool> stop{false};
  std::thread drain([&] {  // the device takes everything
    char buf[512];
    while (!stop) {
      struct pollfd p = {master, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0 && ::read(master, buf, sizeof buf) <= 0) ::usleep(200);
    }
  });
  {
    TerminalOptions opt;
    opt.serial_path = name;
    TerminalMachine tm(opt);  // not opened: only its serial port and clock are used
    EditorOn ed(tm);
    const int framing = static_cast<int>(state.range(0));
    if (!ed.braille_note(framing)) {
      state.SkipWithError("the pty cannot be the serial port");
    } else {
      // What the device is owed for a 40-cell frame: 1.5 ms after each
      // cell and after each of the cursor command's 7 bytes, and with the
      // reset framing a 10 ms look for a key and 5 ms after the reset.
      const double owed_ms = 40 * 1.5 + 7 * 1.5 + (framing == 1 ? 0 : 10 + 5);
      double real_ms = 0;
      int i = 0;
      for (auto _ : state) {
        const uint64_t t0 = now_us();
        ed.type(20, (++i & 1) ? 'K' : 'L');
        real_ms += static_cast<double>(now_us() - t0) / 1000.0;
      }
      const double per = real_ms / static_cast<double>(state.iterations());
      state.counters["device_pause_ms"] = benchmark::Counter(owed_ms);
      state.counters["beside_pauses_ms"] = benchmark::Counter(per - owed_ms);
    }
  }
  stop = true;
  drain.join();
  ::close(master);
  ::close(slave);
}
BENCHMARK(BM_BrailleNoteTypedCellEditorSerial)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BrlapiTypedCellEditor(benchmark::State& state) {
  testing::BrlttyPeer peer(40);
  if (!peer.ok()) {
    state.SkipWithError(peer.why().c_str());
    return;
  }
  HeadlessMachine m;
  EditorOn ed(m);
  ::setenv("BRLAPI_HOST", peer.host().c_str(), 1);
  ::setenv("BRLAPI_AUTH", "none", 1);
  std::string why;
  bool open = pin_brlapi_open(why);
  ::unsetenv("BRLAPI_HOST");
  ::unsetenv("BRLAPI_AUTH");
  if (!open) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<double> shown_us;
  double editor_us = 0;  // the typed cell until the editor has written the line
  int i = 0;
  for (auto _ : state) {
    const int at = i % 30 + 1;
    const char c = static_cast<char>('A' + (i / 30) % 26);
    ++i;
    const uint64_t t0 = now_us();
    ed.type(at, c);
    editor_us += static_cast<double>(now_us() - t0);
    const std::string want = testing::dots_of(static_cast<uint8_t>(c));
    bool shown = peer.wait_braille(
        [&](const std::vector<std::string>& b, const std::string&) {
          return b.size() > static_cast<size_t>(at) && b[at - 1] == want;
        },
        2000);
    if (!shown) {
      state.SkipWithError("the display never showed the cell");
      return;
    }
    shown_us.push_back(static_cast<double>(now_us() - t0));
  }
  std::sort(shown_us.begin(), shown_us.end());
  if (!shown_us.empty()) {
    state.counters["shown_p50_us"] = benchmark::Counter(shown_us[shown_us.size() / 2]);
    state.counters["shown_p90_us"] = benchmark::Counter(shown_us[shown_us.size() * 9 / 10]);
  }
  state.counters["editor_us"] = benchmark::Counter(editor_us / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BrlapiTypedCellEditor)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace tavo
