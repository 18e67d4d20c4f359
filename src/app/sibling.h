// The frame of the sibling programs (the conversion program, the index
// maker, the header viewer and the set-up program): the settings of the
// editor's definition file, its speech service, braille display link and
// screen, so that each prompt and result reaches the user as the editor's
// do; and, without a terminal, their messages on standard error.
#pragma once

#include <string>
#include <vector>

namespace tavo {

struct SiblingProgram {
  const char* name;       // as it is started: "wum"
  std::string (*help)();  // the manual page (CP932, lines ended by '\n')
  // The program on the arguments after its name; its exit status.
  int (*run)(const std::vector<std::string>& args);
  // Whether the program can work without a terminal for these arguments
  // (its messages then go to standard error and no question is asked).
  bool (*plain_ok)(const std::vector<std::string>& args);
  // Whether the arguments ask for output only, without the terminal.
  bool (*plain_only)(const std::vector<std::string>& args) = nullptr;
};

// What the siblings share while one runs.
struct SiblingState {
  bool on_terminal = false;  // the screen and keyboard are the terminal's
  std::string report;        // printed on standard output at the end (CP932)
};
extern SiblingState sibling;

// main() of a sibling program.
int sibling_main(int argc, char** argv, const SiblingProgram& p);

// The editor's start-up as far as a sibling needs it: every setting back
// to its default, the definition file read, the braille display link and
// the speech service started (on a terminal).
void sibling_start();
// The end: speech handed on, the screen shown as left.
void sibling_end();

// A line of the final report (CP932); it is also what a shell user keeps.
void sibling_report(const std::string& line);

// Options of the form --name VALUE or --name=VALUE among `args`; the
// value, or "" when the option is not given. `args` loses them.
std::string take_option(std::vector<std::string>& args, const char* name);
// A flag (--name) among `args`; true when given. `args` loses it.
bool take_flag(std::vector<std::string>& args, const char* name);

// The lines of cells as the open document: `cols` cells by `rows` lines,
// named `path` (not yet saved). False when the line pool cannot hold them.
bool sibling_document(const std::vector<std::string>& lines, int cols, int rows, const std::string& path);

// One row of a list the user moves through: as shown, as spoken (half-width
// katakana) and as the braille display shows it.
struct ListRow {
  std::string shown, spoken, braille;
};
// Shows the rows under a title, moving with the arrow and page keys, each
// row spoken and put on the braille display; ends with Enter or Esc (the
// key is returned) or any key in `enders`.
int show_list(const std::string& title, const std::vector<ListRow>& rows, const char* enders = "");

}  // namespace tavo
