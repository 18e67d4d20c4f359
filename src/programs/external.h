// External programs: the command prompt and the sibling programs, each run
// with the terminal handed back, the editor's screen and document intact
// afterwards.
#pragma once

#include <signal.h>

#include <string>
#include <vector>

namespace tavo {

// Program numbers: the index maker, the conversion program, the set-up
// program and the header viewer.
constexpr int PRG_GLIX = 6, PRG_WUM = 7, PRG_FEPO = 9, PRG_SOKA = 10;

struct External {
  std::vector<std::string> exec_argv;  // the program and its arguments of the next run
  std::vector<std::string> exec_env;   // NAME=VALUE added to its environment
  int hard_ret_flg = 0;                // an external program has the terminal
};
extern External ext;

// The executable of a sibling program beside this one ("" for a number
// that names none).
std::string sibling_path(int f_sts);
// The executable of sibling program f_sts when it can be started; ""
// when it is missing (said, with the path) or its directory is not ready.
std::string sibling_ready(int f_sts);
// Starts it with `params` after its name, in the frame of do_exec.
void start_sibling(const std::string& path, int f_sts, const std::vector<std::string>& params);
// Both: starts sibling program f_sts when it is there.
void do_user_cmd(int f_sts, const std::vector<std::string>& params = {});
// Runs sibling program f_sts (exec_argv) with the terminal handed back.
void do_exec(int sts);
// The frame around an external run: the full screen's rows, and the
// editor's screen drawn again afterwards.
void exec_frame(void (*body)(int), int sts);

// Hands the terminal to a program and takes it back afterwards.
struct TerminalHandedBack {
  TerminalHandedBack();
  ~TerminalHandedBack();
  TerminalHandedBack(const TerminalHandedBack&) = delete;
  TerminalHandedBack& operator=(const TerminalHandedBack&) = delete;

 private:
  struct sigaction old_int_ = {}, old_quit_ = {};
};

// Runs a program by its argument vector (never through a shell), with
// NAME=VALUE entries added to its environment, and waits for it; its exit
// status, or -1 when it could not be started.
int run_program(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
// The command interpreter: $SHELL, else /bin/sh.
std::string command_interpreter();

}  // namespace tavo
