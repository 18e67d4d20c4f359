// Speech texts and commands through the device in use, and the names of
// the ASCII characters the devices spell.
#include "speech/voice.h"

#include <string_view>

#include "base/settings.h"
#include "platform/console.h"
#include "speech/devices.h"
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

// Empties the queue and forgets what the device was told, so the next
// utterance sends its mode and pitch again.
void cancel_local(const SpeechDevice& d) {
  speech.v_set_pos = speech.v_out_pos = speech.v_set_count = 0;
  speech.cmd_type = speech.hi_cmd = 0;
  d.forget();
  utt_cancel();
}

// The device's stop command. It must reach the device even when the user's
// stop key set speech.voice_abort, which would otherwise drop it from the
// queue.
void send_stop(std::string_view bytes) {
  int aborted = speech.voice_abort;
  speech.voice_abort = 0;
  for (char b : bytes) pr_char_set(static_cast<uint8_t>(b));
  voice_buf_flush();
  speech.voice_abort |= aborted;
}

// VC_IKI: the end of a phrase, and with `breathing` a pause.
void breath(const SpeechDevice& d, bool breathing) {
  d.phrase_end();
  if (!breathing) return;
  utt_pause();
  d.pause();
}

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

// `iki` stands for the breath setting while the text is spoken.
void voice_text(char* text, int iki) {
  if (!cfg.voice_flg) return;
  const SpeechDevice& d = voice_device();
  voice_cmd_set(VC_BGN);
  auto* t = reinterpret_cast<uint8_t*>(text);
  d.prepare(t);
  int n = 0;
  const uint8_t* p = t;
  while (*p && !speech.voice_abort) {
    int c = *p++;
    if (c == ' ') {
      if (*p == ' ' || *p == 0) continue;
      breath(d, iki != 0);
      n += 4;
    }
    int units = d.speak(c, p);
    n = d.splits() ? n + units : 0;
    if (*p && ((n > 40 && c == ' ') || n > 50)) {
      voice_cmd_set(VC_END);
      voice_cmd_set(VC_BGN);
      n = 0;
    }
  }
  breath(d, iki != 0);
  voice_cmd_set(VC_END);
}

int voice_char_set(int ch) {
  if (!cfg.voice_flg) return 0;
  ch &= 0xFF;
  if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  utt_char(ch, speech.vc_read != 0);
  return voice_device().text_char(ch);
}

void voice_cmd_set(int code) {
  if (!cfg.voice_flg) return;
  const SpeechDevice& d = voice_device();
  switch (code) {
    case VC_BGN:
      utt_begin();
      d.begin();
      break;
    case VC_END:
      utt_end();
      d.end();
      break;
    case VC_TEXT:
    case VC_READ:
      if (speech.cmd_type == code) break;
      d.mode(code);
      if (!speech.voice_abort) speech.cmd_type = code;
      break;
    case VC_SPEED:
      utt_speed(cfg.v_speed);
      d.speed();
      break;
    case VC_IKI:
      breath(d, cfg.v_ikitugi != 0);
      break;
    case VC_HIGH:
    case VC_LOW:
      if (speech.hi_cmd == code) break;
      utt_pitch(code == VC_HIGH);
      d.pitch(code == VC_HIGH);
      if (!speech.voice_abort) speech.hi_cmd = code;
      break;
    case VC_CAN:
      cancel_local(d);
      if (!d.stop_bytes().empty()) send_stop(d.stop_bytes());
      break;
    case VC_CAN1:
      cancel_local(d);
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
