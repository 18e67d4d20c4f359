#include "base/messages.h"

namespace tavo {

namespace {

constexpr Message kMessages[] = {
#define MSG(id, speech, braille, screen, bell, voice) {#id, speech, braille, screen, bell, voice},
#include "base/messages/all.h"
#undef MSG
};
static_assert(sizeof kMessages / sizeof kMessages[0] == MSG_COUNT, "one entry per message");

}  // namespace

const Message& message(MsgId id) { return kMessages[id < MSG_COUNT ? id : 0]; }

}  // namespace tavo
