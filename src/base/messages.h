// Every message the user must notice, each in the three forms it takes:
// spoken, on the braille display and on the screen. A message is sent
// whole through say() or ask() (base/feedback.h), so no form can be lost.
//
// The messages are declared once each, in the lists under base/messages/
// (one a subsystem):
//   MSG(ID, speech, braille, screen, bell, voice)
// speech: half-width katakana with the speech marks ' * ~ ?; braille:
// half-width katakana; screen: the comment line. Each form takes at most
// one argument (base/fmt.h), the same for all three, or for the screen
// form one of its own (a name in kana and in kanji). A spoken announcement
// has nullptr for braille and screen; a message that is shown is always on
// the braille display too.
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
  const char* id;       // the identifier, for tests and reports
  const char* speech;   // half-width katakana with the speech marks
  const char* braille;  // half-width katakana
  const char* screen;   // the comment line (CP932)
  Bell bell = Bell::none;
  Voice voice = Voice::plain;
};

enum MsgId : uint16_t {
#define MSG(id, ...) id,
#include "base/messages/all.h"
#undef MSG
  MSG_COUNT
};

const Message& message(MsgId id);

}  // namespace tavo
