#include "programs/external.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "base/feedback.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "display/pin.h"
#include "docfile/drives.h"
#include "base/file_kind.h"
#include "docfile/paths.h"
#include "screen/fields.h"
#include "input/keys.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "platform/machine.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/phrases.h"
#include "store/line_store.h"
#include "store/pool.h"

namespace tavo {

External ext;

namespace {

const char* sibling_name(int f_sts) {
  switch (f_sts) {
    case PRG_GLIX: return "GLIX";
    case PRG_WUM: return "WUM";
    case PRG_FEPO: return "FEPO";
    case PRG_SOKA: return "SOKA";
    default: return nullptr;
  }
}

}  // namespace

TerminalHandedBack::TerminalHandedBack() {
  voice_buf_flush();
  free_unuse();
  screen_flush();
  pin_suspend();
  machine().suspend();
  // Ctrl-C and Ctrl-\ typed to the program reach the editor too: like a
  // shell, it lets them pass while the program has the terminal.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_int_);
  sigaction(SIGQUIT, &ignore, &old_quit_);
}

TerminalHandedBack::~TerminalHandedBack() {
  sigaction(SIGINT, &old_int_, nullptr);
  sigaction(SIGQUIT, &old_quit_, nullptr);
  machine().resume();
  pin_resume();
  realloc_pge();
  run.stop_key = 0;  // a Ctrl-C meant for the program is not the editor's stop key
}

namespace {

}  // namespace

std::string command_interpreter() {
  const char* sh = std::getenv("SHELL");
  return sh && *sh ? sh : "/bin/sh";
}

int run_program(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  if (argv.empty()) return -1;
  // The environment is made before the fork: the child only executes.
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool replaced = false;
    for (const std::string& add : env)
      if (add.compare(0, add.find('=') + 1, v, 0, add.find('=') + 1) == 0) replaced = true;
    if (!replaced) vars.push_back(v);
  }
  vars.insert(vars.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& v : vars) envp.push_back(const_cast<char*>(v.c_str()));
  envp.push_back(nullptr);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // What the editor ignores while the program runs is the program's own.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGQUIT, SIG_DFL);
    ::execvpe(args[0], args.data(), envp.data());
    std::_Exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::string sibling_path(int f_sts) {
  const char* name = sibling_name(f_sts);
  if (!name) return {};
  std::string dir = program_dir();
  std::string low = dir + ascii_lower(name);
  if (::access(low.c_str(), X_OK) != 0 && ::access((dir + name).c_str(), X_OK) == 0) return dir + name;
  return low;
}

std::string sibling_ready(int f_sts) {
  std::string path = sibling_path(f_sts);
  if (path.empty()) return {};
  if (!dir_ready(dir_part(path))) return {};
  if (::access(path.c_str(), X_OK) != 0) {
    std::string shown = cp932_from_utf8(path);
    voice_r("%s", shown);
    say(MSG_PROGRAM_NOT_FOUND, shown);
    feedback().hold();
    if (f_sts == PRG_FEPO) feedback().wait_key();
    return {};
  }
  return path;
}

void start_sibling(const std::string& path, int f_sts, const std::vector<std::string>& params) {
  ext.exec_argv = {path};
  ext.exec_argv.insert(ext.exec_argv.end(), params.begin(), params.end());
  do_exec(f_sts);
}

void do_user_cmd(int f_sts, const std::vector<std::string>& params) {
  std::string path = sibling_ready(f_sts);
  if (!path.empty()) start_sibling(path, f_sts, params);
}

void exec_frame(void (*body)(int), int sts) {
  int save_row = cfg.y_row;
  if (cfg.y_row != 21) {
    gotoxy(1, 20);
    clreol();
  }
  cfg.y_row = 21;
  body(sts);
  cfg.y_row = save_row;
  if (sts != PRG_FEPO) textmode(cfg.y_row == 21 ? 3 : 1);
  back_color_set(cfg.back_color_flg);
  cursor(0);
  if (!run.first && doc.max_edit && doc.root) {
    drow_full_scrn();
    set_scrn_top();
    disp_guide();
  }
}

namespace {

void run_sibling(int sts) {
  TerminalHandedBack back;
  ext.hard_ret_flg = 1;
  run_program(ext.exec_argv, ext.exec_env);
  if (sts == PRG_SOKA) {
    machine().write_suspended("\r\nHit Any Key");
    machine().wait_key_suspended();
  }
  ext.hard_ret_flg = 0;
}

}  // namespace

void do_exec(int sts) { exec_frame(run_sibling, sts); }

}  // namespace tavo
