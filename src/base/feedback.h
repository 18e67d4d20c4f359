// Where the lower layers send what the user must hear, read and see. The
// screen layer puts the real one in place at start-up; until then, and in
// tests that want it, messages go to a silent one.
#pragma once

#include "base/fmt.h"
#include "base/messages.h"

namespace tavo {

class Feedback {
 public:
  virtual ~Feedback() = default;
  // The message in its three forms, in the order speech, braille display,
  // screen, and its bells. The screen form takes `shown`: a name is spoken
  // and put on the braille display in kana, and shown in its own letters.
  virtual void say(MsgId id, MsgArg arg, MsgArg shown) = 0;
  // The message as a question: 1 yes, 0 no, -1 cancel (kind: which
  // answers end it, as the question routine takes them).
  virtual int ask(MsgId id, int kind, MsgArg arg) = 0;
  // Waits for one key, after a report the user must have read.
  virtual void wait_key() = 0;
  // Reads the one-key answer to a message (echoed, letters in upper case).
  virtual int read_key() = 0;
  // The message shown stays on the comment line until the next key.
  virtual void hold() = 0;
  // Drops what was typed ahead (after a report that ends what it asked
  // for: a paste that filled the document must not go on reporting).
  virtual void drop_input() = 0;
};

Feedback& feedback();
// nullptr puts the silent one back.
void set_feedback(Feedback* f);

inline void say(MsgId id, MsgArg arg = {}) { feedback().say(id, arg, arg); }
inline void say(MsgId id, MsgArg arg, MsgArg shown) { feedback().say(id, arg, shown); }
inline int ask(MsgId id, int kind, MsgArg arg = {}) { return feedback().ask(id, kind, arg); }

}  // namespace tavo
