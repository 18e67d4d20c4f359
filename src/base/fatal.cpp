#include "base/fatal.h"

#include <cstdlib>

namespace tavo {

namespace {
void (*installed)(const char*) = nullptr;
}  // namespace

void set_fatal_exit(void (*exit)(const char* msg)) { installed = exit; }

void fatal_exit(const char* msg) {
  if (installed) installed(msg);
  std::abort();
}

}  // namespace tavo
