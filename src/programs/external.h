// External programs: the command prompt and the sibling programs, each run
// with the terminal handed back, the editor's screen and document intact
// afterwards.
#pragma once

#include <string>
#include <vector>

namespace tavo {

// Program numbers: the index maker, the conversion program, the set-up
// program and the header viewer.
constexpr int PRG_GLIX = 6, PRG_WUM = 7, PRG_FEPO = 9, PRG_SOKA = 10;

struct External {
  std::vector<std::string> exec_argv;  // the program and its arguments of the next run
  int hard_ret_flg = 0;                // an external program has the terminal
};
extern External ext;

// The executable of a sibling program beside this one ("" for a number
// that names none).
std::string sibling_path(int f_sts);
// Starts sibling program f_sts with `params` after its name (program 10
// takes the catalog viewer's parameters; program 6 asks its file).
void do_user_cmd(int f_sts, const std::vector<std::string>& params = {});
// The frame around an external run: f_sts 6, 7, 9, 10 run exec_argv once,
// any other value opens the command prompt.
void do_exec(int sts);
void do_exec_main();
// Offered when no document was chosen at start-up; 1 when the set-up
// changed the definition file (the program then ends to be restarted).
int environment_offer();

// The commands of the index maker and the conversion program.
void glix();
void ktob();
// The ESC menu's command prompt.
void do_exec_cmd();

// Runs a program by its argument vector (never through a shell) and waits
// for it; its exit status, or -1 when it could not be started.
int run_program(const std::vector<std::string>& argv);
// The command interpreter: $SHELL, else /bin/sh.
std::string command_interpreter();

}  // namespace tavo
