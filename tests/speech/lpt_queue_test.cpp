// The printer-port output queue: the ring, draining, the busy port, the
// stop and cancel keys, and the slow-device timing.
#include <climits>
#include <string>

#include "commands/menus.h"
#include "speech_fixture.h"

namespace tavo::testing {
namespace {

using LptQueue = SpeechTest;

std::string pattern(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(0x21 + i % 90);
  return s;
}

TEST_F(LptQueue, BytesGoOutOneAtATimeWhileTheProgramPolls) {
  use(vsu);
  m.lpt_busy_polls = INT_MAX;
  pr_string_set("abc");
  EXPECT_EQ(speech.v_set_count, 3);
  EXPECT_TRUE(m.lpt_bytes.empty());
  m.lpt_busy_polls = 0;
  pr_char_out();
  EXPECT_EQ(bytes(), "a");
  voice_buf_flush();
  EXPECT_EQ(bytes(), "abc");
  EXPECT_EQ(speech.v_set_count, 0);
}

TEST_F(LptQueue, AFullRingDrainsTo1024AndLosesNothing) {
  use(vsu);
  speech.delay_flg = 0;
  const std::string all = pattern(2000);
  m.lpt_busy_polls = INT_MAX;
  for (int i = 0; i < V_BUF_SIZE - 1; ++i) pr_char_set(static_cast<uint8_t>(all[i]));
  EXPECT_EQ(speech.v_set_count, V_BUF_SIZE - 1);
  EXPECT_TRUE(m.lpt_bytes.empty());

  m.lpt_busy_polls = 3;  // the device takes bytes again a little later
  pr_char_set(static_cast<uint8_t>(all[V_BUF_SIZE - 1]));
  EXPECT_LE(speech.v_set_count, V_BUF_LOW);
  EXPECT_EQ(bytes(), all.substr(0, m.lpt_bytes.size()));

  for (size_t i = V_BUF_SIZE; i < all.size(); ++i) pr_char_set(static_cast<uint8_t>(all[i]));
  voice_buf_flush();
  EXPECT_EQ(bytes(), all) << "every byte once, in order, across the wrap";
}

TEST_F(LptQueue, AFullRingOnABusyPortWaitsForTheStopKey) {
  use(vsu);
  m.lpt_busy_polls = INT_MAX;
  for (int i = 0; i < V_BUF_SIZE - 1; ++i) pr_char_set('x');
  press(Key::Escape, 0, 2'000'000);  // two seconds into the wait
  uint64_t t0 = m.now_us();
  pr_char_set('y');
  EXPECT_GE(m.now_us() - t0, 2'000'000u) << "it waited";
  EXPECT_EQ(speech.voice_abort, 1);
  EXPECT_EQ(speech.v_set_count, 0);
  EXPECT_TRUE(m.lpt_bytes.empty());
}

TEST_F(LptQueue, DirectOutputWaitsForTheDeviceUntilTheStopKey) {
  use(vss300);
  speech.voice_buffering = 0;
  m.lpt_busy_polls = 50;
  pr_char_set('a');
  EXPECT_EQ(bytes(), "a") << "written once the port is ready";

  m.lpt_busy_polls = INT_MAX;
  press(Key::Escape, 0, 100'000);
  pr_char_set('b');
  EXPECT_EQ(bytes(), "a") << "given up without writing";
  EXPECT_EQ(speech.voice_abort, 1);
}

TEST_F(LptQueue, TheStopKeyDropsTheMessageAndItsMemories) {
  use(vss300);
  m.lpt_busy_polls = INT_MAX;
  voice("ｱｲｳｴｵ");
  EXPECT_GT(speech.v_set_count, 0);
  press(Key::Escape);
  pr_char_out();
  EXPECT_EQ(speech.voice_abort, 1);
  EXPECT_EQ(speech.v_set_count, 0);
  EXPECT_EQ(speech.hi_cmd, 0);
  EXPECT_EQ(speech.cmd_type, 0);
  m.lpt_busy_polls = 0;
  voice("ｶ");
  voice_buf_flush();
  EXPECT_EQ(bytes(), "@P3\r\n@T\r\n![1]ｶ\r\n") << "the next message starts clean";
}

TEST_F(LptQueue, KeyFiveCancelsQueuedSpeech) {
  use(vsu);
  m.lpt_busy_polls = INT_MAX;
  voice("ｱｲｳ");
  press(Key::Char, '5');
  pr_char_out();
  EXPECT_EQ(speech.v_set_count, 0);
  EXPECT_EQ(speech.voice_abort, 0) << "a cancel, not a stop";
}

TEST_F(LptQueue, BoardDevicesAreAlwaysReady) {
  for (int dev : {aok, brpc}) {
    use(dev);
    m.lpt_busy_polls = INT_MAX;
    pr_string_set("ab");
    EXPECT_EQ(bytes(), "ab") << "device " << dev;
  }
  use(otojro);
  pr_string_set("ab");
  EXPECT_TRUE(m.lpt_bytes.empty());
  m.lpt_busy_polls = 0;
}

TEST_F(LptQueue, AbsentPortSwallowsBytesWithoutWaiting) {
  use(vss300);
  m.lpt_attached = false;
  uint64_t t0 = m.now_us();
  voice("ｱ");
  voice_buf_flush();
  speech.voice_buffering = 0;
  voice("ｲ");
  EXPECT_EQ(m.now_us(), t0);
  EXPECT_EQ(speech.v_set_count, 0);
  EXPECT_TRUE(m.lpt_bytes.empty());
}

TEST_F(LptQueue, SlowDeviceTiming) {
  use(vsu);
  speech.voice_buffering = 0;
  uint64_t t0 = m.now_us();
  pr_char_set('a');
  EXPECT_EQ(m.now_us() - t0, 1000u) << "half a millisecond before and after";
  t0 = m.now_us();
  pr_char_set(0x02);
  EXPECT_EQ(m.now_us() - t0, 31000u) << "30 ms more after STX";
  speech.delay_flg = 0;
  t0 = m.now_us();
  pr_char_set(0x02);
  EXPECT_EQ(m.now_us() - t0, 0u);
}

TEST_F(LptQueue, EscWithQueuedSpeechOnlyCancelsIt) {
  use(vss300);
  m.lpt_busy_polls = INT_MAX;
  voice("ｱｲｳ");
  m.lpt_busy_polls = 0;
  esc_cmd();
  EXPECT_EQ(bytes(), "@E\r\n@V\r\n") << "the device is told to stop; no menu is spoken";
  EXPECT_EQ(speech.voice_abort, 1);
  EXPECT_EQ(speech.v_set_count, 0);
}

TEST_F(LptQueue, SpeechKeyOffAndOn) {
  use(vsu);
  m.lpt_busy_polls = INT_MAX;
  voice("ｱ");
  voice_on_off();
  EXPECT_EQ(cfg.voice_flg, 0);
  EXPECT_EQ(speech.voice_abort, 1);
  EXPECT_EQ(speech.v_set_count, 0) << "nothing stale is left to speak later";
  voice("ｲ");
  EXPECT_EQ(speech.v_set_count, 0);
  voice_on_off();
  EXPECT_EQ(cfg.voice_flg, vsu);
  EXPECT_EQ(m.bells, (std::vector<int>{2, 1}));

  // Ctrl+'.' during output does the same.
  voice("ｳ");
  press(Key::Char, '.', 0, MOD_CTRL);
  pr_char_out();
  EXPECT_EQ(cfg.voice_flg, 0);
}

}  // namespace
}  // namespace tavo::testing
