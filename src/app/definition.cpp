#include "app/definition.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "app/options.h"
#include "app/profile.h"
#include "base/feedback.h"
#include "base/settings.h"
#include "display/pin.h"
#include "docfile/paths.h"
#include "docfile/tvo_format.h"
#include "input/keys.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/render.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {


namespace {

constexpr int kLineMax = 1023;
constexpr size_t kProfileLineMax = 16384;
// Far beyond any definition, phrase or profile file the program writes.
constexpr long long kConfigMax = 1 << 20;

void config_report(MsgId id, const std::string& shown) {
  say(id, shown);
  feedback().wait_key();
}
constexpr uint8_t kFirstKey = 0xB0;  // ｰ, then ｱ ｲ ... ﾟ
constexpr int kLinuxSection = 'L';

// The number the digits at `p` write, held at a million: a long run of
// digits does not wrap round to a small or negative one.
int leading_number(const char* p) {
  long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) v = std::min(v * 10 + (*p - '0'), 1000000L);
  return static_cast<int>(v);
}

const char* skip_blanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// The value after the leading number of a section line: the character
// after the first is passed over, then spaces and tabs.
const char* value_part(const char* buf) { return buf[1] ? skip_blanks(buf + 2) : buf + 1; }

struct PrintOption {
  int* setting;
  int min, max, offset;
};

bool dir_writable(const std::string& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

void make_dirs(const std::string& dir) {
  for (size_t i = 1; i <= dir.size(); ++i)
    if (i == dir.size() || dir[i] == '/') ::mkdir(dir.substr(0, i).c_str(), 0755);
}

// Where the phrases go when none were read.
std::string default_tango_path() { return new_config_file("TAVO.TDF"); }

void phrase_save_failed(const std::string& path) {
  std::string shown = cp932_from_utf8(path);
  say(MSG_CANNOT_SAVE_PHRASES, shown);
  scr.guide_flg = 0;
  wait_any_key();
}

// Writes the 48 phrases to `path` through a temporary file beside it.
bool write_phrases(const std::string& path) {
  std::string tmp = path + ".$T$";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  bool ok = true;
  for (int i = 0; i < TANGO_COUNT && ok; ++i)
    ok = std::fprintf(f, "%c %s\r\n", static_cast<char>(kFirstKey + i), reinterpret_cast<char*>(phrases.tango_buf[i].buf)) > 0;
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace

std::string user_config_dir() {
  const char* x = std::getenv("XDG_CONFIG_HOME");
  if (x && x[0] == '/') return with_slash(x) + "tavo";
  const char* h = std::getenv("HOME");
  return with_slash(h && *h ? h : "/") + ".config/tavo";
}

std::string found_config_file(const std::string& name) {
  for (const auto& p : config_places(name))
    if (file_exists(p) && !is_directory(p)) return p;
  return {};
}

std::string new_config_file(const std::string& name) {
  std::string dir = program_dir();
  if (dir_writable(dir)) return dir + name;
  return with_slash(user_config_dir()) + name;
}

std::vector<std::string> config_places(const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& dir : {with_slash(current_dir()), program_dir(), with_slash(user_config_dir())}) {
    for (const std::string& n : {name, ascii_lower(name)}) {
      std::string p = dir + n;
      if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
  }
  return out;
}

void definition_reset() {
  phrases = PhraseStore{};
  app.section = -1;
}

void color_set(const char* buf) {
  if (!std::isdigit(static_cast<unsigned char>(buf[0]))) return;
  int role = leading_number(buf);
  if (role > 9) return;
  const char* p = value_part(buf);
  if (!std::isdigit(static_cast<unsigned char>(p[0]))) return;
  // "ac" is read as the two decimal digits color_setting takes (a the
  // reverse/blink digit, c the colour), as the built-in codes are; a single
  // digit is the colour alone.
  int code = p[0] - '0';
  if (std::isdigit(static_cast<unsigned char>(p[1]))) code = code * 10 + (p[1] - '0');
  color_setting(role, code);
}

void tab_pos_set(const char* buf) {
  std::string s = buf;
  size_t i = 0;
  while (i < s.size()) {
    size_t j = s.find_first_of(" ,\t", i);
    if (j == std::string::npos) j = s.size();
    int v = std::atoi(s.substr(i, j - i).c_str());
    if (v > 0 && v < 66) cfg.tab_tbl[v - 1] = 1;
    i = j + 1;
  }
}

void print_opt_set(const char* buf) {
  static const PrintOption kOptions[6] = {
      {&cfg.print_src, 0, 2, 0},     {&cfg.print_p12, 0, 1, 12}, {&cfg.print_dpr, 0, 6, 5},
      {&cfg.print_margin, 0, 99, 0}, {&cfg.print_bot, 0, 3, 14}, {&cfg.print_busuu, 1, 99, 0},
  };
  if (!std::isdigit(static_cast<unsigned char>(buf[0]))) return;
  int n = leading_number(buf);
  if (n == 6) {
    // Where runs go, as TAVO_PRINTER names it ("cups:QUEUE", "lpt").
    const char* v = value_part(buf);
    cfg.print_target.assign(v, std::strcspn(v, " \t\r\n"));
    return;
  }
  if (n > 5) return;
  const char* value = value_part(buf);
  int v = value[0] == '-' ? -1 : leading_number(value + (value[0] == '+'));
  const PrintOption& o = kOptions[n];
  if (v >= o.min && v <= o.max) *o.setting = v + o.offset;
}

namespace {

// The Linux section ("*L"): NAME=VALUE lines, names in either case.
// BRAILLE=brlapi shows the editor on the display BRLTTY drives.
void linux_setting(const char* buf) {
  std::string line = buf, name, value;
  size_t eq = line.find('=');
  if (eq == std::string::npos) return;
  auto trimmed = [](std::string t) {
    size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
  };
  name = trimmed(line.substr(0, eq));
  value = trimmed(line.substr(eq + 1));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "BRAILLE") pin.brlapi_wanted = value == "brlapi";
}

}  // namespace

void named_setting_set(const char* buf) {
  std::string line = buf;
  size_t end = line.find_first_of(" \t=");
  std::string name = ascii_lower(line.substr(0, end));
  std::string value;
  if (end != std::string::npos) {
    size_t v = line.find_first_not_of(" \t=", end);
    if (v != std::string::npos) value = ascii_lower(line.substr(v, line.find_first_of(" \t", v) - v));
  }
  auto on_off = [&](int& setting) {
    if (value == "on" || value == "yes" || value == "1") setting = 1;
    if (value == "off" || value == "no" || value == "0") setting = 0;
  };
  if (name == "kana_text") {
    if (value == "utf8" || value == "utf-8") cfg.kana_utf8 = 1;
    if (value == "cp932" || value == "sjis" || value == "shift_jis") cfg.kana_utf8 = 0;
  } else if (name == "kana_header") {
    on_off(cfg.kana_header);
  }
}

void init_by_def(const char* raw) {
  std::string line = raw;
  line.resize(std::min(line.find_first_of("\r\n"), line.size()));
  if (line.find_first_not_of(' ') == std::string::npos) return;
  const char* buf = line.c_str();
  if (buf[0] == '*') {
    app.section = buf[1] >= '0' && buf[1] <= '4' ? buf[1] - '0' : buf[1] == 'L' || buf[1] == 'l' ? kLinuxSection : -1;
    return;
  }
  switch (app.section) {
    case kLinuxSection: linux_setting(buf); break;
    case 0: option_chars(buf); break;
    case 1: color_set(buf); break;
    case 2: tab_pos_set(buf); break;
    case 3: print_opt_set(buf); break;
    case 4: named_setting_set(buf); break;
    default: break;
  }
}

int read_def_files(int sts) {
  std::string path;
  if (sts == 2) {
    path = profile_path();
  } else {
    path = found_config_file(sts == 0 ? "TAVO.DEF" : "TAVO.TDF");
    if (sts == 1) phrases.tango_path = path.empty() ? default_tango_path() : path;
  }
  if (path.empty()) return 0;
  long long size = 0;
  FILE* f = open_regular_file(path, &size);
  const std::string shown = cp932_from_utf8(path);
  if (!f) {
    // A FIFO or a device named as a configuration file would never end.
    if (errno == EINVAL) config_report(MSG_CONFIG_NOT_A_FILE, shown);
    return 0;
  }
  if (size > kConfigMax) {
    std::fclose(f);
    config_report(MSG_CONFIG_TOO_LARGE, shown);
    return 0;
  }
  app.section = -1;
  // The profile's line holds a path, which may be longer than a line of
  // the other files.
  const size_t max = sts == 2 ? kProfileLineMax : kLineMax;
  bool too_long = false;
  std::string line;
  for (long long left = kConfigMax;;) {
    line.clear();
    int c = 0;
    bool cut = false;
    while (left > 0 && (c = std::getc(f)) != EOF) {
      --left;
      if (line.size() < max)
        line += static_cast<char>(c);
      else
        cut = true;
      if (c == '\n') break;
    }
    if (line.empty()) break;
    if (cut) {
      too_long = true;  // a cut line would say something it does not
      continue;
    }
    if (sts == 0)
      init_by_def(line.c_str());
    else if (sts == 1)
      tango_set_by_def(phrases, line.c_str(), static_cast<int>(line.size()));
    else
      read_profile(line.c_str());
  }
  std::fclose(f);
  if (too_long) config_report(MSG_CONFIG_LONG_LINE, shown);
  return 1;
}

void read_def_file() {
  read_def_files(0);
  read_def_files(1);
}

int save_tango_data() {
  if (!phrases.tango_chg_flg) return 1;
  std::string path = phrases.tango_path.empty() ? default_tango_path() : phrases.tango_path;
  if (!dir_writable(dir_part(path))) {
    path = with_slash(user_config_dir()) + "TAVO.TDF";
    make_dirs(user_config_dir());
  }
  if (!write_phrases(path)) {
    phrase_save_failed(path);
    return 0;  // the phrases stay marked as changed, to be written again
  }
  phrases.tango_path = path;
  phrases.tango_chg_flg = 0;
  return 1;
}

}  // namespace tavo
