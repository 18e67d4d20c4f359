#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "help/help_pages.h"
#include "app/convert.h"
#include "app/options.h"
#include "display/brlapi_display.h"
#include "platform/cp932.h"
#include "platform/machine.h"
#include "platform/stdin_keys.h"
#include "platform/terminal_machine.h"

namespace {

// The help on standard output, its prompts on standard error, keys from a
// terminal on standard input (none to wait for without one).
class StandardHelp : public tavo::HelpOutput {
 public:
  void out(const std::string& cp932) override { std::fputs(tavo::utf8_from_cp932(cp932).c_str(), stdout); }
  void err(const std::string& cp932) override {
    std::fflush(stdout);
    std::fputs(tavo::utf8_from_cp932(cp932).c_str(), stderr);
  }
  int poll_key() override { return keys_.poll(); }
  int wait_key() override {
    std::fflush(stdout);
    return keys_.wait();
  }

 private:
  tavo::StdinKeys keys_;
};

void print_help(int count) {
  StandardHelp io;
  tavo::help_out(count, io);
  std::fflush(stdout);
}

// Registered before the terminal is taken, so it runs after the terminal
// has been given back, also on a fatal exit.
void say_pending_message() {
  if (int n = tavo::pending_help()) print_help(n);
  const std::string& msg = tavo::pending_exit_message();
  if (!msg.empty()) std::fputs(tavo::utf8_from_cp932(msg).c_str(), stderr);
}

// Help asked for by an argument of help letters alone ("-h", "-hh", "/?",
// "--help"): it is printed without taking the terminal. The number of
// letters is the number of help options.
int help_asked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") return 1;
    if (a.size() < 2 || (a[0] != '-' && a[0] != '/')) continue;
    if (a.find_first_not_of("hH?", 1) == std::string::npos) return static_cast<int>(a.size()) - 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // A file-size limit makes a write fail (EFBIG), reported like a full
  // disk, instead of ending the program in the middle of a save.
  std::signal(SIGXFSZ, SIG_IGN);
  std::atexit(say_pending_message);
  // A batch conversion takes no terminal.
  if (tavo::convert_asked(argc, argv)) return tavo::convert_main(argc, argv);
  if (int n = help_asked(argc, argv)) {
    print_help(n);
    return 0;
  }
  // A crash must give the braille display back to BRLTTY too.
  tavo::terminal_on_exit(tavo::brlapi_restore);
  tavo::TerminalMachine terminal;
  if (!terminal.open()) return 1;
  tavo::set_machine(&terminal);
  int status = tavo::tavo_main(argc, argv);
  terminal.close();
  tavo::set_machine(nullptr);
  return status;
}
