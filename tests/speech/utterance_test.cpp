// Utterances for the speech service: the Japanese text each utterance
// becomes, and the device stream that must not change because of it.
#include <string>
#include <vector>

#include "speech_fixture.h"

namespace tavo::testing {
namespace {

class Utterances : public SpeechTest {
 protected:
  void SetUp() override {
    SpeechTest::SetUp();
    set_speech_service(&svc);
  }
  FakeService svc;
};

TEST_F(Utterances, MessagesBecomeJapaneseText) {
  struct Case {
    int dev;
    const char* msg;
    bool read;
    std::string said;
  };
  const Case cases[] = {
      {vss300, "ｼﾏ*ｽｶ?", false, utf8(u8"ｼﾏｽｶ？")},
      {ylv, "ｼﾏ*ｽｶ?", false, utf8(u8"ｼﾏｽｶ？")},
      {ntt, "ｼﾏ*ｽｶ?", false, utf8(u8"ｼﾏｽｶ？")},
      {vsu, "ﾃﾞｰﾀ~ｱ'ﾘ", false, utf8(u8"ﾃﾞｰﾀ、ｱﾘ")},
      {ylv, "ﾍﾞｰｽ~ TAVO 1.59", false, utf8(u8"ﾍﾞｰｽ、 TAVO 1.59")},
      {vsu, "ﾌｧｲﾙ abc", false, utf8(u8"ﾌｧｲﾙ ABC")},
      // Read mode spells: letters and signs by name, without accent marks.
      {vsu, "A*1", true, utf8(u8"ｴｰ ｺﾒｼﾞﾙｼ ｲﾁ ")},
      {ylv, "b?", true, utf8(u8"ﾋﾞｰ ｸｴｯｼｮﾝ ")},
      {vss300, "漢字.TVO", true, utf8(u8"漢字ﾋﾟﾘｵﾄﾞ ﾃｨｰ ﾌﾞｲ ｵｰ ")},
      // Second bytes that look like ASCII letters or ~ stay what they are.
      {vss300, "テスト ミ", false, utf8(u8"テスト ミ")},
      {vsu, "テスト ミ", true, utf8(u8"テスト ミ")},
  };
  for (const Case& c : cases) {
    use(c.dev);
    svc.said.clear();
    if (c.read)
      voice_r("%s", c.msg);
    else
      voice("%s", c.msg);
    EXPECT_EQ(svc.said, std::vector<std::string>{c.said}) << c.msg << " on device " << c.dev;
  }
}

TEST_F(Utterances, TheDeviceStreamIsTheSameWithOrWithoutTheService) {
  for (int dev = vss300; dev <= brpc; ++dev) {
    std::string with, without;
    for (SpeechService* s : {static_cast<SpeechService*>(&svc), static_cast<SpeechService*>(nullptr)}) {
      set_speech_service(s);
      use(dev);
      cfg.v_ikitugi = 1;
      voice_high("ﾌｧｲﾙ ﾒｲ %s", "AB*~");
      voice_r("X?");
      voice_char(0x22, 0x2A);
      voice_cmd_set(VC_SPEED);
      voice_cmd_set(VC_CAN);
      voice_buf_flush();
      (s ? with : without) = bytes();
    }
    EXPECT_EQ(with, without) << "device " << dev;
    EXPECT_FALSE(with.empty());
  }
}

TEST_F(Utterances, TypedCellsAndDotNumbers) {
  use(vsu);
  voice_char(0x22, 0x2A);
  voice_char(0, 0x3B);
  EXPECT_EQ(svc.said, (std::vector<std::string>{utf8(u8"ｶﾞ"), utf8(u8"ｺﾞ"), utf8(u8"ﾛｸ")}))
      << "a bare pause says nothing";
}

TEST_F(Utterances, PausesSplitsCancelsRateAndPitch) {
  use(vss300);
  voice_msg("ｱ ｲ", {}, 1);
  EXPECT_EQ(svc.said.back(), utf8(u8"ｱ、 ｲ"));

  svc.said.clear();
  voice("%s", std::string(60, 'ｱ').c_str());
  ASSERT_EQ(svc.said.size(), 2u) << "one utterance per device utterance";

  voice_cmd_set(VC_CAN1);
  EXPECT_EQ(svc.cancels, 1);
  voice_cmd_set(VC_CAN1);
  EXPECT_EQ(svc.cancels, 1) << "nothing said since the last cancel";

  cfg.v_speed = '5';
  voice_cmd_set(VC_SPEED);
  cfg.v_speed = '1';
  voice_cmd_set(VC_SPEED);
  EXPECT_EQ(svc.rates, (std::vector<int>{60, -60}));

  svc.pitches.clear();
  voice_high("ｱ");
  voice("ｲ");
  voice("ｳ");
  EXPECT_EQ(svc.pitches, (std::vector<int>{50, 0}));
}

TEST_F(Utterances, AStoppedMessageIsNotSaid) {
  use(vsu);
  m.lpt_busy_polls = 1 << 30;
  press(Key::Escape);
  voice("ｱｲｳｴｵ");
  EXPECT_EQ(speech.voice_abort, 1);
  EXPECT_TRUE(svc.said.empty());
  m.lpt_busy_polls = 0;
}

TEST_F(Utterances, NothingWithoutADevice) {
  cfg.voice_flg = 0;
  voice("ｱ");
  voice_char(0, 0x2A);
  EXPECT_TRUE(svc.said.empty());
}

}  // namespace
}  // namespace tavo::testing
