// The command table: one handler per command code, indexed directly.
#pragma once

#include "keyboard/key_codes.h"

namespace tavo {

// The commands' own state, kept for the run.
struct CommandState {
  int page_top_flg = 0;  // the page-end key goes to the page's end next (else its top)
  int menu_mode = 0;     // the menu mode (option M, ! in the ESC menu)
};
extern CommandState cmds;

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
