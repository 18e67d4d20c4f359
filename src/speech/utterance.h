// Utterances for a speech service (speech-dispatcher) besides the device:
// the device protocol reports each utterance here as it sends it, and the
// text goes to the service as UTF-8 when the utterance ends.
#pragma once

#include <string>

namespace tavo {

// A speech service that speaks whole utterances.
class SpeechService {
 public:
  virtual ~SpeechService() = default;
  virtual void say(const std::string& utf8) = 0;
  virtual void cancel() = 0;
  virtual void set_rate(int rate) = 0;    // -100 to 100, 0 normal
  virtual void set_pitch(int pitch) = 0;  // -100 to 100, 0 normal
};

// The service in use, or none. The program keeps ownership.
SpeechService* speech_service();
void set_speech_service(SpeechService* s);

// Reports from the device protocol. c is one byte of the speech text;
// `spell` is set in read mode, where letters and signs are spelled.
void utt_begin();
void utt_char(int c, bool spell);
void utt_pause();
void utt_end();
void utt_cancel();
void utt_pitch(bool high);
void utt_speed(int v_speed);  // the digit '1' to '5'
void utt_reset();

// The spoken form of one CP932 speech-text byte run: half-width katakana
// and other text become UTF-8; the speech marks become nothing (' and *),
// a pause (~) or a rising end (?); in read mode signs and letters become
// their katakana names.
class UtteranceText {
 public:
  void clear();
  void add(int c, bool spell);
  void pause();
  bool empty() const { return sjis_.empty(); }
  std::string utf8() const;

 private:
  std::string sjis_;
  bool lead_ = false;  // the last byte began a double-byte character
  int pauses_ = 0;     // pauses not yet written
};

}  // namespace tavo
