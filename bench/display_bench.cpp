// Braille display costs: a 40-cell line to the Braille Note (what the link
// itself spends beside the device's own pauses, on a captured line and on a
// real serial line), and the time from a typed cell to the BrlAPI display.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "display/bn_link.h"
#include "display/brlapi_display.h"
#include "display/brltty_peer.h"

namespace tavo {
namespace {

const std::string kLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789=^_(";  // 40 cells

// The link's own work for a 40-cell line, the device's pauses not waited.
void BM_BrailleNoteLine40Captured(benchmark::State& state) {
  BnCaptureTransport line;
  BnLink link;
  link.line = &line;
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = static_cast<int>(state.range(0));
  uint64_t paused = 0;
  for (auto _ : state) {
    line.clear();
    uint64_t before = line.paused_us();
    pin_disp_cmd_bn(link, reinterpret_cast<const uint8_t*>(kLine.c_str()), 20);
    paused += line.paused_us() - before;
    benchmark::DoNotOptimize(line.sent().data());
  }
  state.counters["device_pause_ms"] =
      benchmark::Counter(static_cast<double>(paused) / 1000.0 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BrailleNoteLine40Captured)->Arg(0)->Arg(1);

// The same line over a pseudo-terminal at 9600 bit/s: real time, and how
// much of it is not the device's pauses.
void BM_BrailleNoteLine40Serial(benchmark::State& state) {
  int master = -1, slave = -1;
  char name[128];
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  std::string why;
  auto port = BnSerialTransport::open(name, 7, why);
  ::close(slave);
  if (!port) {
    ::close(master);
    state.SkipWithError(why.c_str());
    return;
  }
  std::atomic<bool> stop{false};
  std::thread device([&] {
    char buf[512];
    while (!stop) {
      struct pollfd p = {master, POLLIN, 0};
      if (::poll(&p, 1, 5) > 0 && (p.revents & POLLIN) && ::read(master, buf, sizeof buf) <= 0) break;
    }
  });
  BnCaptureTransport probe;  // the pauses a frame asks for, counted once
  BnLink counted;
  counted.line = &probe;
  counted.bn_kisyu = BN_40A;
  counted.pin_di_mode = static_cast<int>(state.range(0));
  pin_disp_cmd_bn(counted, reinterpret_cast<const uint8_t*>(kLine.c_str()), 20);
  const double pause_ms = static_cast<double>(probe.paused_us()) / 1000.0;

  BnLink link;
  link.line = port.get();
  link.rs_speed = 7;
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = static_cast<int>(state.range(0));
  double total_ms = 0;
  for (auto _ : state) {
    uint64_t t0 = port->now_us();
    pin_disp_cmd_bn(link, reinterpret_cast<const uint8_t*>(kLine.c_str()), 20);
    total_ms += static_cast<double>(port->now_us() - t0) / 1000.0;
  }
  stop = true;
  device.join();
  ::close(master);
  const double n = static_cast<double>(state.iterations());
  state.counters["device_pause_ms"] = benchmark::Counter(pause_ms);
  state.counters["beside_pauses_ms"] = benchmark::Counter(total_ms / n - pause_ms);
}
BENCHMARK(BM_BrailleNoteLine40Serial)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

// A typed cell: the line grows by one cell, and the time runs until
// BRLTTY's virtual display shows it.
void BM_BrlapiTypedCell(benchmark::State& state) {
  testing::BrlttyPeer peer(40);
  if (!peer.ok()) {
    state.SkipWithError(peer.why().c_str());
    return;
  }
  BrlapiOptions opt;
  opt.host = peer.host();
  opt.auth = "none";
  std::string why;
  auto display = BrlapiDisplay::open(why, opt);
  if (!display) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::string line;
  double to_write_us = 0;
  std::vector<double> shown_us;
  for (auto _ : state) {
    if (line.size() >= 39) line.clear();
    line += static_cast<char>('A' + line.size() % 26);
    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    display->show_line(reinterpret_cast<const uint8_t*>(line.c_str()), static_cast<int>(line.size()) + 1);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    to_write_us += static_cast<double>((t1.tv_sec - t0.tv_sec) * 1'000'000 + (t1.tv_nsec - t0.tv_nsec) / 1000);
    const size_t want = line.size();
    bool shown = peer.wait_braille(
        [&](const std::vector<std::string>& b, const std::string&) {
          return b.size() > want && b[want] == "78";  // the cursor after the new cell
        },
        2000);
    if (!shown) {
      state.SkipWithError("the display never showed the cell");
      return;
    }
    struct timespec t2;
    clock_gettime(CLOCK_MONOTONIC, &t2);
    shown_us.push_back(static_cast<double>((t2.tv_sec - t0.tv_sec) * 1'000'000 + (t2.tv_nsec - t0.tv_nsec) / 1000));
  }
  std::sort(shown_us.begin(), shown_us.end());
  if (!shown_us.empty()) {
    state.counters["shown_p50_us"] = benchmark::Counter(shown_us[shown_us.size() / 2]);
    state.counters["shown_p90_us"] = benchmark::Counter(shown_us[shown_us.size() * 9 / 10]);
  }
  state.counters["write_us"] = benchmark::Counter(to_write_us / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BrlapiTypedCell)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace tavo
