#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "core/app.h"
#include "screen/platform/cp932.h"
#include "screen/platform/machine.h"
#include "screen/platform/terminal_machine.h"

namespace {

// Registered before the terminal is taken, so it runs after the terminal
// has been given back, also on a fatal exit.
void say_pending_message() {
  const std::string& help = tavo::pending_help_text();
  if (!help.empty()) std::fputs(tavo::utf8_from_cp932(help).c_str(), stdout);
  const std::string& msg = tavo::pending_exit_message();
  if (!msg.empty()) std::fputs(tavo::utf8_from_cp932(msg).c_str(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::atexit(say_pending_message);
  tavo::TerminalMachine terminal;
  if (!terminal.open()) return 1;
  tavo::set_machine(&terminal);
  int status = tavo::tavo_main(argc, argv);
  terminal.close();
  tavo::set_machine(nullptr);
  return status;
}
