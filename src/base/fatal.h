// The program's one fatal exit, for the layers below the one that ends
// the program: start-up installs the shutdown it runs.
#pragma once

namespace tavo {

// Installs the exit; it must not return.
void set_fatal_exit(void (*exit)(const char* msg));
// Reports `msg` through the installed exit and ends the program (aborts
// when none is installed).
[[noreturn]] void fatal_exit(const char* msg);

}  // namespace tavo
