// The speech devices behind one interface: each knows the bytes of its
// commands, the characters it takes and how a speech text reaches it. The
// devices keep nothing of their own; what a device was last told lives in
// `speech` (voice.h), so a reset forgets it for every device at once.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/settings.h"
#include "speech/voice.h"

namespace tavo {

class SpeechDevice {
 public:
  explicit constexpr SpeechDevice(bool always_ready = false) : always_ready_(always_ready) {}
  virtual ~SpeechDevice() = default;

  // The device's bytes of one command. The memories of mode and pitch and
  // the reports to the speech service are voice_cmd_set's.
  virtual void begin() const {}               // VC_BGN
  virtual void end() const {}                 // VC_END
  virtual void mode(int /*code*/) const {}    // VC_TEXT, VC_READ
  virtual void speed() const {}               // VC_SPEED, from cfg.v_speed
  virtual void phrase_end() const {}          // VC_IKI, breathing or not
  virtual void pause() const {}               // VC_IKI with breathing on
  virtual void pitch(bool /*high*/) const {}  // VC_HIGH, VC_LOW
  // What tells the device to stop (VC_CAN); nothing for a device that
  // stops by itself when its queue is emptied.
  virtual std::string_view stop_bytes() const { return {}; }
  // A cancel: forget what only this device remembers.
  virtual void forget() const {}

  // One character of text mode, upper case (voice_char_set): the units sent.
  virtual int text_char(int /*ch*/) const { return 0; }
  // One character c of a speech text (voice_text), p at the character
  // after it; a second byte the device takes with c moves p on. Returns the
  // units sent.
  virtual int speak(int c, const uint8_t*& p) const;
  // Long texts are split into utterances of about 50 units.
  virtual bool splits() const { return true; }
  // The kana to send before a voiced mark (the VSS-300 has no voiced ﾂ, ﾁ).
  virtual uint8_t voiced_base(uint8_t kana) const { return kana; }
  // A speech text about to be spoken, as the device wants it.
  virtual void prepare(uint8_t* /*text*/) const {}
  // The boards take bytes at any time: the port's busy line is not theirs.
  // A plain flag: the port asks it before every byte.
  bool always_ready() const { return always_ready_; }

 protected:
  // In read mode these characters are spelled by spell_mark.
  virtual bool spelled_mark(int c) const;
  virtual int spell_mark(int c) const;

 private:
  bool always_ready_;
};

// The device for a value of voice_flg (none for a value outside 0-7).
const SpeechDevice& speech_device(int voice_flg);
// Chooses the device for cfg.voice_flg into speech.device.
const SpeechDevice& choose_voice_device();
// The device cfg.voice_flg names, chosen again when the setting changes.
// Inline: every byte sent asks it.
inline const SpeechDevice& voice_device() {
  return speech.device_flg == cfg.voice_flg ? *speech.device : choose_voice_device();
}

// The speech marks: accent, devoicing, rising end.
inline bool is_speech_mark(int c) { return c == '?' || c == '\'' || c == '*'; }

}  // namespace tavo
