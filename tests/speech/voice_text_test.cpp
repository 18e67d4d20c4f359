// Cells to speech: typed cells with their context, signs, runs in the three
// reading modes, and the translator's text turned into speech text.
#include <cstring>
#include <string>
#include <vector>

#include "braille/cell_code.h"
#include "braille/kana.h"
#include "speech_fixture.h"
#include "store/phrases.h"

namespace tavo::testing {
namespace {

using VoiceText = SpeechTest;
using Utts = std::vector<std::string>;

TEST_F(VoiceText, TypedCellsWithTheCellBefore) {
  struct Case {
    int chb, ch;
    Utts said;
  };
  const Case cases[] = {
      {0, 0x2A, {"ｶ"}},           // ｶ alone
      {0x22, 0x2A, {"ｶﾞ"}},       // voiced prefix
      {0x2C, 0x55, {"ﾊﾟ"}},       // semi-voiced prefix
      {0x40, 0x52, {"ﾃｨ"}},       // dot 4, ﾁ
      {0x2E, 0x2B, {"ﾋｭ"}},       // dots 46, ﾕ
      {0x5E, 0x52, {"ﾃﾞｨ"}},
      {0x5F, 0x2B, {"ﾋﾞｭ"}},
      {0x35, 0x55, {"ﾌｧ"}},
      {0x34, 0x4E, {"ﾄﾞｳ"}},
      {0x40, 0x41, {"ｱ"}},        // not listed for the prefix
      {0x41, 0x2A, {"ｶ"}},        // after a kana
      {0, 0x31, {"H:ﾂ"}},         // small tsu: high pitch
      {0, 0x4E, {"ﾂ"}},
      {0, 0x3B, {"H:ｺﾞ'", "H:ﾛｸ", "H:\xa4"}},  // dots 56: its dot numbers, a pause
      {0, 0x23, {"H:ｽｰﾌ"}},
      {0, 0x37, {"H:ﾚｻｶﾞﾘ"}},
      {0, 0x35, {"H:ｷﾞﾓ'ﾝﾌ"}},
      {0, 0x36, {"H:ｶﾝﾀ'ﾝﾌ"}},
      {0, 0x33, {"H:ﾁｮ'ｰｵﾝ"}},
      {0, 0x20, {"H:ｽﾍﾟ'ｰｽ"}},
      {0, 0x34, {"H:ﾏﾙ"}},
  };
  for (const Case& c : cases) {
    use(vsu);
    voice_char(c.chb, c.ch);
    EXPECT_EQ(vsu_utterances(bytes()), c.said) << "cells " << c.chb << " " << c.ch;
  }
}

TEST_F(VoiceText, Vss300VoicedTsuIsZu) {
  use(vss300);
  voice_char(0x22, 0x4E);
  EXPECT_EQ(bytes(), "@P3\r\n@T\r\n![1]ｽﾞ\r\n");
}

TEST_F(VoiceText, FreshlyTypedSignsClick) {
  use(vsu);
  cfg.yomi = 2;
  speech.voice_set_char_flg = 1;
  for (int ch : {0x22, 0x23, 0x20, 0x34}) voice_char(0, ch);
  EXPECT_TRUE(m.lpt_bytes.empty());
  EXPECT_EQ(m.tones.size(), 4u);
  voice_char(0x22, 0x2A);
  EXPECT_EQ(vsu_utterances(bytes()), (Utts{"ｶﾞ"}));
  EXPECT_EQ(cfg.yomi, 2) << "the reading mode is restored";
}

TEST_F(VoiceText, AnEarlierStopDoesNotSilenceTheNextCell) {
  use(vsu);
  speech.voice_abort = 1;
  voice_char(0, 0x2A);
  EXPECT_EQ(vsu_utterances(bytes()), (Utts{"ｶ"}));
}

TEST_F(VoiceText, CellByCell) {
  use(vsu);
  const uint8_t run[] = {0x22, 0x2A, 0x41, 0xFF, 0x42, 0};
  voice_tenyomi(run);
  EXPECT_EQ(vsu_utterances(bytes()), (Utts{"H:ｺﾞ'", "H:\xa4", "ｶﾞ", "ｱ"}));

  use(vsu);
  const uint8_t unwritten[] = {0xFF, 0x41, 0};
  for (int mode : {0, 1, 2}) {
    cfg.yomi = mode;
    voice_read_data(unwritten);
  }
  EXPECT_TRUE(m.lpt_bytes.empty());
}

// The translator's Shift JIS output (ten_buf) as speech text.
TEST_F(VoiceText, TranslatedTextToSpeechText) {
  struct Case {
    int mode;
    const char* sjis;
    const char* said;
  };
  const Case cases[] = {
      {2, "あ。い", "ｱ~~ｲ"},
      {1, "あ。い", "ｱ ﾏﾙ~~ ｲ"},
      {2, "あ、い？う！", "ｱ~ｲ~~ｳ~~"},
      {1, "あ、い", "ｱ ﾃﾝ~ ｲ"},
      {2, "がぱヴヵヶゎゐゑ", "ｶﾞﾊﾟｳﾞｶｹﾜｲｴ"},
      {2, "ガッコー", "ｶﾞｯｺｰ"},
      {2, "ＡＢｃ１２", "ABC12"},
      {2, "αΩω", "ｱﾙﾌｧｵﾒｶﾞｵﾒｶﾞ"},
      {2, "（あ）", " ｶｯｺｱ ﾄｼﾞｶｯｺ"},
      {1, "「あ」", " ｶｷﾞ ｱ ﾄｼﾞｶｷﾞ "},
      {2, "「あ」", " ｱ "},
      {2, "　　あ　い", " ｱ ｲ"},
      {2, "漢字あ", "ｱ"},
      {2, "＋×÷＝", " ﾌﾟﾗｽ  ｶｹﾙ  ﾜﾙ  ｲｺｰﾙ "},
      {1, "○→", " ﾏﾙ  ﾐｷﾞﾔｼﾞﾙｼ "},
      {2, "★", " "},  // a symbol without a name
      {1, "\xF0\x4D", " ﾄｼﾞｶｷﾞ "},  // closing cells the translator kept
      {2, "\xF0\x57", " ﾄｼﾞｶｯｺ"},
      {2, "\xF0\x41\xF0\x5B", ""},  // other cells say nothing
      {2, "\x41\x81\x20\x82\xA0", "ｱ"},  // stray bytes skipped
      {1, "―‥", " ｾ  ﾂ "},
      {2, "１－", "1 ﾏｲﾅｽ "},
  };
  for (const Case& c : cases) {
    cfg.yomi = c.mode;
    cfg.v_input_type = 1;
    kana_state.eiji = 0;
    std::strcpy(reinterpret_cast<char*>(conv.ten_buf), c.sjis);
    char out[1026];
    int n = voice_conv2han(out, sizeof out, conv, kana_state.eiji);
    EXPECT_STREQ(out, c.said) << c.sjis << " in mode " << c.mode;
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.said)));
  }
}

TEST_F(VoiceText, SymbolNamesThatDependOnSettings) {
  char out[64];
  cfg.yomi = 1;
  cfg.v_input_type = 0;
  std::strcpy(reinterpret_cast<char*>(conv.ten_buf), "―‥");
  voice_conv2han(out, sizeof out, conv, kana_state.eiji);
  EXPECT_STREQ(out, " ﾊｲﾌｫﾝ  ﾆﾃﾝﾘｰﾀﾞｰ ");

  // － after a Latin letter and before the cell 0x3B is a hyphen.
  cfg.yomi = 2;
  kana_state.eiji = 0;
  std::strcpy(reinterpret_cast<char*>(conv.ten_buf), "Ａ－\xF0\x5B");
  voice_conv2han(out, sizeof out, conv, kana_state.eiji);
  EXPECT_STREQ(out, "A ﾊｲﾎﾝ");
  std::strcpy(reinterpret_cast<char*>(conv.ten_buf), "１－\xF0\x5B");
  voice_conv2han(out, sizeof out, conv, kana_state.eiji);
  EXPECT_STREQ(out, "1 ﾏｲﾅｽ ");
}

TEST_F(VoiceText, SpeechTextStaysInsideItsBuffer) {
  std::string many;
  for (int i = 0; i < 120; ++i) many += "（";
  std::strcpy(reinterpret_cast<char*>(conv.ten_buf), many.c_str());
  char out[32];
  std::memset(out, 'Z', sizeof out);
  int n = voice_conv2han(out, 20, conv, kana_state.eiji);
  EXPECT_LT(n, 20);
  EXPECT_EQ(out[n], 0);
  EXPECT_EQ(out[20], 'Z');
}

// Whole runs through the translator.
TEST_F(VoiceText, RunsInTheKanaReadingModes) {
  const uint8_t run[] = {0x41, 0x34, 0x42, 0};  // あ。い
  use(vss300);
  cfg.yomi = 2;
  voice_read_data(run);
  EXPECT_EQ(bytes(), "@P3\r\n@T\r\n![1]ｱ,,ｲ\r\n");

  use(vss300);
  cfg.yomi = 1;
  voice_read_data(run);
  EXPECT_EQ(bytes(), "@P3\r\n@T\r\n![1]ｱ ﾏﾙ,, ｲ\r\n");
}

TEST_F(VoiceText, PaddingOfARunSaysNothing) {
  const uint8_t word[] = {0x41, 0x42, 0};
  for (int under : {0, 1}) {
    use(vss300);
    cfg.yomi = 1;
    cfg.underline_flg = under;
    cfg.daku_type = 1;
    voice_read_data(word);
    EXPECT_EQ(bytes(), "@P3\r\n@T\r\n![1]ｱｲ\r\n") << "underline " << under;
    EXPECT_EQ(cfg.underline_flg, under);
    EXPECT_EQ(cfg.daku_type, 1);
  }
}

TEST_F(VoiceText, BreathPausesInReadAloudText) {
  const uint8_t run[] = {0x41, 0x20, 0x42, 0};
  use(vss300);
  cfg.yomi = 2;
  cfg.v_ikitugi = 1;
  voice_read_data(run);
  EXPECT_EQ(bytes(), "@P3\r\n@T\r\n![1]ｱ, ｲ,\r\n");
}

}  // namespace
}  // namespace tavo::testing
