#include "app/profile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "base/settings.h"
#include "files/disk.h"
#include "docfile/drives.h"
#include "docfile/paths.h"
#include "store/line_store.h"

namespace tavo {


namespace {

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// A path as the profile writes it: in quotes when it holds a separator or
// a quote, with \" and \\ inside.
std::string quoted(const std::string& path) {
  bool plain = !path.empty() && path.find_first_of(" ,\t\"\\") == std::string::npos;
  if (plain) return path;
  std::string q = "\"";
  for (char c : path) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// The path field of a profile line; `p` is left after it.
std::string path_field(const char*& p) {
  std::string path;
  if (*p == '"') {
    for (++p; *p && *p != '"'; ++p) {
      if (*p == '\\' && p[1]) ++p;
      path += *p;
    }
    if (*p == '"') ++p;
  } else {
    while (*p && !is_separator(*p)) path += *p++;
  }
  return path;
}

}  // namespace

std::string profile_path() {
  std::string dir = run.start_path.empty() ? current_dir() : run.start_path;
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + "TAVO.PRF";
}

void read_profile(const char* buf) {
  if (buf[0] == ' ') return;
  const char* p = buf;
  std::string path = path_field(p);
  if (path.empty()) return;
  path = absolute_path(path);
  // A drive that is not there now (not mounted, gone) leaves the profile
  // unused, without a question.
  int drv = drive_of(path);
  if (drv >= 0 && drive_not_mounted(drv)) return;
  if (!dir_ready(dir_part(path)) || !file_exists(path) || is_directory(path)) return;
  app.cmd_line_file = path;
  int* fields[3] = {&run.prof_line, &run.prof_dy, &run.prof_dx};
  for (int* f : fields) {
    while (*p && is_separator(*p)) ++p;
    if (!*p) break;
    char* end;
    long v = std::strtol(p, &end, 10);
    if (end == p) break;
    *f = static_cast<int>(std::max(1L, std::min(v, 1000000L)));
    p = end;
  }
}

void write_profile() {
  if (doc.path_native.empty()) return;
  std::string path = profile_path();
  std::string tmp = path + ".$T$";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return;  // a place that cannot be written keeps no profile
  bool ok = std::fprintf(f, "%s %d %d %d\r\n", quoted(doc.path_native).c_str(), doc.now_line, doc.dy, doc.dx) > 0;
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) ::unlink(tmp.c_str());
}

}  // namespace tavo
