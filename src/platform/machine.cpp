#include "platform/machine.h"

#include "platform/headless_machine.h"

namespace tavo {

namespace {
HeadlessMachine fallback_machine;
Machine* current = &fallback_machine;
}  // namespace

Machine& machine() { return *current; }
void set_machine(Machine* m) { current = m ? m : &fallback_machine; }

}  // namespace tavo
