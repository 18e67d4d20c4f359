// The reading commands from the keyboard, through the whole editor.
#include <gtest/gtest.h>

#include "base/settings.h"
#include "speech/voice.h"
#include "speech_fixture.h"
#include "support/editor_harness.h"

namespace tavo::test {
namespace {

using tavo::testing::vsu_utterances;
using Utts = std::vector<std::string>;

TEST(SpeechSession, ChoosingADeviceThenReadingTheLineAndTheFile) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "A* B", "C"}));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  ASSERT_FALSE(e.finished());
  EXPECT_TRUE(e.m.lpt_bytes.empty()) << "no device yet";

  e.ctrl('l');
  e.ctrl('v');
  e.settle();
  EXPECT_NE(e.row_utf8(23).find(tavo::testing::utf8(u8"音声装置 0:OFF 1:VSS")), std::string::npos) << e.screen();
  e.ch('3');
  e.settle();
  EXPECT_EQ(cfg.voice_flg, vsu);
  Utts said = vsu_utterances(std::string(e.m.lpt_bytes.begin(), e.m.lpt_bytes.end()));
  EXPECT_EQ(said, Utts{"ﾌﾞ'ｲｴ'ｽﾕ'ｰ"});
  e.m.lpt_bytes.clear();

  e.ch('5', MOD_CTRL);  // the cursor line
  e.settle();
  said = vsu_utterances(std::string(e.m.lpt_bytes.begin(), e.m.lpt_bytes.end()));
  EXPECT_EQ(said, Utts{"ｱｶ ｲ"});
  e.m.lpt_bytes.clear();

  e.ch('8', MOD_CTRL);  // the file
  e.settle();
  said = vsu_utterances(std::string(e.m.lpt_bytes.begin(), e.m.lpt_bytes.end()));
  EXPECT_EQ(said, (Utts{"ｱｶ ｲ", "ｳ", "ﾖﾐｱｹﾞｼｭｰﾘｮｰ"}));
  EXPECT_EQ(e.row(1).substr(6, 7), "   3:1 ") << "the cursor on the last line read";
}

}  // namespace
}  // namespace tavo::test
