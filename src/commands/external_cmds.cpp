// The command prompt of the ESC menu and the commands that start the index
// maker and the conversion program.
#include "commands/external_cmds.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

#include "base/feedback.h"
#include "base/fmt.h"
#include "base/file_kind.h"
#include "base/settings.h"
#include "docfile/drives.h"
#include "docfile/paths.h"
#include "files/disk.h"
#include "files/open_save.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "platform/machine.h"
#include "programs/external.h"
#include "screen/fields.h"
#include "screen/prompts.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

namespace {

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

constexpr size_t kCommandMax = 255;  // bytes a command may have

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
      // The command may be longer than its place: the field scrolls.
      char field[kCommandMax + 1];
      if (first_round || cmd.size() != kCommandMax) {
        cmd = trimmed(cmd).substr(0, kCommandMax);
        cmd.resize(kCommandMax, ' ');
      }
      std::memcpy(field, cmd.c_str(), kCommandMax + 1);
      say(MSG_PROMPT_FIELD, trimmed(cmd));
      voice_r("%s", trimmed(cmd));
      clear_sts_line();
      vram_out(1, cfg.y_row + 2, con.color_type[c_gide], format1("TAVO %s>", shown).c_str(), 0);
      int k = Input(field, 0, first_round ? 1 : 0, width);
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

namespace {

void prompt_body(int) { do_exec_main(); }

// The file and the options after it, each one argument: the name is never
// read by a shell. False when the name prompt was cancelled.
bool index_maker_arguments(std::vector<std::string>& args) {
  std::string name(64, ' ');
  if (!set_file_name(name, bn_file)) return false;
  size_t opts = name.find(' ');
  args.push_back(name.substr(0, opts));
  while (opts != std::string::npos) {
    size_t next = name.find(' ', opts + 1);
    std::string word = name.substr(opts + 1, next == std::string::npos ? std::string::npos : next - opts - 1);
    if (!word.empty()) args.push_back(word);
    opts = next;
  }
  return true;
}

}  // namespace

void do_exec_cmd() { exec_frame(prompt_body, 0); }

void glix() {
  say(MSG_MAKING_INDEX);
  if (cfg.beep_msg) s_beep();
  std::string path = sibling_ready(PRG_GLIX);
  std::vector<std::string> args;
  if (!path.empty() && index_maker_arguments(args)) start_sibling(path, PRG_GLIX, args);
  if (cfg.beep_msg) d_beep();
  say(MSG_BACK_TO_EDITING);
}

void ktob() {
  say(MSG_WUM);
  if (cfg.beep_msg) s_beep();
  std::string made;
  std::string path = sibling_ready(PRG_WUM);
  if (!path.empty()) {
    // The conversion program names the document it made in this file.
    std::string result = with_slash(std::getenv("TMPDIR") && *std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                         "tavo-result.XXXXXX";
    int fd = ::mkstemp(result.data());
    if (fd >= 0) {
      ::close(fd);
      ext.exec_env = {"TAVO_RESULT=" + result};
    }
    start_sibling(path, PRG_WUM, {});
    ext.exec_env.clear();
    if (fd >= 0) {
      std::ifstream in(result, std::ios::binary);
      std::getline(in, made, '\0');
      ::unlink(result.c_str());
    }
  }
  if (cfg.beep_msg) d_beep();
  say(MSG_BACK_TO_EDITING);
  if (!made.empty() && file_exists(made)) load_document(made);
}

}  // namespace tavo
