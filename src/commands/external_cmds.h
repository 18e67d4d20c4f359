// The command prompt of the ESC menu and the commands that start the index
// maker and the conversion program.
#pragma once

namespace tavo {

// The command prompt: commands typed at "TAVO dir>" run through the
// command interpreter until ESC.
void do_exec_main();
// The ESC menu's command prompt, in the frame of an external run.
void do_exec_cmd();
// The commands of the index maker and the conversion program.
void glix();
void ktob();

}  // namespace tavo
