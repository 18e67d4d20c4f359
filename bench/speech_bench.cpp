// Speech costs: bytes queued and time per typed-cell echo, the speech text
// of a translated line, and a message through the whole device path.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstring>

#include "core/settings.h"
#include "input/keys.h"
#include "screen/platform/headless_machine.h"
#include "speech/utterance.h"
#include "speech/voice.h"
#include "store/buffers.h"

namespace tavo {
namespace {

struct SpeechRig {
  explicit SpeechRig(int dev) {
    set_machine(&m);
    pram_init_sub();
    keys_reset();
    voice_flg = dev;
    voice_reset();
    delay_flg = 0;
  }
  ~SpeechRig() {
    voice_flg = 0;
    voice_reset();
    set_machine(nullptr);
  }
  HeadlessMachine m;
};

// A typed cell after a prefix, as character entry echoes it (the bytes it
// makes, queued or written), with the stale speech cancelled each time.
void BM_TypedCellEcho(benchmark::State& state) {
  SpeechRig rig(static_cast<int>(state.range(0)));
  voice_set_char_flg = 1;
  long queued = 0;
  for (auto _ : state) {
    rig.m.lpt_busy_polls = INT_MAX;  // measure the queueing, not the port
    voice_char(0x22, 0x2A);
    queued += v_set_count + static_cast<long>(rig.m.lpt_bytes.size());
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
  yomi = 1;
  std::strcpy(reinterpret_cast<char*>(ten_buf),
              "「あした、がっこうへ　いきます。」（ＡＢＣ）　かなよみ？　　　　　　　　　");
  char out[1026];
  for (auto _ : state) benchmark::DoNotOptimize(voice_conv2han(out));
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

}  // namespace
}  // namespace tavo
