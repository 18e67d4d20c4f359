// Shared by the file and configuration tests: what the program said (its
// speech through a capturing speech service), rows of the screen model as
// UTF-8, and a scripted editor session that starts in a directory of its
// own with speech on.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "base/feedback.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "speech/utterance.h"
#include "support/editor_harness.h"

namespace tavo::test {

// UTF-8 text written in the source, whatever the execution character set.
inline std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Every utterance the program spoke, as UTF-8 without the speech marks.
struct SpeechLog : SpeechService {
  std::vector<std::string> said;
  SpeechLog() { set_speech_service(this); }
  ~SpeechLog() override { set_speech_service(nullptr); }
  void say(const std::string& utf8) override { said.push_back(utf8); }
  void cancel() override {}
  void set_rate(int) override {}
  void set_pitch(int) override {}
  bool heard(const std::string& part) const {
    for (const auto& s : said)
      if (s.find(part) != std::string::npos) return true;
    return false;
  }
  std::string all() const {
    std::string out;
    for (const auto& s : said) out += s + " | ";
    return out;
  }
};

// A row of the screen model (1-25) as UTF-8, trailing spaces removed.
inline std::string screen_row(int y) {
  std::string s = cells_utf8(con.vram.cell[y - 1], SCREEN_W);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Runs in a fresh directory, made current for the test and left after it.
struct InTempDir {
  TempDir dir;
  std::string before;
  InTempDir() {
    char buf[4096];
    before = ::getcwd(buf, sizeof buf) ? buf : "/";
    if (::chdir(dir.path().c_str()) != 0) before.clear();
  }
  ~InTempDir() {
    if (!before.empty() && ::chdir(before.c_str()) != 0) {
    }
  }
};

// The user's configuration directory, pointed somewhere of the test's own.
struct ConfigHome {
  std::string saved;
  bool had;
  explicit ConfigHome(const std::string& dir) {
    const char* x = std::getenv("XDG_CONFIG_HOME");
    had = x != nullptr;
    if (x) saved = x;
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  }
  ~ConfigHome() {
    if (had)
      ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
};

// An editor session in a directory of its own (and a configuration
// directory of its own, empty); with speech on (the VSU
// device, heard by the log) keys must come after the speech was sent, or
// the speech takes them: step() waits a second of the machine's time.
struct Session : InTempDir {
  TempDir config;
  ConfigHome home{config.path()};
  SpeechLog speech;
  Editor e;
  void start(std::vector<std::string> args) { e.start(args); }
  void start_speaking(std::vector<std::string> args) {
    args.insert(args.begin(), "-VVV");
    e.start(args);
  }
  void step() { e.wait_ms(1000); }
  // Keys of a field: clears it first (Delete at the start of the field).
  void field(const std::string& text, int width = 64) {
    for (int i = 0; i < width; ++i) e.key(Key::Delete);
    e.text(text);
  }
  std::string row(int y) const { return screen_row(y); }
  std::string comment() const { return screen_row(23); }
};

// The messages said, passed on to the screen's feedback.
struct SaidIds : Feedback {
  Feedback& next = feedback();
  std::vector<std::pair<MsgId, std::string>> said;
  SaidIds() { set_feedback(this); }
  ~SaidIds() override { set_feedback(&next); }
  void say(MsgId id, MsgArg arg, MsgArg shown) override {
    said.emplace_back(id, arg.kind == MsgArg::Int ? std::to_string(arg.i) : arg.s ? arg.s : "");
    next.say(id, arg, shown);
  }
  int ask(MsgId id, int kind, MsgArg arg) override { return next.ask(id, kind, arg); }
  void wait_key() override { next.wait_key(); }
  int read_key() override { return next.read_key(); }
  void hold() override { next.hold(); }
  void drop_input() override { next.drop_input(); }
  bool has(MsgId id, const std::string& arg) const {
    for (const auto& s : said)
      if (s.first == id && s.second == arg) return true;
    return false;
  }
};

}  // namespace tavo::test
