#include "programs/external.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "app/definition.h"
#include "base/feedback.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "files/disk.h"
#include "docfile/drives.h"
#include "base/file_kind.h"
#include "files/open_save.h"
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

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// Hands the terminal to a program and takes it back afterwards.
struct TerminalHandedBack {
  TerminalHandedBack() {
    voice_buf_flush();
    free_unuse();
    screen_flush();
    machine().suspend();
  }
  ~TerminalHandedBack() {
    machine().resume();
    realloc_pge();
    run.stop_key = 0;  // a Ctrl-C meant for the program is not the editor's stop key
  }
};

std::string prompt_dir_shown(int width_min, int* width) {
  std::string dir = current_dir();
  std::string shown = dir.empty() ? "??" : cp932_from_utf8(dir);
  int len = static_cast<int>(shown.size());
  *width = 64;
  if (len > 9) *width = 73 - len;
  if (*width < width_min) {
    // A deep directory keeps its end, and the field keeps its room.
    *width = width_min;
    shown = ".." + shown_tail(shown, 79 - 6 - width_min - 2);
  }
  return shown;
}

// The commands that change the prompt's own directory or drive; the
// command interpreter runs in a process of its own and could not.
bool prompt_builtin(const std::string& cmd) {
  if (cmd.size() == 2 && cmd[1] == ':' && std::isalpha(static_cast<unsigned char>(cmd[0]))) {
    int d = std::toupper(static_cast<unsigned char>(cmd[0])) - 'A';
    if (disk_sts_check(d, 0)) select_drive(d);  // a letter not in the table is told so
    return true;
  }
  if (cmd != "cd" && cmd.rfind("cd ", 0) != 0) return false;
  std::string dir = trimmed(cmd.substr(2));
  // More than a change of directory (cd sub && make): the interpreter
  // runs the whole line.
  if (dir.find_first_of(";&|<>`") != std::string::npos) return false;
  if (dir.size() >= 2 && (dir[0] == '"' || dir[0] == '\'') && dir.back() == dir[0]) dir = dir.substr(1, dir.size() - 2);
  if (dir.empty()) dir = "~";
  dir = resolve_drive_prefix(expand_home(dir));
  if (!set_current_dir(dir)) {
    TerminalHandedBack back;
    machine().write_suspended("cd: " + dir + ": " + std::strerror(errno) + "\r\nHit Any Key");
    machine().wait_key_suspended();
  }
  return true;
}

}  // namespace

std::string command_interpreter() {
  const char* sh = std::getenv("SHELL");
  return sh && *sh ? sh : "/bin/sh";
}

int run_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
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

void do_user_cmd(int f_sts, const std::vector<std::string>& params) {
  std::string path = sibling_path(f_sts);
  if (path.empty()) return;
  if (!dir_ready(dir_part(path))) return;
  if (::access(path.c_str(), X_OK) != 0) {
    std::string shown = cp932_from_utf8(path);
    voice_r("%s", shown);
    say(MSG_PROGRAM_NOT_FOUND, shown);
    scr.guide_flg = 0;
    if (f_sts == PRG_FEPO) wait_any_key();
    return;
  }
  ext.exec_argv = {path};
  if (f_sts == PRG_GLIX) {
    std::string name(64, ' ');
    if (!set_file_name(name, bn_file)) return;
    // The file and the options after it, each one argument: the name is
    // never read by a shell.
    size_t opts = name.find(' ');
    ext.exec_argv.push_back(name.substr(0, opts));
    while (opts != std::string::npos) {
      size_t next = name.find(' ', opts + 1);
      std::string word = name.substr(opts + 1, next == std::string::npos ? std::string::npos : next - opts - 1);
      if (!word.empty()) ext.exec_argv.push_back(word);
      opts = next;
    }
  } else if (f_sts == PRG_SOKA) {
    ext.exec_argv.insert(ext.exec_argv.end(), params.begin(), params.end());
  }
  do_exec(f_sts);
}

void do_exec(int sts) {
  int save_row = cfg.y_row;
  if (cfg.y_row != 21) {
    gotoxy(1, 20);
    clreol();
  }
  cfg.y_row = 21;
  bool program = sts == PRG_GLIX || sts == PRG_WUM || sts == PRG_FEPO || sts == PRG_SOKA;
  if (program) {
    {
      TerminalHandedBack back;
      ext.hard_ret_flg = 1;
      run_program(ext.exec_argv);
      if (sts == PRG_SOKA) {
        machine().write_suspended("\r\nHit Any Key");
        machine().wait_key_suspended();
      }
      ext.hard_ret_flg = 0;
    }
  } else {
    do_exec_main();
  }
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

void do_exec_main() {
  if (run.start_path.empty() || !dir_ready(run.start_path)) return;
  set_current_dir(run.start_path);
  ext.hard_ret_flg = 1;
  for (;;) {
    std::string cmd;
    bool first_round = true;
    int width = 64;
    for (;;) {
      std::string shown = prompt_dir_shown(30, &width);
      char field[80];
      if (first_round || static_cast<int>(cmd.size()) != width) {
        cmd = trimmed(cmd).substr(0, static_cast<size_t>(width));
        cmd.resize(static_cast<size_t>(width), ' ');
      }
      std::snprintf(field, sizeof field, "%s", cmd.c_str());
      say(MSG_PROMPT_FIELD, trimmed(cmd));
      voice_r("%s", trimmed(cmd));
      clear_sts_line();
      vram_out(1, cfg.y_row + 2, con.color_type[c_gide], format1("TAVO %s>", shown).c_str(), 0);
      int k = Input(field, 0, first_round ? 1 : 0);
      first_round = false;
      cmd = field;
      textattr(ATR_NEUTRAL);
      if (k == 13) break;
      if (k == 27) {
        ext.hard_ret_flg = 0;
        run.start_path = current_dir();
        std::string doc_dir = dir_part(doc.path_native);
        if (!doc_dir.empty() && dir_ready(doc_dir)) set_current_dir(doc_dir);
        clear_sts_line();
        return;
      }
    }
    cursor(1);
    if (cfg.beep_msg) s_beep();
    std::string typed = utf8_from_cp932(trimmed(cmd));
    if (prompt_builtin(typed)) {
      if (cfg.beep_msg) d_beep();  // done, as after a command the interpreter ran
      continue;
    }
    if (typed.empty()) {
      if (cfg.beep_msg) s_beep();
      say(MSG_TYPE_EXIT);
      TerminalHandedBack back;
      machine().write_suspended(utf8_from_cp932("\r\nTAVO に戻るには exit と入力して下さい\r\n"));
      run_program({command_interpreter()});
    } else {
      TerminalHandedBack back;
      machine().write_suspended("\r\n");
      // The typed text is a command: running it is what the prompt is for.
      run_program({command_interpreter(), "-c", typed});
      machine().write_suspended("\r\nHit Any Key");
      machine().wait_key_suspended();
    }
    if (cfg.beep_msg) d_beep();
  }
}

int environment_offer() {
  if (ask(MSG_ASK_SETUP, 2) != 1) return 0;
  if (cfg.beep_msg) s_beep();
  if (!dir_ready(program_dir())) return 0;
  auto stamps = [] {
    std::map<std::string, long long> m;
    for (const auto& p : config_places("TAVO.DEF")) {
      struct stat st;
      if (::stat(p.c_str(), &st) == 0) m[p] = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return m;
  };
  auto before = stamps();
  do_user_cmd(PRG_FEPO);
  auto after = stamps();
  if (after.empty() || after == before) return 0;
  if (cfg.beep_msg) d_beep();
  char drive[3] = {drive_letter_of(current_dir()), ':', 0};
  say(MSG_SETUP_DONE, drive);
  vram_out(1, 23, ATR_NEUTRAL, format1("設定終了。%s>TAVO とすると再起動します。", drive).c_str(), 1);
  voice_buf_flush();
  return 1;
}

void glix() {
  say(MSG_MAKING_INDEX);
  if (cfg.beep_msg) s_beep();
  do_user_cmd(PRG_GLIX);
  if (cfg.beep_msg) d_beep();
  say(MSG_BACK_TO_EDITING);
}

void ktob() {
  say(MSG_WUM);
  if (cfg.beep_msg) s_beep();
  do_user_cmd(PRG_WUM);
  if (cfg.beep_msg) d_beep();
  say(MSG_BACK_TO_EDITING);
}

void do_exec_cmd() { do_exec(0); }

}  // namespace tavo
