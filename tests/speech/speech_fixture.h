// Fixture for the speech tests: a headless machine whose printer port
// captures the device bytes, the settings at their defaults, and readers of
// the captured stream.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/settings.h"
#include "input/keys.h"
#include "platform/headless_machine.h"
#include "speech/utterance.h"
#include "speech/voice.h"

namespace tavo::testing {

class SpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_machine(&m);
    cfg = Settings{};
    keys_reset();
    voice_reset();
    set_speech_service(nullptr);
  }
  void TearDown() override {
    voice_reset();
    cfg.voice_flg = 0;
    set_speech_service(nullptr);
    set_machine(nullptr);
  }

  // Selects a device with a fresh state and nothing captured yet.
  void use(int dev) {
    cfg.voice_flg = dev;
    voice_reset();
    m.lpt_bytes.clear();
  }
  std::string bytes() const { return std::string(m.lpt_bytes.begin(), m.lpt_bytes.end()); }
  std::string take() {
    std::string s = bytes();
    m.lpt_bytes.clear();
    return s;
  }

  // A key press that becomes visible after `after_us` on the machine clock.
  void press(Key key, uint32_t ch = 0, uint64_t after_us = 0, uint8_t mods = 0) {
    KeyEvent ev;
    ev.key = key;
    ev.base = ch;
    ev.text = ch;
    ev.mods = mods;
    ev.t_us = m.now_us() + after_us;
    m.push(ev);
  }

  HeadlessMachine m;
};

// The utterances of a VSU stream (STX 0x81 ... ETX), each prefixed with
// "H:" when the pitch last sent was high; pitch commands are not listed.
inline std::vector<std::string> vsu_utterances(const std::string& s) {
  std::vector<std::string> out;
  bool high = false;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '\x02' || s[i + 1] != '\x81') continue;
    size_t end = s.find('\x03', i + 2);
    if (end == std::string::npos) break;
    std::string body = s.substr(i + 2, end - i - 2);
    if (body == "F5 " || body == "F3 ") {
      high = body == "F5 ";
    } else {
      out.push_back((high ? "H:" : "") + body);
    }
    i = end;
  }
  return out;
}

// What a VSU device on the machine's printer port was told since the last
// call (the queue sent first).
inline std::vector<std::string> vsu_heard(HeadlessMachine& m) {
  voice_buf_flush();
  auto u = vsu_utterances(std::string(m.lpt_bytes.begin(), m.lpt_bytes.end()));
  m.lpt_bytes.clear();
  return u;
}

// What a speech service was given.
struct FakeService : SpeechService {
  std::vector<std::string> said;
  int cancels = 0;
  std::vector<int> rates, pitches;
  void say(const std::string& utf8) override { said.push_back(utf8); }
  void cancel() override { ++cancels; }
  void set_rate(int r) override { rates.push_back(r); }
  void set_pitch(int p) override { pitches.push_back(p); }
};

// UTF-8 text written in the source, whatever the execution character set.
inline std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

}  // namespace tavo::testing
