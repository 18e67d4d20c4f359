// Every message the user must notice, each in the three forms it takes:
// spoken, on the braille display and on the screen. A message is sent
// whole through say() or ask() (base/feedback.h), so no form can be lost.
#pragma once

#include <cstdint>

namespace tavo {

// The bells that go with a message: a prompt or guide, the end of an
// operation, an error.
enum class Bell : uint8_t { none, one, two, three };

// How the speech form is spoken: plainly, spelled (names, numbers) or in
// the high voice.
enum class Voice : uint8_t { plain, spelled, high };

struct Message {
  const char* speech;   // half-width katakana with the speech marks ' * ~ ?
  const char* braille;  // half-width katakana
  const char* screen;   // the comment line (CP932)
  Bell bell = Bell::none;
  Voice voice = Voice::plain;
};

// One entry each; the forms take at most one argument (base/fmt.h).
enum MsgId : uint16_t {
  // store
  MSG_LINES_OVERFLOW,
  // speech
  MSG_SPEECH_SERVICE_UNUSABLE,  // the speech service (its reason) cannot be used
  // display
  // input
  // screen
  // edit
  // files
  // commands
  // app
  MSG_COUNT
};

const Message& message(MsgId id);

}  // namespace tavo
