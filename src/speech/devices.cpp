// The seven speech devices and the table that picks one by its number.
#include "speech/devices.h"

#include "base/settings.h"
#include "braille/cell_code.h"
#include "platform/cp932.h"
#include "speech/utterance.h"
#include "speech/voice.h"

namespace tavo {

namespace {

constexpr int STX = 0x02, ETX = 0x03, ESC = 0x1B, CR = 0x0D, LF = 0x0A;
constexpr uint8_t HAN_DAKU = 0xDE;     // ﾞ
constexpr uint8_t HAN_HANDAKU = 0xDF;  // ﾟ
constexpr uint8_t HAN_TOUTEN = 0xA4;   // ､
constexpr uint8_t HAN_MARU = 0xA1;     // ｡

bool spelling() { return speech.vc_read != 0; }

// The speed as the digit the device takes: `base` less the setting.
void speed_digit(int base) { pr_char_set(base - cfg.v_speed); }

}  // namespace

// A double-byte character (of a file name) goes as its two bytes: its
// second byte is no ASCII character to be named or marked.
int SpeechDevice::speak(int c, const uint8_t*& p) const {
  if (cp932_is_lead(static_cast<uint8_t>(c)) && cp932_is_trail(*p)) {
    utt_char(c, spelling());
    utt_char(*p, spelling());
    pr_char_set(c);
    pr_char_set(*p++);
    return 2;
  }
  if (spelling() && spelled_mark(c)) {
    utt_char(c, true);
    return spell_mark(c);
  }
  return voice_char_set(c);
}

bool SpeechDevice::spelled_mark(int c) const { return is_speech_mark(c); }
int SpeechDevice::spell_mark(int c) const { return pr_string_set(eisu2kana_tbl[c - 0x20]); }

namespace {

// No device: nothing is sent.
class NoDevice : public SpeechDevice {
 public:
  int speak(int, const uint8_t*&) const override { return 0; }
};

// The VSS-300: commands of its own between '@' and CR LF, the marks as its
// own signs, spelled marks as they stand.
class Vss300Device : public SpeechDevice {
 public:
  void begin() const override {
    pr_char_set('!');
    if (speech.cmd_type == VC_TEXT) pr_string_set("[1]");
  }
  void end() const override {
    pr_char_set(CR);
    pr_char_set(LF);
  }
  void mode(int code) const override { pr_string_set(code == VC_TEXT ? "@T\r\n" : "@R\r\n"); }
  void speed() const override {
    pr_string_set("@S");
    pr_char_set(cfg.v_speed);
    pr_string_set("\r\n");
  }
  void pause() const override { pr_char_set(','); }
  void pitch(bool high) const override { pr_string_set(high ? "@P5\r\n" : "@P3\r\n"); }
  std::string_view stop_bytes() const override { return "@E\r\n@V\r\n"; }
  int text_char(int ch) const override {
    if (ch == '\'') ch = '^';
    else if (ch == '*') return pr_string_set("^{2}");
    else if (ch == '~') ch = ',';
    pr_char_set(ch);
    return 1;
  }
  // It says the voiced ﾂ and ﾁ only as ズ and ジ.
  uint8_t voiced_base(uint8_t kana) const override {
    if (kana == 0xC2) return 0xBD;  // ﾂ ｽ
    if (kana == 0xC1) return 0xBC;  // ﾁ ｼ
    return kana;
  }
  void prepare(uint8_t* text) const override {
    for (uint8_t* q = text; *q; ++q)
      if (q[1] == HAN_DAKU) *q = voiced_base(*q);
  }

 protected:
  bool spelled_mark(int c) const override { return is_speech_mark(c) || c == '~'; }
  int spell_mark(int c) const override {
    pr_char_set(c);
    return 1;
  }
};

// The YL device on the printer port: one-byte text after ESC H, JIS kanji
// codes after ESC K. Speech text reaches it as kanji codes; the mode last
// selected is speech.vc_kan_cmd.
class YlDevice : public SpeechDevice {
 public:
  void begin() const override { ank(); }
  void end() const override {
    ank();
    pr_char_set(HAN_MARU);
    pr_char_set(LF);
    if (speech.voice_cr_flg == 1) pr_char_set(CR);
  }
  void speed() const override {
    ank();
    pr_string_set("  \\S");
    speed_digit(0x69);
    pr_string_set("\r\n");
    voice_buf_flush();
  }
  void pause() const override { kanji(0x2122); }  // 、
  void forget() const override { speech.vc_kan_cmd = 0; }
  int text_char(int ch) const override {
    if (is_speech_mark(ch)) return 0;
    pr_char_set(ch == '~' ? HAN_TOUTEN : ch);
    return 1;
  }
  int speak(int c, const uint8_t*& p) const override;
  bool splits() const override { return false; }

 private:
  static void ank() {
    if (speech.vc_kan_cmd == VC_ANK) return;
    pr_char_set(ESC);
    pr_char_set('H');
    speech.vc_kan_cmd = VC_ANK;
  }
  static void kanji(unsigned jis) {
    if (speech.vc_kan_cmd != VC_KAN) {
      pr_char_set(ESC);
      pr_char_set('K');
      speech.vc_kan_cmd = VC_KAN;
    }
    pr_char_set(static_cast<int>(jis >> 8));
    pr_char_set(static_cast<int>(jis & 0xFF));
  }
};

unsigned sjis2jis(unsigned code) {
  unsigned hi = code >> 8, lo = code & 0xFF;
  hi -= hi <= 0x9F ? 0x71 : 0xB1;
  hi = hi * 2 + 1;
  if (lo > 0x7F) --lo;
  if (lo >= 0x9E) {
    lo -= 0x7D;
    ++hi;
  } else {
    lo -= 0x1F;
  }
  return hi << 8 | lo;
}

// The full-width forms of ASCII 0x21-0x7E the YL device is sent. The
// translator has a table of its own (braille/kana_tables.cpp) that differs
// in two places, and both are right: the translator writes print text, where
// a backslash is ＼ and a tilde ～, while the device reads one-byte text as
// its character set has it, 0x5C the yen sign and 0x7E the overline, so it
// gets ￥ and ￣ (the name of 0x5C in eisu2kana_tbl is the yen mark too). A
// tilde never gets here in practice: in a speech text it is the pause mark,
// sent as 、.
constexpr const char kZenAscii[] =
    "！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣";
static_assert(sizeof(kZenAscii) == 94 * 2 + 1, "one double-byte code per ASCII character");

unsigned zen_ascii(int c) {
  if (c == ' ') return 0x8140;
  if (c < 0x21 || c > 0x7E) return 0;
  int i = (c - 0x21) * 2;
  return static_cast<uint8_t>(kZenAscii[i]) << 8 | static_cast<uint8_t>(kZenAscii[i + 1]);
}

// The hiragana a following voiced mark (code + 1) or semi-voiced mark
// (code + 2) applies to.
bool in_kana_list(const char* list, unsigned h) {
  for (const char* q = list; q[0] && q[1]; q += 2)
    if (static_cast<unsigned>(static_cast<uint8_t>(q[0]) << 8 | static_cast<uint8_t>(q[1])) == h) return true;
  return false;
}
bool voiceable(unsigned h) { return in_kana_list("かきくけこさしすせそたちつてとはひふへほ", h); }
bool semi_voiceable(unsigned h) { return in_kana_list("はひふへほ", h); }

// Kana and marks go as double-byte kanji codes; the marks and spaces say
// nothing except when spelled, by name in one-byte mode.
int YlDevice::speak(int c, const uint8_t*& p) const {
  int d = *p;
  const bool spell = spelling();
  if (is_speech_mark(c) || c == ' ') {
    utt_char(c, spell);
    if (spell) {
      ank();
      pr_string_set(eisu2kana_tbl[c - 0x20]);
    }
    return 0;
  }
  utt_char(c, spell);
  unsigned code;
  if (cp932_is_lead(static_cast<uint8_t>(c)) && cp932_is_trail(static_cast<uint8_t>(d))) {
    utt_char(d, spell);
    code = static_cast<unsigned>(c << 8 | d);
    ++p;
  } else {
    if (c == '~') c = HAN_TOUTEN;
    // A first byte of a double-byte character without its second has no
    // full-width form: it says nothing.
    code = c >= 0xA1 && c <= 0xDF ? han2zen_kana(static_cast<uint8_t>(c)) : zen_ascii(c);
    if (code == 0) return 0;
    // A mark that fits the kana before it makes one voiced character; any
    // other mark is sent as a character of its own.
    if (d == HAN_DAKU && c == 0xB3) {  // ｳﾞ
      code = 0x8394;
    } else if (d == HAN_DAKU && voiceable(code)) {
      code += 1;
    } else if (d == HAN_HANDAKU && semi_voiceable(code)) {
      code += 2;
    } else {
      d = 0;
    }
    if (d) {
      utt_char(d, spell);
      ++p;
    }
    // The hiragana row moved to the katakana row.
    if (code >= 0x829F && code <= 0x82F1) {
      code += 0xA1;
      if (code >= 0x837F) ++code;
    }
  }
  kanji(sjis2jis(code));
  return 0;
}

// The NTT board: a space begins an utterance, ETX ends it and each command;
// the marks and spaces of a text say nothing.
class NttDevice : public SpeechDevice {
 public:
  void begin() const override { pr_char_set(' '); }
  void end() const override { pr_char_set(ETX); }
  void speed() const override {
    pr_string_set("  \\S");
    speed_digit(0x69);
    pr_char_set(ETX);
  }
  void pause() const override { pr_char_set(HAN_TOUTEN); }
  void pitch(bool high) const override {
    pr_string_set(high ? " \\M " : " \\F ");
    pr_char_set(ETX);
  }
  int text_char(int ch) const override {
    if (is_speech_mark(ch) || ch == ' ') return 0;
    pr_char_set(ch == '~' ? HAN_TOUTEN : ch);
    return 1;
  }
};

// The VSU: each utterance and command between STX 0x81 and ETX. It reads
// ASCII letters, digits and signs only by their names.
class VsuDevice : public SpeechDevice {
 public:
  explicit constexpr VsuDevice(bool always_ready = false) : SpeechDevice(always_ready) {}
  void begin() const override {
    pr_char_set(STX);
    pr_char_set(0x81);
  }
  void end() const override {
    phrase_end();
    pr_char_set(ETX);
  }
  void speed() const override {
    pr_string_set(speed_reset());
    pr_char_set(STX);
    pr_char_set(0x81);
    pr_char_set('S');
    speed_digit(0x6A);
    pr_char_set(' ');
    pr_char_set(ETX);
    voice_buf_flush();
  }
  void pause() const override { pr_char_set(HAN_TOUTEN); }
  void pitch(bool high) const override {
    pr_char_set(STX);
    pr_char_set(0x81);
    pr_string_set(pitch_command(high));
    pr_char_set(ETX);
  }
  std::string_view stop_bytes() const override {
    static constexpr char stop[] = {STX, 0x05, ETX, STX, 0x06, ETX};
    return {stop, sizeof stop};
  }
  int text_char(int ch) const override {
    if (ch == '~') ch = HAN_TOUTEN;
    else if (ch < 0x20) return 0;
    else if (ch > 0x20 && ch <= 0x5F && !is_speech_mark(ch)) return pr_string_set(eisu2kana_tbl[ch - 0x20]);
    pr_char_set(ch);
    return 1;
  }

 protected:
  // What goes before the speed command.
  virtual const char* speed_reset() const {
    static constexpr char reset[] = {STX, 0x05, ETX, STX, 0x06, ETX, 0};
    return reset;
  }
  virtual const char* pitch_command(bool high) const { return high ? "F5 " : "F3 "; }
};

// The AOK board: the VSU's protocol with its own pitch and stop commands,
// and ":R9" at the end of each phrase.
class AokDevice : public VsuDevice {
 public:
  explicit constexpr AokDevice(bool always_ready = true) : VsuDevice(always_ready) {}
  void phrase_end() const override { pr_string_set(":R9"); }
  std::string_view stop_bytes() const override {
    static constexpr char stop[] = {STX, static_cast<char>(0x81), ETX};
    return {stop, sizeof stop};
  }

 protected:
  const char* speed_reset() const override {
    static constexpr char reset[] = {STX, static_cast<char>(0x81), ETX, 0};
    return reset;
  }
  const char* pitch_command(bool high) const override { return high ? "H5 " : "H4 "; }
};

// Otojiro speaks the AOK protocol from the printer port, so it is busy
// while it reads.
class OtojiroDevice : public AokDevice {
 public:
  constexpr OtojiroDevice() : AokDevice(false) {}
};

// The BRPC board speaks the AOK protocol.
class BrpcDevice : public AokDevice {};

constinit const NoDevice kNone;
constinit const Vss300Device kVss300;
constinit const YlDevice kYl;
constinit const VsuDevice kVsu;
constinit const AokDevice kAok;
constinit const OtojiroDevice kOtojiro;
constinit const NttDevice kNtt;
constinit const BrpcDevice kBrpc;

// By the number of the setting voice_flg.
const SpeechDevice* const kDevices[] = {&kNone, &kVss300, &kYl, &kVsu, &kAok, &kOtojiro, &kNtt, &kBrpc};
static_assert(sizeof kDevices / sizeof kDevices[0] == brpc + 1, "one device per value of voice_flg");

}  // namespace

const SpeechDevice& speech_device(int voice_flg) {
  if (voice_flg < 0 || voice_flg > brpc) return kNone;
  return *kDevices[voice_flg];
}

const SpeechDevice& choose_voice_device() {
  speech.device = &speech_device(cfg.voice_flg);
  speech.device_flg = cfg.voice_flg;
  return *speech.device;
}

}  // namespace tavo
