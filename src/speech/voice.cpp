// Speech texts into the byte protocols of the seven speech devices.
#include "speech/voice.h"

#include <cstring>

#include "braille/cell_code.h"
#include "base/settings.h"
#include "platform/cp932.h"
#include "screen/prompts.h"
#include "speech/utterance.h"

namespace tavo {

SpeechState speech;

const char eisu2kana_tbl[64][EISU_NAME_SIZE] = {
    " ",          "ﾋﾞｯｸ'ﾘ",   "ｸｵ'ｰﾄ",   "ｲｹﾞﾀ",     "ﾄﾞ'ﾙ",    "ﾊﾟｰｾ'ﾝﾄ", "ｱﾝﾄﾞ",    "ｼﾝｸﾞﾙｸｵ'ｰﾄ",
    "ｶ'ｯｺ",       "ｶ'ｯｺ ",    "ｺﾒｼﾞ'ﾙｼ", "ﾌﾟ'ﾗｽ",    "ｶ'ﾝﾏ",    "ﾏｲﾅｽ",    "ﾋﾟ'ﾘｵﾄﾞ", "ｽﾗ'ｯｼｭ",
    "ｾﾞ'ﾛ",       "ｲﾁ",       "ﾆ'ｲ",     "ｻﾝ",       "ﾖ'ﾝ",     "ｺﾞ'",     "ﾛｸ",      "ﾅ'ﾅ",
    "ﾊﾁ",         "ｷｭ'ｰ",     "ｺ'ﾛﾝ",    "ｾﾐｺ'ﾛﾝ",   "ｼｮ'ｰﾅﾘ",  "ｲｺ'ｰﾙ",   "ﾀﾞ'ｲﾅﾘ",  "ｸｴ'ｯｼｮﾝ",
    "ｱｯﾄﾏ'ｰｸ",    "ｴ'ｰ",      "ﾋﾞ'ｰ",    "ｼ'ｰ",      "ﾃﾞ'ｰ",    "ｲ'ｰ",     "ｴ'ﾌ",     "ｼﾞ'ｰ",
    "ｴ'ｯﾁ",       "ｱ'ｲ",      "ｼﾞｪ'ｰ",   "ｹ'ｰ",      "ｴ'ﾙ",     "ｴ'ﾑ",     "ｴ'ﾇ",     "ｵ'ｰ",
    "ﾋﾟ'ｰ",       "ｷｭ'ｰ",     "ｱ'ｰﾙ",    "ｴ'ｽ",      "ﾃｨ'ｰ",    "ﾕ'ｰ",     "ﾌﾞ'ｲ",    "ﾀﾞ'ﾌﾞﾘｭｰ",
    "ｴ'ｯｸｽ",      "ﾜ'ｲ",      "ｾﾞ'ｯﾄ",   "ｶｸｶ'ｯｺ",   "ｴﾝﾏ'ｰｸ",  "ｶｸｶ'ｯｺ ", "ﾔﾏｶﾞﾀ",   "ｱﾝﾀﾞｰｽｺ'ｱｰ",
};

namespace {

constexpr int STX = 0x02, ETX = 0x03, ESC = 0x1B, CR = 0x0D, LF = 0x0A;
constexpr uint8_t HAN_DAKU = 0xDE;     // ﾞ
constexpr uint8_t HAN_HANDAKU = 0xDF;  // ﾟ
constexpr uint8_t HAN_TOUTEN = 0xA4;   // ､

bool is_mark(int c) { return c == '?' || c == '\'' || c == '*'; }

void yl_ank() {
  if (speech.vc_kan_cmd == VC_ANK) return;
  pr_char_set(ESC);
  pr_char_set('H');
  speech.vc_kan_cmd = VC_ANK;
}

void yl_kanji(unsigned jis) {
  if (speech.vc_kan_cmd != VC_KAN) {
    pr_char_set(ESC);
    pr_char_set('K');
    speech.vc_kan_cmd = VC_KAN;
  }
  pr_char_set(static_cast<int>(jis >> 8));
  pr_char_set(static_cast<int>(jis & 0xFF));
}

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

// Full-width forms of ASCII 0x21-0x7E, two bytes each.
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

// One character of a text for the YL device, which takes kana and marks
// as double-byte kanji codes. Returns the next position of the walk.
const uint8_t* yl_char(int c, const uint8_t* p) {
  int d = *p;
  if (is_mark(c) || c == ' ') {
    utt_char(c, speech.vc_read != 0);
    if (speech.vc_read) {
      yl_ank();
      pr_string_set(eisu2kana_tbl[c - 0x20]);
    }
    return p;
  }
  utt_char(c, speech.vc_read != 0);
  unsigned code;
  if (cp932_is_lead(c) && cp932_is_trail(d)) {
    utt_char(d, speech.vc_read != 0);
    code = static_cast<unsigned>(c << 8 | d);
    ++p;
  } else {
    if (c == '~') c = HAN_TOUTEN;
    // A first byte of a double-byte character without its second has no
    // full-width form: it says nothing.
    code = c >= 0xA1 && c <= 0xDF ? han2zen_kana(static_cast<uint8_t>(c)) : zen_ascii(c);
    if (code == 0) return p;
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
      utt_char(d, speech.vc_read != 0);
      ++p;
    }
    if (code >= 0x829F && code <= 0x82F1) {
      code += 0xA1;
      if (code >= 0x837F) ++code;
    }
  }
  yl_kanji(sjis2jis(code));
  return p;
}

// Empties the queue and forgets what the device was told, so the next
// utterance sends its mode and pitch again.
void cancel_local() {
  speech.v_set_pos = speech.v_out_pos = speech.v_set_count = 0;
  speech.cmd_type = speech.hi_cmd = 0;
  if (cfg.voice_flg == ylv) speech.vc_kan_cmd = 0;
  utt_cancel();
}

// The device's stop command. It must reach the device even when the user's
// stop key set speech.voice_abort, which would otherwise drop it from the queue.
void send_stop(const char* bytes, int n) {
  int aborted = speech.voice_abort;
  speech.voice_abort = 0;
  for (int i = 0; i < n; ++i) pr_char_set(static_cast<uint8_t>(bytes[i]));
  voice_buf_flush();
  speech.voice_abort |= aborted;
}

void speed_digit(int base) { pr_char_set(base - cfg.v_speed); }

void speak(const char* msg, MsgArg prm, int pitch, int mode) {
  if (!cfg.voice_flg) return;
  speech.voice_abort = 0;
  voice_cmd_set(pitch);
  if (speech.voice_abort) return;
  if (mode == VC_READ) speech.vc_read = 1;
  voice_cmd_set(mode);
  if (!speech.voice_abort) voice_msg(msg, prm, 0);
  speech.vc_read = 0;
}

}  // namespace

void voice(const char* msg, MsgArg prm) { speak(msg, prm, VC_LOW, VC_TEXT); }
void voice_r(const char* msg, MsgArg prm) { speak(msg, prm, VC_LOW, VC_READ); }
void voice_high(const char* msg, MsgArg prm) { speak(msg, prm, VC_HIGH, VC_TEXT); }

void voice_msg(const char* msg, MsgArg prm, int iki) {
  if (!cfg.voice_flg) return;
  char work[256];
  format1(work, sizeof work, msg, prm);
  voice_text(work, iki);
}

void voice_text(char* text, int iki) {
  if (!cfg.voice_flg) return;
  int keep = cfg.v_ikitugi;
  cfg.v_ikitugi = iki;
  voice_cmd_set(VC_BGN);
  auto* t = reinterpret_cast<uint8_t*>(text);
  if (cfg.voice_flg == vss300) {
    // The device says the voiced ﾂ and ﾁ only as ズ and ジ.
    for (uint8_t* q = t; *q; ++q)
      if (q[1] == HAN_DAKU && (*q == 0xC2 || *q == 0xC1)) *q = *q == 0xC2 ? 0xBD : 0xBC;
  }
  int n = 0;
  const uint8_t* p = t;
  while (*p && !speech.voice_abort) {
    int c = *p++;
    if (c == ' ') {
      if (*p == ' ' || *p == 0) continue;
      voice_cmd_set(VC_IKI);
      n += 4;
    }
    if (cfg.voice_flg == ylv) {
      p = yl_char(c, p);
      n = 0;  // YL utterances are never split
    } else if (cp932_is_lead(static_cast<uint8_t>(c)) && cp932_is_trail(*p)) {
      // A double-byte character (of a file name) goes as its two bytes: its
      // second byte is no ASCII character to be named or marked.
      utt_char(c, speech.vc_read != 0);
      utt_char(*p, speech.vc_read != 0);
      pr_char_set(c);
      pr_char_set(*p++);
      n += 2;
    } else if (speech.vc_read && (is_mark(c) || (c == '~' && cfg.voice_flg == vss300))) {
      utt_char(c, true);
      if (cfg.voice_flg == vss300) {
        pr_char_set(c);
        n += 1;
      } else {
        n += pr_string_set(eisu2kana_tbl[c - 0x20]);
      }
    } else {
      n += voice_char_set(c);
    }
    if (*p && ((n > 40 && c == ' ') || n > 50)) {
      voice_cmd_set(VC_END);
      voice_cmd_set(VC_BGN);
      n = 0;
    }
  }
  voice_cmd_set(VC_IKI);
  voice_cmd_set(VC_END);
  cfg.v_ikitugi = keep;
}

int voice_char_set(int ch) {
  if (!cfg.voice_flg) return 0;
  ch &= 0xFF;
  if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  utt_char(ch, speech.vc_read != 0);
  switch (cfg.voice_flg) {
    case vss300:
      if (ch == '\'') ch = '^';
      else if (ch == '*') return pr_string_set("^{2}");
      else if (ch == '~') ch = ',';
      pr_char_set(ch);
      return 1;
    case ylv:
    case ntt:
      if (is_mark(ch) || (ch == ' ' && cfg.voice_flg == ntt)) return 0;
      pr_char_set(ch == '~' ? HAN_TOUTEN : ch);
      return 1;
    default:  // vsu, aok, otojro, brpc: they read ASCII only by name
      if (ch == '~') ch = HAN_TOUTEN;
      else if (ch < 0x20) return 0;
      else if (ch > 0x20 && ch <= 0x5F && !is_mark(ch)) return pr_string_set(eisu2kana_tbl[ch - 0x20]);
      pr_char_set(ch);
      return 1;
  }
}

void voice_cmd_set(int code) {
  if (!cfg.voice_flg) return;
  const int dev = cfg.voice_flg;
  const bool aok_like = dev == aok || dev == otojro || dev == brpc;
  switch (code) {
    case VC_BGN:
      utt_begin();
      if (dev == vss300) {
        pr_char_set('!');
        if (speech.cmd_type == VC_TEXT) pr_string_set("[1]");
      } else if (dev == ylv) {
        yl_ank();
      } else if (dev == ntt) {
        pr_char_set(' ');
      } else {
        pr_char_set(STX);
        pr_char_set(0x81);
      }
      break;
    case VC_END:
      utt_end();
      if (dev == vss300) {
        pr_char_set(CR);
        pr_char_set(LF);
      } else if (dev == ylv) {
        yl_ank();
        pr_char_set(0xA1);
        pr_char_set(LF);
        if (speech.voice_cr_flg == 1) pr_char_set(CR);
      } else {
        if (aok_like) pr_string_set(":R9");
        pr_char_set(ETX);
      }
      break;
    case VC_TEXT:
    case VC_READ:
      if (speech.cmd_type == code) break;
      if (dev == vss300) pr_string_set(code == VC_TEXT ? "@T\r\n" : "@R\r\n");
      if (!speech.voice_abort) speech.cmd_type = code;
      break;
    case VC_SPEED:
      utt_speed(cfg.v_speed);
      if (dev == vss300) {
        pr_string_set("@S");
        pr_char_set(cfg.v_speed);
        pr_string_set("\r\n");
      } else if (dev == ylv) {
        yl_ank();
        pr_string_set("  \\S");
        speed_digit(0x69);
        pr_string_set("\r\n");
        voice_buf_flush();
      } else if (dev == ntt) {
        pr_string_set("  \\S");
        speed_digit(0x69);
        pr_char_set(ETX);
      } else {
        static const char vsu_reset[] = {STX, 0x05, ETX, STX, 0x06, ETX, 0};
        static const char aok_reset[] = {STX, static_cast<char>(0x81), ETX, 0};
        pr_string_set(dev == vsu ? vsu_reset : aok_reset);
        pr_char_set(STX);
        pr_char_set(0x81);
        pr_char_set('S');
        speed_digit(0x6A);
        pr_char_set(' ');
        pr_char_set(ETX);
        voice_buf_flush();
      }
      break;
    case VC_IKI:
      if (aok_like) pr_string_set(":R9");
      if (!cfg.v_ikitugi) break;
      utt_pause();
      if (dev == vss300) pr_char_set(',');
      else if (dev == ylv) yl_kanji(0x2122);  // 、
      else pr_char_set(HAN_TOUTEN);
      break;
    case VC_HIGH:
    case VC_LOW: {
      if (speech.hi_cmd == code) break;
      bool high = code == VC_HIGH;
      utt_pitch(high);
      if (dev == vss300) {
        pr_string_set(high ? "@P5\r\n" : "@P3\r\n");
      } else if (dev == ntt) {
        pr_string_set(high ? " \\M " : " \\F ");
        pr_char_set(ETX);
      } else if (dev != ylv) {
        pr_char_set(STX);
        pr_char_set(0x81);
        if (dev == vsu) pr_string_set(high ? "F5 " : "F3 ");
        else pr_string_set(high ? "H5 " : "H4 ");
        pr_char_set(ETX);
      }
      if (!speech.voice_abort) speech.hi_cmd = code;
      break;
    }
    case VC_CAN:
      cancel_local();
      if (dev == vss300) {
        send_stop("@E\r\n@V\r\n", 8);
      } else if (dev == vsu) {
        static const char stop[] = {STX, 0x05, ETX, STX, 0x06, ETX};
        send_stop(stop, sizeof stop);
      } else if (aok_like) {
        static const char stop[] = {STX, static_cast<char>(0x81), ETX};
        send_stop(stop, sizeof stop);
      }
      break;
    case VC_CAN1:
      cancel_local();
      break;
    default:
      break;
  }
}

void voice_on_off() {
  if (cfg.voice_flg) {
    voice_cmd_set(VC_CAN1);
    speech.voice_off_dev = cfg.voice_flg;
    cfg.voice_flg = 0;
    speech.voice_abort = 1;
    d_beep();
  } else if (speech.voice_off_dev) {
    cfg.voice_flg = speech.voice_off_dev;
    s_beep();
  }
}

void voice_reset() {
  speech = SpeechState{};
  utt_reset();
}

}  // namespace tavo
