#include "base/feedback.h"

namespace tavo {

namespace {

class Silent : public Feedback {
 public:
  void say(MsgId, MsgArg, MsgArg) override {}
  int ask(MsgId, int, MsgArg) override { return -1; }
  void wait_key() override {}
  int read_key() override { return 27; }
  void hold() override {}
  void drop_input() override {}
};

Silent silent;
Feedback* current = &silent;

}  // namespace

Feedback& feedback() { return *current; }
void set_feedback(Feedback* f) { current = f ? f : &silent; }

}  // namespace tavo
