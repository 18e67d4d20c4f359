// Device byte streams: what each of the seven devices receives for a message.
#include <string>

#include "speech_fixture.h"

namespace tavo::testing {
namespace {

using VoiceProtocol = SpeechTest;

struct StreamCase {
  int dev;
  std::string expect;
};

// The first message after start-up: pitch, mode, one utterance.
TEST_F(VoiceProtocol, FirstMessageOnEachDevice) {
  const StreamCase cases[] = {
      {vss300, "@P3\r\n@T\r\n![1]ｼﾏ^{2}ｽｶ?\r\n"},
      {vsu, "\x02\x81" "F3 \x03" "\x02\x81" "ｼﾏ*ｽｶ?" "\x03"},
      {aok, "\x02\x81" "H4 \x03" "\x02\x81" "ｼﾏ*ｽｶ?" ":R9:R9\x03"},
      {otojro, "\x02\x81" "H4 \x03" "\x02\x81" "ｼﾏ*ｽｶ?" ":R9:R9\x03"},
      {brpc, "\x02\x81" "H4 \x03" "\x02\x81" "ｼﾏ*ｽｶ?" ":R9:R9\x03"},
      {ntt, " \\F \x03" " ｼﾏｽｶ\x03"},
      // YL: the kanji codes of シマスカ only, between one-byte mode switches.
      {ylv, "\x1b" "H\x1b" "K\x25\x37\x25\x5e\x25\x39\x25\x2b\x1b" "H\xa1\n\r"},
  };
  for (const StreamCase& c : cases) {
    use(c.dev);
    voice("ｼﾏ*ｽｶ?");
    EXPECT_EQ(bytes(), c.expect) << "device " << c.dev;
  }
}

TEST_F(VoiceProtocol, ModeAndPitchAreSentOnlyWhenTheyChange) {
  use(vss300);
  voice("ｱ");
  take();
  voice("ｲ");
  EXPECT_EQ(take(), "![1]ｲ\r\n");
  voice_high("ｳ");
  EXPECT_EQ(take(), "@P5\r\n![1]ｳ\r\n");
  voice_r("E");
  EXPECT_EQ(take(), "@P3\r\n@R\r\n!E\r\n");  // no [1] outside text mode
  voice("ｴ");
  EXPECT_EQ(take(), "@T\r\n![1]ｴ\r\n");
  // A cancel forgets both, so the next message sends them again.
  voice_cmd_set(VC_CAN1);
  voice("ｵ");
  EXPECT_EQ(take(), "@P3\r\n@T\r\n![1]ｵ\r\n");
}

TEST_F(VoiceProtocol, CommandBytes) {
  struct Cmd {
    int dev, code;
    std::string expect;
  };
  const Cmd cases[] = {
      {vss300, VC_SPEED, "@S3\r\n"},
      {ylv, VC_SPEED, "\x1b" "H  \\S6\r\n"},
      {vsu, VC_SPEED, "\x02\x05\x03\x02\x06\x03\x02\x81" "S7 \x03"},
      {aok, VC_SPEED, "\x02\x81\x03\x02\x81" "S7 \x03"},
      {brpc, VC_SPEED, "\x02\x81\x03\x02\x81" "S7 \x03"},
      {ntt, VC_SPEED, "  \\S6\x03"},
      {vss300, VC_HIGH, "@P5\r\n"},
      {vsu, VC_HIGH, "\x02\x81" "F5 \x03"},
      {aok, VC_HIGH, "\x02\x81" "H5 \x03"},
      {ntt, VC_HIGH, " \\M \x03"},
      {ylv, VC_HIGH, ""},
      {vss300, VC_CAN, "@E\r\n@V\r\n"},
      {vsu, VC_CAN, "\x02\x05\x03\x02\x06\x03"},
      {otojro, VC_CAN, "\x02\x81\x03"},
      {ylv, VC_CAN, ""},
      {ntt, VC_CAN, ""},
      {vss300, VC_CAN1, ""},
      {vss300, VC_READ, "@R\r\n"},
      {vsu, VC_READ, ""},
      {aok, VC_IKI, ":R9"},  // always, the pause itself only with breathing on
      {vsu, VC_IKI, ""},
  };
  for (const Cmd& c : cases) {
    use(c.dev);
    voice_cmd_set(c.code);
    voice_buf_flush();
    EXPECT_EQ(bytes(), c.expect) << "device " << c.dev << " command " << c.code;
  }
  cfg.v_speed = '5';
  use(vsu);
  voice_cmd_set(VC_SPEED);
  EXPECT_EQ(bytes(), "\x02\x05\x03\x02\x06\x03\x02\x81" "S5 \x03");
}

TEST_F(VoiceProtocol, BreathPausesAtSpaces) {
  struct Case {
    int dev;
    std::string expect;
  };
  const Case cases[] = {
      {vss300, "![1]ｱ, ｲ,\r\n"},
      {vsu, "\x02\x81" "ｱ\xa4 ｲ\xa4\x03"},
      {aok, "\x02\x81" "ｱ:R9\xa4 ｲ:R9\xa4:R9\x03"},
      {ntt, " ｱ\xa4ｲ\xa4\x03"},
      {ylv, "\x1b" "H\x1b" "K\x25\x22\x21\x22\x25\x24\x21\x22\x1b" "H\xa1\n\r"},
  };
  for (const Case& c : cases) {
    use(c.dev);
    voice("ｱ");  // mode and pitch out of the way
    take();
    speech.vc_kan_cmd = 0;
    voice_msg("ｱ ｲ  ", {}, 1);  // trailing spaces say nothing
    EXPECT_EQ(take(), c.expect) << "device " << c.dev;
    EXPECT_EQ(cfg.v_ikitugi, 0) << "the message's breath flag is restored";
  }
}

TEST_F(VoiceProtocol, TextCharactersByDevice) {
  struct Case {
    int dev, ch;
    std::string expect;
    int units;
  };
  const Case cases[] = {
      {vss300, '\'', "^", 1},   {vss300, '*', "^{2}", 4}, {vss300, '~', ",", 1},
      {vss300, 'a', "A", 1},    {vss300, ' ', " ", 1},    {ylv, '?', "", 0},
      {ylv, '~', "\xa4", 1},    {ylv, ' ', " ", 1},       {ntt, ' ', "", 0},
      {ntt, '*', "", 0},        {ntt, 'ｶ', "ｶ", 1},       {vsu, 'A', "ｴ'ｰ", 3},
      {vsu, 'b', "ﾋﾞ'ｰ", 4},    {vsu, '5', "ｺﾞ'", 3},     {vsu, '?', "?", 1},
      {vsu, '~', "\xa4", 1},    {aok, '_', "ｱﾝﾀﾞｰｽｺ'ｱｰ", 10}, {brpc, ')', "ｶ'ｯｺ ", 5},
      {otojro, 'ｱ', "ｱ", 1},    {vsu, '\n', "", 0},       {vsu, '`', "`", 1},
  };
  for (const Case& c : cases) {
    use(c.dev);
    EXPECT_EQ(voice_char_set(static_cast<uint8_t>(c.ch)), c.units) << "device " << c.dev << " char " << c.ch;
    EXPECT_EQ(bytes(), c.expect) << "device " << c.dev << " char " << c.ch;
  }
}

TEST_F(VoiceProtocol, LongMessagesAreSplitExceptOnTheYlDevice) {
  std::string run(60, 'X');  // 60 units on the VSS-300
  use(vss300);
  voice("ｱ");
  take();
  voice("%s", run.c_str());
  EXPECT_EQ(take(), "![1]" + std::string(51, 'X') + "\r\n![1]" + std::string(9, 'X') + "\r\n");

  // Past 40 units a space is the preferred place.
  voice("%s", (std::string(42, 'X') + " " + std::string(10, 'Y')).c_str());
  EXPECT_EQ(take(), "![1]" + std::string(42, 'X') + " \r\n![1]" + std::string(10, 'Y') + "\r\n");

  // The VSU counts the bytes of the names: each A is three.
  use(vsu);
  voice("%s", std::string(20, 'A').c_str());
  auto parts = vsu_utterances(bytes());
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].size(), 51u);  // 17 names

  use(ylv);
  voice("%s", std::string(100, 'ｱ').c_str());
  std::string yl = bytes();
  EXPECT_EQ(yl.find("\xa1\n"), yl.size() - 3) << "one utterance";
}

TEST_F(VoiceProtocol, ReadModeSpellsMarksAndLetters) {
  use(vsu);
  voice_r("A*~");
  EXPECT_EQ(vsu_utterances(bytes()), (std::vector<std::string>{"ｴ'ｰｺﾒｼﾞ'ﾙｼ\xa4"}));
  EXPECT_EQ(speech.vc_read, 0);

  use(vss300);
  voice_r("A*~");
  EXPECT_EQ(bytes(), "@P3\r\n@R\r\n!A*~\r\n");

  // YL: marks by name in one-byte mode, other characters as kanji codes.
  use(ylv);
  voice_r("A?");
  EXPECT_EQ(bytes(), "\x1b" "H\x1b" "K\x23\x41\x1b" "Hｸｴ'ｯｼｮﾝ\xa1\n\r");
}

TEST_F(VoiceProtocol, YlKanjiCodes) {
  struct Case {
    const char* text;
    std::string jis;
  };
  const Case cases[] = {
      {"ｶﾞ", "\x25\x2c"}, {"ﾊﾟ", "\x25\x51"}, {"ｳﾞ", "\x25\x74"}, {"ﾑ", "\x25\x60"},
      {"ﾝ", "\x25\x73"},  {"~", "\x21\x22"},  {"ｰ", "\x21\x3c"},  {"1", "\x23\x31"},
      {"ｯ", "\x25\x43"},  {"漢", "\x34\x41"},
      // A mark that fits no kana before it is a character of its own.
      {"ｱﾞ", "\x25\x22\x21\x2b"},
      // A first byte of a double-byte character without its second (a cut
      // message) says nothing.
      {"ｱ\x88", "\x25\x22"},
      {"ｱ\xe0", "\x25\x22"},
  };
  for (const Case& c : cases) {
    use(ylv);
    speech.vc_kan_cmd = VC_KAN;
    voice_msg(c.text, {}, 0);
    EXPECT_EQ(bytes(), "\x1b" "H\x1b" "K" + c.jis + "\x1b" "H\xa1\n\r") << c.text;
  }
  use(ylv);
  speech.voice_cr_flg = 0;
  voice("ｱ");
  EXPECT_EQ(bytes().substr(bytes().size() - 2), "\xa1\n") << "no CR while a cell is typed";
}

// A double-byte character (a kanji or full-width kana of a file name) goes
// to the device as its two bytes, whatever its second byte looks like.
TEST_F(VoiceProtocol, DoubleByteCharactersGoAsTheyStand) {
  const std::string text = "テスト ミ";  // second bytes 'e', 'X', 'g'; '~'
  for (int dev : {vss300, vsu, aok, ntt}) {
    for (bool read : {false, true}) {
      use(dev);
      if (read)
        voice_r("%s", text.c_str());
      else
        voice("%s", text.c_str());
      EXPECT_NE(bytes().find("\x83\x65\x83\x58\x83\x67"), std::string::npos) << "device " << dev << " read " << read;
      EXPECT_NE(bytes().find("\x83\x7e"), std::string::npos) << "device " << dev << " read " << read;
    }
  }
}

TEST_F(VoiceProtocol, Vss300SaysVoicedTsuAndChiAsZuAndJi) {
  use(vss300);
  voice("ﾂﾞﾁﾞﾂｶﾞ");
  EXPECT_EQ(bytes(), "@P3\r\n@T\r\n![1]ｽﾞｼﾞﾂｶﾞ\r\n");
  use(vsu);
  voice("ﾂﾞ");
  EXPECT_EQ(vsu_utterances(bytes()).back(), "ﾂﾞ");
}

// Document text and user text reach a message only as its argument.
TEST_F(VoiceProtocol, TextIsNeverAFormat) {
  use(vss300);
  voice("%s", "50%s%d");
  EXPECT_EQ(bytes(), "@P3\r\n@T\r\n![1]50%S%D\r\n");

  // Read-aloud text goes out whole, past the 256 bytes of a message.
  use(vss300);
  std::string text;
  for (int i = 0; i < 60; ++i) text += "ｱｲｳｴｵ ";
  std::vector<char> buf(text.begin(), text.end());
  buf.push_back(0);
  voice_text(buf.data(), 0);
  std::string out = bytes(), spoken;
  for (char ch : out)
    if (static_cast<uint8_t>(ch) >= 0xA1) spoken += ch;
  EXPECT_EQ(spoken.size(), 300u);
}

TEST_F(VoiceProtocol, NoDeviceMeansNoBytesAndNoKeyPolls) {
  cfg.voice_flg = 0;
  press(Key::Escape);
  voice("ｱ");
  voice_r("B");
  voice_cmd_set(VC_CAN);
  pr_char_set('x');
  pr_char_out();
  voice_buf_flush();
  EXPECT_TRUE(m.lpt_bytes.empty());
  EXPECT_TRUE(m.has_pending_keys());
  EXPECT_EQ(speech.v_set_count, 0);
}

TEST_F(VoiceProtocol, StopCommandReachesTheDeviceAfterTheStopKey) {
  use(vss300);
  speech.voice_abort = 1;  // the user's stop key during output
  voice_cmd_set(VC_CAN);
  EXPECT_EQ(bytes(), "@E\r\n@V\r\n");
  EXPECT_EQ(speech.voice_abort, 1);
  EXPECT_EQ(speech.v_set_count, 0);
}

}  // namespace
}  // namespace tavo::testing
