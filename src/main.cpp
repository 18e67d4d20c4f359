#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "app/convert.h"
#include "app/options.h"
#include "platform/cp932.h"
#include "platform/machine.h"
#include "platform/terminal_machine.h"

namespace {

// Registered before the terminal is taken, so it runs after the terminal
// has been given back, also on a fatal exit.
void say_pending_message() {
  const std::string& help = tavo::pending_help_text();
  if (!help.empty()) std::fputs(tavo::utf8_from_cp932(help).c_str(), stdout);
  const std::string& msg = tavo::pending_exit_message();
  if (!msg.empty()) std::fputs(tavo::utf8_from_cp932(msg).c_str(), stderr);
}

// Help asked for on the command line ("-?", "/?", "-h", "/H", "--help"):
// it is printed without taking the terminal.
bool help_asked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-?" || a == "/?" || a == "-h" || a == "-H" || a == "/h" || a == "/H") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::atexit(say_pending_message);
  // A batch conversion takes no terminal.
  if (tavo::convert_asked(argc, argv)) return tavo::convert_main(argc, argv);
  if (help_asked(argc, argv)) {
    std::fputs(tavo::utf8_from_cp932(tavo::cmdline_help()).c_str(), stdout);
    return 0;
  }
  tavo::TerminalMachine terminal;
  if (!terminal.open()) return 1;
  tavo::set_machine(&terminal);
  int status = tavo::tavo_main(argc, argv);
  terminal.close();
  tavo::set_machine(nullptr);
  return status;
}
