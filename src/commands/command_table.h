// The command table: one handler per command code, indexed directly.
#pragma once

#include "keyboard/key_codes.h"

namespace tavo {

struct CMDCOD {
  int cmd_code;
  void (*cmd_proc)();
};

// 130 entries (entry c has code c) and the end entry {-1, nullptr}. A code
// whose handler is not part of the program yet has a null handler.
extern const CMDCOD cmd_func[CMD_COUNT + 1];

// Runs the handler of `code`; codes without one do nothing.
void run_command(int code);

}  // namespace tavo
