#include "speech/utterance.h"

#include "platform/cp932.h"
#include "speech/voice.h"

namespace tavo {

namespace {

SpeechService* service;
UtteranceText current;
bool open_utt;         // between VC_BGN and VC_END
bool said_since_stop;  // something may still be speaking

}  // namespace

SpeechService* speech_service() { return service; }
void set_speech_service(SpeechService* s) {
  service = s;
  utt_reset();
}

void UtteranceText::clear() {
  sjis_.clear();
  lead_ = false;
  pauses_ = 0;
}

void UtteranceText::add(int c, bool spell) {
  c &= 0xFF;
  if (c == '~' && !lead_) {
    pause();
    return;
  }
  // Pauses are written when something follows: at either end they say
  // nothing.
  if (c >= ' ') {
    if (!sjis_.empty())
      for (; pauses_ > 0; --pauses_) sjis_ += "、";
    pauses_ = 0;
  }
  if (lead_) {
    sjis_ += static_cast<char>(c);
    lead_ = false;
    return;
  }
  if (cp932_is_lead(static_cast<uint8_t>(c))) {
    sjis_ += static_cast<char>(c);
    lead_ = true;
    return;
  }
  if (spell && c >= 0x21 && c <= 0x7A && !(c >= 0x60 && c < 'a')) {
    if (c >= 'a') c -= 'a' - 'A';
    // A spelled sign or letter is its name; the accent marks are for the
    // devices only.
    for (const char* p = eisu2kana_tbl[c - 0x20]; *p; ++p)
      if (*p != '\'' && *p != '*') sjis_ += *p;
    sjis_ += ' ';
  } else if (c == '?') {
    sjis_ += "？";  // the rising end of a question
  } else if (c == '\'' || c == '*' || c < 0x20) {
    // accent and devoicing marks, controls: nothing to say
  } else {
    sjis_ += static_cast<char>(c);
  }
}

void UtteranceText::pause() { ++pauses_; }

std::string UtteranceText::utf8() const { return utf8_from_cp932(sjis_); }

void utt_begin() {
  if (!service) return;
  current.clear();
  open_utt = true;
}

void utt_char(int c, bool spell) {
  if (service && open_utt) current.add(c, spell);
}

void utt_pause() {
  if (service && open_utt) current.pause();
}

void utt_end() {
  if (!service || !open_utt) return;
  open_utt = false;
  if (voice_abort || current.empty()) return;
  std::string text = current.utf8();
  current.clear();
  if (text.empty()) return;
  service->say(text);
  said_since_stop = true;
}

void utt_cancel() {
  if (!service) return;
  open_utt = false;
  current.clear();
  if (said_since_stop) service->cancel();
  said_since_stop = false;
}

void utt_pitch(bool high) {
  if (service) service->set_pitch(high ? 50 : 0);
}

void utt_speed(int v_speed) {
  if (service && v_speed >= '1' && v_speed <= '5') service->set_rate((v_speed - '3') * 30);
}

void utt_reset() {
  open_utt = false;
  said_since_stop = false;
  current.clear();
}

}  // namespace tavo
