#include "speech/utterance.h"

#include "platform/cp932.h"
#include "speech/voice.h"

namespace tavo {

namespace {

// The service and the utterance on its way to it.
struct ServiceLink {
  SpeechService* service = nullptr;  // the service in use, or none (not owned)
  UtteranceText current;             // the utterance being gathered
  bool open_utt = false;             // between VC_BGN and VC_END
  bool said_since_stop = false;      // something may still be speaking
};
ServiceLink link;

}  // namespace

SpeechService* speech_service() { return link.service; }
void set_speech_service(SpeechService* s) {
  link.service = s;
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
  if (!link.service) return;
  link.current.clear();
  link.open_utt = true;
}

void utt_char(int c, bool spell) {
  if (link.service && link.open_utt) link.current.add(c, spell);
}

void utt_pause() {
  if (link.service && link.open_utt) link.current.pause();
}

void utt_end() {
  if (!link.service || !link.open_utt) return;
  link.open_utt = false;
  if (speech.voice_abort || link.current.empty()) return;
  std::string text = link.current.utf8();
  link.current.clear();
  if (text.empty()) return;
  link.service->say(text);
  link.said_since_stop = true;
}

void utt_cancel() {
  if (!link.service) return;
  link.open_utt = false;
  link.current.clear();
  if (link.said_since_stop) link.service->cancel();
  link.said_since_stop = false;
}

void utt_pitch(bool high) {
  if (link.service) link.service->set_pitch(high ? 50 : 0);
}

void utt_speed(int v_speed) {
  if (link.service && v_speed >= '1' && v_speed <= '5') link.service->set_rate((v_speed - '3') * 30);
}

// A fresh link to the same service.
void utt_reset() {
  SpeechService* s = link.service;
  link = ServiceLink{};
  link.service = s;
}

}  // namespace tavo
