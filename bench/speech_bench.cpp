// Speech costs: bytes queued and time per typed-cell echo, the speech text
// of a translated line, a message through the whole device path, and a
// full-screen read straight to a device that takes bytes at its own pace.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/settings.h"
#include "braille/cell_code.h"
#include "braille/kana.h"
#include "input/keys.h"
#include "platform/headless_machine.h"
#include "speech/utterance.h"
#include "speech/voice.h"
#include "commands/voice_read.h"
#include "store/phrases.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "support/editor_harness.h"

namespace tavo {
namespace {

struct SpeechRig {
  explicit SpeechRig(int dev) {
    set_machine(&m);
    cfg = Settings{};
    keys_reset();
    cfg.voice_flg = dev;
    voice_reset();
    speech.delay_flg = 0;
  }
  ~SpeechRig() {
    cfg.voice_flg = 0;
    voice_reset();
    set_machine(nullptr);
  }
  HeadlessMachine m;
};

// A typed cell after a prefix, as character entry echoes it (the bytes it
// makes, queued or written), with the stale speech cancelled each time.
void BM_TypedCellEcho(benchmark::State& state) {
  SpeechRig rig(static_cast<int>(state.range(0)));
  speech.voice_set_char_flg = 1;
  long queued = 0;
  for (auto _ : state) {
    rig.m.lpt_busy_polls = INT_MAX;  // measure the queueing, not the port
    voice_char(0x22, 0x2A);
    queued += speech.v_set_count + static_cast<long>(rig.m.lpt_bytes.size());
    rig.m.lpt_bytes.clear();
    voice_cmd_set(VC_CAN1);
  }
  state.counters["bytes_per_echo"] = benchmark::Counter(static_cast<double>(queued) / state.iterations());
}
BENCHMARK(BM_TypedCellEcho)->Arg(vss300)->Arg(ylv)->Arg(vsu)->Arg(aok)->Arg(ntt);

class NullService : public SpeechService {
 public:
  void say(const std::string& s) override { benchmark::DoNotOptimize(s.data()); }
  void cancel() override {}
  void set_rate(int) override {}
  void set_pitch(int) override {}
};

void BM_TypedCellEchoWithService(benchmark::State& state) {
  SpeechRig rig(vsu);
  NullService svc;
  set_speech_service(&svc);
  for (auto _ : state) {
    rig.m.lpt_busy_polls = INT_MAX;
    voice_char(0x22, 0x2A);
    voice_cmd_set(VC_CAN1);
  }
  set_speech_service(nullptr);
}
BENCHMARK(BM_TypedCellEchoWithService);

// A line of translated text with punctuation, in reading mode 1.
void BM_SpeechTextOfALine(benchmark::State& state) {
  SpeechRig rig(vsu);
  cfg.yomi = 1;
  std::strcpy(reinterpret_cast<char*>(conv.ten_buf),
              "「あした、がっこうへ　いきます。」（ＡＢＣ）　かなよみ？　　　　　　　　　");
  char out[1026];
  for (auto _ : state) benchmark::DoNotOptimize(voice_conv2han(out, sizeof out, conv, kana_state.eiji));
}
BENCHMARK(BM_SpeechTextOfALine);

// A message through the queue to the port.
void BM_MessageToThePort(benchmark::State& state) {
  SpeechRig rig(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    voice("ﾌｧｲﾙｦ ﾎｶﾝ ｼﾏ*ｼﾀ");
    voice_buf_flush();
    rig.m.lpt_bytes.clear();
  }
}
BENCHMARK(BM_MessageToThePort)->Arg(vss300)->Arg(ylv)->Arg(vsu);

// A device that is busy for `byte_us` after each byte it takes, as a
// synthesiser on the printer port is while it reads its input.
class PacedPort : public HeadlessMachine {
 public:
  explicit PacedPort(uint64_t byte_us) : byte_us_(byte_us) {}
  bool lpt_busy() override { return now_us() < ready_at_; }
  bool lpt_write(uint8_t byte) override {
    if (lpt_busy()) ++early_writes;
    ++written;
    ready_at_ = now_us() + byte_us_;
    (void)byte;
    return true;
  }
  long written = 0;
  long early_writes = 0;  // bytes written while the device was busy

 private:
  uint64_t byte_us_;
  uint64_t ready_at_ = 0;
};

// The screen read aloud (21 lines of text) with the queue bypassed: the
// writer waits for the device before every byte, so the time on the machine
// clock is never below bytes x the device's time per byte.
void BM_ScreenReadAtTheDevicesPace(benchmark::State& state) {
  const uint64_t byte_us = static_cast<uint64_t>(state.range(0));
  PacedPort port(byte_us);
  set_machine(&port);
  world_init();
  run.first = 0;
  // A page line and 21 lines of text.
  std::vector<std::string> lines(22, "A* U/% I<Z\\O4 Q\"*(9 *<Z?4 AB");
  lines[0] = "";
  test::set_document(lines);
  tavo::doc.ep = tavo::doc.scrn_top = tavo::doc.root->nxt_p;
  tavo::doc.now_line = 2;
  tavo::doc.dx = tavo::doc.dy = 1;
  cfg.voice_flg = vsu;
  voice_reset();  // the slow-device setting on: waits pause 0.5 ms a round
  long bytes = 0;
  uint64_t clock_us = 0;
  for (auto _ : state) {
    long before = port.written;
    uint64_t t0 = port.now_us();
    voice_read_gamen();
    bytes += port.written - before;
    clock_us += port.now_us() - t0;
  }
  state.counters["bytes_per_read"] = benchmark::Counter(static_cast<double>(bytes) / state.iterations());
  state.counters["device_ms_per_read"] =
      benchmark::Counter(static_cast<double>(clock_us) / 1000.0 / state.iterations());
  // 1 or more: the reading went no faster than the device took its bytes.
  state.counters["clock_over_device_time"] =
      benchmark::Counter(static_cast<double>(clock_us) / static_cast<double>(std::max<long>(bytes, 1) * byte_us));
  state.counters["early_writes"] = benchmark::Counter(static_cast<double>(port.early_writes));
  clear_buff(tavo::doc, tavo::doc.root);
  cfg.voice_flg = 0;
  voice_reset();
  set_machine(nullptr);
}
BENCHMARK(BM_ScreenReadAtTheDevicesPace)->Arg(1000)->Arg(100);

}  // namespace
}  // namespace tavo
