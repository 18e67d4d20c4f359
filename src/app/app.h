// Start-up, the main loop entry and shutdown.
#pragma once

#include <string>
#include <vector>

namespace tavo {

// Run-time state owned by start-up.
extern int menu_mode;
extern int profile;
extern int prof_use;
extern int prof_dx, prof_dy, prof_line;
extern int jump_line;
extern int spc_cnt_bak;
extern int hard_ret_flg;
extern int svs;
extern std::string row_col_answer;  // default answer of the geometry question

int tavo_main(int argc, char** argv);
int init(int argc, char** argv);
void syuuryou();
[[noreturn]] void ERREXT(const char* msg);
int ask_end_of_edit();
void print_version();
int ask_row_col();
int new_file_masuketa(const char* av);
void set_hard_vect();
void reset_hard_vect();
void pram_init();
// The settings back to their defaults.
void pram_init_sub();

// What the program has to say on the terminal once it is restored (a fatal
// error, a document that could not be opened).
const std::string& pending_exit_message();
// The command-line help the help options asked for, for standard output.
const std::string& pending_help_text();

// The whole program state back to what start-up gives (tests use it too).
int world_init();

}  // namespace tavo
