// Speech-dispatcher itself: a missing service, and (run by speechd_e2e.sh
// against a private server) an utterance arriving as Japanese text.
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <ctime>
#include <string>

#include "base/feedback.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "speech/speechd_service.h"
#include "speech_fixture.h"

namespace tavo::testing {
namespace {

using SpeechdLive = SpeechTest;

std::string read_file(const char* path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

TEST_F(SpeechdLive, NoServiceAskedForMeansNone) {
  unsetenv("TAVO_SPEECH");
  std::string why;
  EXPECT_EQ(speech_service_start(why), 0);
  EXPECT_EQ(speech_service(), nullptr);
}

TEST_F(SpeechdLive, AMissingServiceIsReportedAndTheDeviceGoesOn) {
  setenv("TAVO_SPEECH", "speechd", 1);
  const char* keep = std::getenv("SPEECHD_ADDRESS");
  std::string keep_addr = keep ? keep : "";
  setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/tavo-no-speechd.sock", 1);
  std::string why;
  EXPECT_EQ(speech_service_start(why), -1);
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(speech_service(), nullptr);
  if (keep)
    setenv("SPEECHD_ADDRESS", keep_addr.c_str(), 1);
  else
    unsetenv("SPEECHD_ADDRESS");

  setenv("TAVO_SPEECH", "festival", 1);
  EXPECT_EQ(speech_service_start(why), -1);
  EXPECT_NE(why.find("unknown"), std::string::npos);
  unsetenv("TAVO_SPEECH");

  use(vss300);
  voice("ｱ");
  EXPECT_EQ(bytes(), "@P3\r\n@T\r\n![1]ｱ\r\n");
}

TEST_F(SpeechdLive, StartUpSaysOnceWhyThereIsNoService) {
  feedback_install();  // the message reaches the user through the screen's feedback
  setenv("TAVO_SPEECH", "festival", 1);
  use(vsu);
  press(Key::Enter, 13, 1'000'000);  // after the speech: keys during it stop it
  voice_service_init();
  EXPECT_FALSE(m.has_pending_keys()) << "acknowledged with a key";
  unsetenv("TAVO_SPEECH");
  EXPECT_EQ(m.bells, (std::vector<int>{3}));
  EXPECT_EQ(vsu_utterances(bytes()), (std::vector<std::string>{"ｵﾝｾｲ ｻｰﾋﾞｽｶﾞ ﾂｶｴﾏｾﾝ"}));
  std::string row;
  for (const ScreenCell& c : con.vram.cell[cfg.y_row + 1]) row += static_cast<char>(c.ch);
  EXPECT_EQ(row.rfind("音声サービスが使えません: TAVO_SPEECH names an unknown", 0), 0u) << row;
  set_feedback(nullptr);
}

TEST_F(SpeechdLive, AnUtteranceArrivesAsJapanese) {
  const char* said = std::getenv("TAVO_SPEECHD_SAID");
  if (!said) GTEST_SKIP() << "needs a private speech-dispatcher: run tests/speech/speechd_e2e.sh";
  setenv("TAVO_SPEECH", "speechd", 1);
  std::string why;
  ASSERT_EQ(speech_service_start(why), 1) << why;
  use(vsu);
  voice("ﾍﾝｼｭｰ ｼﾏ*ｽｶ?");
  voice_r("%s", "A1");
  voice_buf_flush();

  // The server hands over full-width katakana.
  const std::string want1 = utf8(u8"ヘンシュー シマスカ"), want2 = utf8(u8"エー イチ");
  std::string text;
  for (int i = 0; i < 200; ++i) {
    text = read_file(said);
    if (text.find(want1) != std::string::npos && text.find(want2) != std::string::npos) break;
    struct timespec ts = {0, 50'000'000};
    nanosleep(&ts, nullptr);
  }
  EXPECT_NE(text.find(want1), std::string::npos) << text;
  EXPECT_NE(text.find(want2), std::string::npos) << text;

  // The server going away ends its speech, not the editor.
  if (const char* pidfile = std::getenv("TAVO_SPEECHD_PIDFILE")) {
    int pid = std::atoi(read_file(pidfile).c_str());
    ASSERT_GT(pid, 0);
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i) {
      struct timespec ts = {0, 50'000'000};
      nanosleep(&ts, nullptr);
    }
    for (int i = 0; i < 5; ++i) {
      voice("ｱｲｳ");
      voice_cmd_set(VC_CAN1);
    }
    use(vss300);
    voice("ｱ");
    EXPECT_EQ(bytes(), "@P3\r\n@T\r\n![1]ｱ\r\n");
  }
  speech_service_stop();
  unsetenv("TAVO_SPEECH");
  EXPECT_EQ(speech_service(), nullptr);
}

}  // namespace
}  // namespace tavo::testing
