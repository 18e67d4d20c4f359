// Start-up, the main loop entry and shutdown.
#pragma once

#include <string>
#include <vector>

namespace tavo {

// Start-up's own state.
struct AppState {
  std::string cmd_line_file;            // the document the profile names ("" none)
  std::string exit_message;             // said on the terminal once it is given back
  int help_count = 0;                   // help options given: the help is printed at the end
  int section = -1;                     // the section of the definition file being read
};
extern AppState app;

int tavo_main(int argc, char** argv);
int init(int argc, char** argv);
// The serial port of the braille display link, as the settings have it.
void braille_link_start();
// Offered when no document was chosen at start-up; 1 when the set-up
// changed the definition file (the program then ends to be restarted).
int environment_offer();
void syuuryou();
[[noreturn]] void ERREXT(const char* msg);
void print_version();
void set_hard_vect();
void reset_hard_vect();
void pram_init();
// The settings back to their defaults.
void pram_init_sub();

// What the program has to say on the terminal once it is restored (a fatal
// error, a document that could not be opened).
const std::string& pending_exit_message();
// The help options given, for the help on standard output at the end
// (0: none).
int pending_help();

// The whole program state back to what start-up gives (tests use it too).
int world_init();

}  // namespace tavo
