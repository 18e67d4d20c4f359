#include "support/editor_harness.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "braille/cell_code.h"
#include "commands/edit_loop.h"
#include "input/keys.h"
#include "input/romaji.h"
#include "screen/render.h"
#include "app/app.h"
#include "platform/cp932.h"
#include "platform/console.h"
#include "store/line_store.h"
#include "store/pool.h"

namespace tavo::test {

namespace {

struct StopProgram {};

void remove_tree(const std::string& path) {
  DIR* d = ::opendir(path.c_str());
  if (d) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      std::string p = path + "/" + n;
      struct stat st;
      if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        ::chmod(p.c_str(), 0700);
        remove_tree(p);
      } else {
        ::unlink(p.c_str());
      }
    }
    ::closedir(d);
  }
  ::rmdir(path.c_str());
}

constexpr char kPerkins[6] = {'f', 'd', 's', 'j', 'k', 'l'};

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tavo-test-XXXXXX";
  char* p = ::mkdtemp(tmpl.data());
  path_ = p ? p : "";
}

TempDir::~TempDir() {
  if (!path_.empty()) {
    ::chmod(path_.c_str(), 0700);
    remove_tree(path_);
  }
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream f(file(name), std::ios::binary);
  f << bytes;
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream f(file(name), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool TempDir::exists(const std::string& name) const { return ::access(file(name).c_str(), F_OK) == 0; }

std::vector<std::string> TempDir::list() const { return entries(path_); }

std::vector<std::string> TempDir::entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// Recovery copies written by any test go to a directory of the run's own,
// never to the user's state directory.
struct PrivateStateHome {
  TempDir dir;
  PrivateStateHome() { ::setenv("XDG_STATE_HOME", dir.path().c_str(), 1); }
};
PrivateStateHome private_state_home;

}  // namespace

std::string tvo_file(const std::vector<std::string>& lines, int cols, int rows) {
  std::string h(512, ' ');
  int pages = static_cast<int>(lines.size()) / rows + 1;
  char tail[16];
  std::snprintf(tail, sizeof tail, "%04d%02d%02d", pages, cols, rows);
  h.replace(504, 8, tail);
  h += "\r\n";
  for (const auto& l : lines) h += l + "\r\n";
  h += '\x1A';
  return h;
}

Editor::Editor(bool releases) {
  m.set_reports_releases(releases);
  m.idle_hook = [this] { idle(); };
}

Editor::~Editor() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> l(mu_);
      stop_ = true;
      running_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  set_machine(nullptr);
}

void Editor::idle() {
  std::unique_lock<std::mutex> l(mu_);
  running_ = false;
  cv_.notify_all();
  cv_.wait(l, [&] { return running_ || stop_; });
  if (stop_) throw StopProgram{};
}

void Editor::start(const std::vector<std::string>& args) {
  running_ = true;
  thread_ = std::thread([this, args] {
    set_machine(&m);
    std::vector<std::string> store = {"tavo"};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : store) argv.push_back(s.data());
    argv.push_back(nullptr);
    int status = 0;
    try {
      status = tavo_main(static_cast<int>(store.size()), argv.data());
    } catch (const StopProgram&) {
    }
    std::lock_guard<std::mutex> l(mu_);
    status_ = status;
    finished_ = true;
    running_ = false;
    cv_.notify_all();
  });
  std::unique_lock<std::mutex> l(mu_);
  cv_.wait(l, [&] { return !running_ || finished_; });
}

void Editor::settle() {
  std::unique_lock<std::mutex> l(mu_);
  if (finished_) return;
  running_ = true;
  cv_.notify_all();
  cv_.wait(l, [&] { return !running_ || finished_; });
}

void Editor::push(KeyEvent ev) {
  if (at_us_ < m.script_end_us()) at_us_ = m.script_end_us();
  if (at_us_ < m.now_us()) at_us_ = m.now_us();
  ev.t_us = at_us_;
  m.push(ev);
}

void Editor::wait_ms(int ms) {
  if (at_us_ < m.script_end_us()) at_us_ = m.script_end_us();
  at_us_ += static_cast<uint64_t>(ms) * 1000;
}

void Editor::chord(const std::string& keys) {
  for (char c : keys) {
    KeyEvent ev{Key::Char, KeyKind::Press, 0, static_cast<uint32_t>(c), static_cast<uint32_t>(c), 0};
    push(ev);
    at_us_ += 8000;
  }
  at_us_ += 40000;
  if (m.reports_releases()) {
    for (char c : keys) {
      KeyEvent ev{Key::Char, KeyKind::Release, 0, static_cast<uint32_t>(c), 0, 0};
      push(ev);
      at_us_ += 5000;
    }
  } else {
    at_us_ += 300000;  // beyond any chord window
  }
  at_us_ += 20000;
}

void Editor::cells(const std::string& cells) {
  for (char c : cells) {
    if (c == ' ') {
      ch(' ');
      continue;
    }
    uint8_t dots = cell_dots(static_cast<uint8_t>(c));
    std::string keys;
    for (int i = 0; i < 6; ++i)
      if (dots & (1 << i)) keys += kPerkins[i];
    chord(keys);
  }
}

void Editor::key(Key k, uint8_t mods) {
  KeyEvent ev{k, KeyKind::Press, mods, 0, 0, 0};
  if (k == Key::Enter) ev.text = '\r';
  push(ev);
  at_us_ += 20000;
  ev.kind = KeyKind::Release;
  push(ev);
  at_us_ += 20000;
}

void Editor::ch(char c, uint8_t mods) {
  uint32_t base = static_cast<uint32_t>(std::tolower(static_cast<unsigned char>(c)));
  if (std::isupper(static_cast<unsigned char>(c))) mods |= MOD_SHIFT;
  uint32_t text = (mods & MOD_CTRL) ? 0 : static_cast<uint32_t>(static_cast<unsigned char>(c));
  KeyEvent ev{Key::Char, KeyKind::Press, mods, base, text, 0};
  push(ev);
  at_us_ += 20000;
  ev.kind = KeyKind::Release;
  ev.text = 0;
  push(ev);
  at_us_ += 20000;
}

void Editor::text(const std::string& s) {
  for (char c : s) ch(c);
}

void Editor::commit(const std::string& utf8) {
  std::string_view rest = utf8;
  uint32_t cp;
  for (int n; (n = utf8_decode(rest, &cp)) > 0; rest.remove_prefix(static_cast<size_t>(n)))
    push(KeyEvent{Key::Char, KeyKind::Press, 0, cp, cp, 0});
  at_us_ += 20000;
}

void set_document(const std::vector<std::string>& text, int cols, int rows) {
  clear_buff(tavo::doc, tavo::doc.root);
  tavo::doc.page_col = cols;
  tavo::doc.page_row = rows;
  calc_max_pge(tavo::doc.page_col);
  tavo::doc.m_line = 0;
  tavo::doc.root = tavo::doc.end_pt = nullptr;
  LINE_* prev = nullptr;
  int n = 1;
  for (const auto& t : text) {
    LINE_* l = alloc_line(tavo::doc, prev);
    std::string cells = t.empty() ? " " : t;
    std::memcpy(l->m_buf, cells.data(), cells.size());
    l->m_buf[cells.size()] = 0;
    l->p_gyo = get_page_gyou(tavo::doc, n++);
    if (!prev) tavo::doc.root = l;
    prev = l;
    tavo::doc.end_pt = l;
  }
  LINE_* last = alloc_line(tavo::doc, prev);
  if (!tavo::doc.root) tavo::doc.root = last;
  tavo::doc.end_pt = last;
  last->p_gyo = get_page_gyou(tavo::doc, n);
  tavo::doc.ep = tavo::doc.scrn_top = tavo::doc.root;
  tavo::doc.now_line = 1;
  tavo::doc.dx = tavo::doc.dy = 1;
  tavo::doc.max_edit = 1;
  tavo::doc.update = 0;
}

std::string document_line(int n) {
  LINE_* p = tavo::doc.root;
  for (int i = 1; p && i < n; ++i) p = p->nxt_p;
  return p ? std::string(reinterpret_cast<const char*>(p->m_buf)) : "<none>";
}

void take_typed_keys() {
  while (kbd_hit() || roma_has_pending(input.roma)) {
    cur_set();
    unsigned ch = 0;
    int cmd_key = 0;
    int sts = get_key(&ch, &cmd_key);
    dispatch_key(KEY_BUF{sts, cmd_key, ch});
  }
}

std::vector<std::string> document_lines() {
  std::vector<std::string> out;
  for (LINE_* p = tavo::doc.root; p; p = p->nxt_p) out.emplace_back(reinterpret_cast<const char*>(p->m_buf));
  return out;
}

std::string vram_row(int y) {
  std::string out;
  for (int x = 0; x < SCREEN_W; ++x) out += static_cast<char>(con.vram.cell[y - 1][x].ch);
  return out;
}

std::string vram_text(int y) {
  std::string out = vram_row(y);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Editor::row(int y) const { return vram_text(y); }

std::string Editor::row_utf8(int y) const {
  const ScreenCell* r = con.vram.cell[y - 1];
  std::string out;
  for (int x = 0; x < SCREEN_W; ++x) {
    uint8_t c = r[x].ch;
    if (c == 0xF0 && x + 1 < SCREEN_W && r[x + 1].ch >= 0x40 && r[x + 1].ch < 0x80) {
      utf8_append(out, cell_unicode(static_cast<uint8_t>(0x20 + r[x + 1].ch - 0x40)));
      ++x;
    } else if (cp932_is_lead(c) && x + 1 < SCREEN_W) {
      out += utf8_from_cp932(std::string{static_cast<char>(c), static_cast<char>(r[x + 1].ch)});
      ++x;
    } else {
      out += utf8_from_cp932(std::string(1, static_cast<char>(c)));
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Editor::screen() const {
  std::string s;
  for (int y = 1; y <= SCREEN_H; ++y) s += row_utf8(y) + "\n";
  return s;
}

std::string Editor::line(int n) const { return document_line(n); }

std::vector<std::string> Editor::lines() const { return document_lines(); }

int Editor::bells() const {
  int n = 0;
  for (size_t i = bells_seen_; i < m.bells.size(); ++i) n += m.bells[i];
  return n;
}

std::vector<int> Editor::take_bells() {
  std::vector<int> b(m.bells.begin() + static_cast<long>(bells_seen_), m.bells.end());
  bells_seen_ = m.bells.size();
  return b;
}

}  // namespace tavo::test
