// The help: seven pages of text on the command line, the keys, the braille
// symbols of the full keyboard, the mode settings and the speech and braille
// display keys. The key pages are made from the binding table, the symbol
// page from the kana input's rules, so that they name the keys as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavo {

constexpr int HELP_PAGES = 7;
constexpr int HELP_ROWS = 22;   // rows of a page on the screen, above its footer
constexpr int HELP_WIDTH = 79;  // columns of a line at most

// The help's state between calls.
struct HelpState {
  int help_pge = 0;       // the page shown last (the first help shows page 1)
  int help_mode_flg = 0;  // the speech device menu runs from the help
};
extern HelpState help_state;

// One option of the command line as page 0 shows it.
struct HelpOption {
  const char* letters;  // the option characters (CP932), as typed after - or /
  const char* meaning;
  std::string (*initial)();  // the setting at start, or null
};
extern const HelpOption help_options[];
extern const int help_option_count;

// One braille symbol of page 3: its name and the keys that type it.
struct HelpSymbol {
  const char* name;
  const char* keys;
};
extern const HelpSymbol help_symbols[];
extern const int help_symbol_count;

// The name of a key code as the pages write it: "F6", "\F6" with Shift,
// "^↑" with Ctrl, "^QF" after a prefix key; empty when no key gives it.
std::string key_name(uint16_t code);
// The names of the keys bound to command `cmd`, in the order of the table.
std::string command_keys(int cmd);
// The cells the kana input enters for the keys `keys` (0-terminated), or
// empty when no rule takes them.
std::string symbol_cells(const char* keys);

// The commands whose keys page `no` names (page 1 names the function keys'
// commands besides).
std::vector<int> help_page_commands(int no);
// The lines of page `no` (0-6), CP932, at most HELP_WIDTH columns each.
std::vector<std::string> help_page(int no);
// Draws page `no` from row 2: its lines, blank rows to the footer, the
// footer (with the cursor keys named while speech is on).
void help(int no);

// Where the command-line help goes.
class HelpOutput {
 public:
  virtual ~HelpOutput() = default;
  virtual void out(const std::string& cp932) = 0;  // standard output
  virtual void err(const std::string& cp932) = 0;  // standard error
  // A key typed meanwhile, -1 for none; the next key (waits), -1 for none
  // to be had.
  virtual int poll_key() = 0;
  virtual int wait_key() = 0;
};
// Writes all pages: `sts` 1 pauses after each page but the last with
// "more>" on standard error, 2 and more writes them straight through. ESC
// or Ctrl-L stops; SPACE or Ctrl-S holds the output until a key.
void help_out(int sts, HelpOutput& io);

}  // namespace tavo
