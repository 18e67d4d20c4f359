#include "app/sibling.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "app/definition.h"
#include "base/feedback.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "display/pin.h"
#include "docfile/drives.h"
#include "docfile/paths.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "platform/headless_machine.h"
#include "platform/machine.h"
#include "platform/terminal_machine.h"
#include "screen/fields.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/speechd_service.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "store/pool.h"

namespace tavo {

SiblingState sibling;

namespace {

// Without a terminal: each message in its screen form (else its braille
// form) on standard error; questions are not asked, so they are declined.
class PlainFeedback : public Feedback {
 public:
  void say(MsgId id, MsgArg arg, MsgArg shown) override {
    const Message& m = message(id);
    const char* text = m.screen ? m.screen : m.braille;
    if (!text) return;
    std::string line = format1(text, m.screen ? shown : arg) + "\n";
    std::fputs(utf8_from_cp932(line).c_str(), stderr);
  }
  int ask(MsgId id, int, MsgArg arg) override {
    say(id, arg, arg);
    return -1;
  }
  void wait_key() override {}
  int read_key() override { return ESC; }
  void hold() override {}
  void drop_input() override {}
};

PlainFeedback plain_feedback;

bool help_asked(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h" || a == "-?" || a == "/?") return true;
  return false;
}

// Whether there is a controlling terminal to take (not in a pipeline run
// by a service, say).
bool has_terminal() {
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void print_report() {
  if (!sibling.report.empty()) std::fputs(utf8_from_cp932(sibling.report).c_str(), stdout);
}

}  // namespace

void sibling_report(const std::string& line) { sibling.report += line + "\n"; }

std::string take_option(std::vector<std::string>& args, const char* name) {
  const std::string opt = std::string("--") + name;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == opt && i + 1 < args.size()) {
      std::string v = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      return v;
    }
    if (args[i].rfind(opt + "=", 0) == 0) {
      std::string v = args[i].substr(opt.size() + 1);
      args.erase(args.begin() + static_cast<long>(i));
      return v;
    }
  }
  return {};
}

bool take_flag(std::vector<std::string>& args, const char* name) {
  const std::string opt = std::string("--") + name;
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == opt) {
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  return false;
}

void sibling_start() {
  world_init();
  run.start_path = current_dir();
  const char* drives = std::getenv("TAVO_DRIVES");
  drive_table_set(drives ? drives : "");
  read_def_file();
  if (!sibling.on_terminal) {
    set_feedback(&plain_feedback);
    return;
  }
  braille_link_start();
  voice_service_init();
}

void sibling_end() {
  voice_buf_flush();
  cursor(1);
  screen_flush();
}

int sibling_main(int argc, char** argv, const SiblingProgram& p) {
  std::setlocale(LC_ALL, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  if (help_asked(args)) {
    std::fputs(utf8_from_cp932(p.help()).c_str(), stdout);
    return 0;
  }
  const bool batch = take_flag(args, "batch") || (p.plain_only && p.plain_only(args));
  sibling = SiblingState{};
  TerminalMachine terminal;
  HeadlessMachine plain;
  if (!batch && has_terminal() && terminal.open()) {
    sibling.on_terminal = true;
    set_machine(&terminal);
  } else {
    if (!p.plain_ok(args)) {
      std::fprintf(stderr, "%s: needs a terminal for these arguments (see %s --help)\n", p.name, p.name);
      return 2;
    }
    // Nothing can be typed here: a wait for a key ends the program.
    plain.idle_hook = [name = p.name] {
      std::fprintf(stderr, "%s: no terminal to answer on\n", name);
      std::exit(2);
    };
    set_machine(&plain);
  }
  sibling_start();
  int status = p.run(args);
  sibling_end();
  if (sibling.on_terminal) terminal.close();
  set_machine(nullptr);
  print_report();
  return status;
}

bool sibling_document(const std::vector<std::string>& lines, int cols, int rows, const std::string& path) {
  if (doc.root) clear_buff(doc, doc.root);
  doc = Document{};
  doc.page_col = cols;
  doc.page_row = rows;
  calc_max_pge(cols);
  // Too long for the editor's line pool: the caller says so, once.
  if (static_cast<int>(lines.size()) + 1 > pool.max_line) return false;
  LINE_* prev = nullptr;
  // The document ends with an empty line, as the editor keeps it.
  for (size_t i = 0; i <= lines.size(); ++i) {
    LINE_* p = alloc_line(doc, prev);
    if (!p) {
      if (doc.root) clear_buff(doc, doc.root);
      doc = Document{};
      return false;
    }
    if (!prev) doc.root = doc.end_pt = p;
    if (i < lines.size() && !lines[i].empty()) {
      const std::string& cells = lines[i];
      size_t n = std::min(cells.size(), static_cast<size_t>(cols));
      std::memcpy(p->m_buf, cells.data(), n);
      p->m_buf[n] = 0;
    }
    p->p_gyo = static_cast<int>(i) % rows == 0;
    prev = p;
  }
  doc.ep = doc.scrn_top = doc.root;
  doc.max_edit = 1;
  doc.new_file = file_exists(path) ? 0 : 1;
  doc.update = 1;
  set_document_path(path);
  return true;
}

int show_list(const std::string& title, const std::vector<ListRow>& rows, const char* enders) {
  const int top = 3, height = cfg.y_row - 2;
  int cur = 0, first = 0;
  auto draw = [&] {
    clrscr();
    std::string bar(80, '=');
    vram_out(1, 2, con.color_type[c_gide], bar.c_str(), 0);
    vram_out(3, 2, con.color_type[c_gide], (" " + title + " ").c_str(), 0);
    for (int r = 0; r < height && first + r < static_cast<int>(rows.size()); ++r) {
      std::string shown = rows[static_cast<size_t>(first + r)].shown;
      shown.resize(static_cast<size_t>(cp932_fit(shown.c_str(), 78)));
      vram_out(2, top + r, first + r == cur ? 197 : con.color_type[c_gide], shown.c_str(), 0);
    }
  };
  if (rows.empty()) return ESC;
  draw();
  for (;;) {
    const ListRow& row = rows[static_cast<size_t>(cur)];
    voice("%s", row.spoken);
    pin_disp_jis("%s", row.braille);
    gotoxy(2, top + cur - first);
    int k = input1();
    voice_cmd_set(VC_CAN1);
    if (k >= 'a' && k <= 'z') k -= 32;
    const int n = static_cast<int>(rows.size());
    if (k == DOWN || k == RIGHT || k == BN_SR) {
      if (cur + 1 < n) ++cur; else s_beep();
    } else if (k == UP || k == LEFT || k == BN_SL) {
      if (cur > 0) --cur; else s_beep();
    } else if (k == RLDN) {
      cur = std::min(n - 1, cur + height);
    } else if (k == RLUP) {
      cur = std::max(0, cur - height);
    } else if (k == 13 || k == ESC || (k > 0 && k < 256 && std::strchr(enders, k))) {
      return k;
    }
    if (cur < first || cur >= first + height) first = std::max(0, cur - height / 2);
    draw();
  }
}

}  // namespace tavo
