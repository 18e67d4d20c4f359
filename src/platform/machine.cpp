#include "platform/machine.h"

#include "platform/headless_machine.h"

namespace tavo {

namespace {
HeadlessMachine fallback_machine;
Machine* current = &fallback_machine;
void (*ending_hook)() = nullptr;
}  // namespace

Machine& machine() { return *current; }
void set_machine(Machine* m) { current = m ? m : &fallback_machine; }

void set_ending_hook(void (*hook)()) { ending_hook = hook; }

void run_ending_hook() {
  // Once: what the hook does may wait on the machine, which ends the
  // program again.
  void (*hook)() = ending_hook;
  ending_hook = nullptr;
  if (hook) hook();
}

}  // namespace tavo
