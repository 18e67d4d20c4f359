#include "docfile/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <strings.h>
#include <vector>

#include "platform/cp932.h"

namespace tavo {

std::string dir_part(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_part(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ext_part(const std::string& path) {
  std::string name = name_part(path);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

std::string base_part(const std::string& path) {
  std::string name = name_part(path);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot != 0) name.resize(dot);
  return name;
}

std::string replace_ext(const std::string& path, const std::string& ext_with_dot) {
  return dir_part(path) + base_part(path) + ext_with_dot;
}

bool ext_is(const std::string& path, const char* ext) { return strcasecmp(ext_part(path).c_str(), ext) == 0; }

static bool all_lower(const std::string& s) {
  bool letter = false;
  for (char c : s) {
    if (std::isupper(static_cast<unsigned char>(c))) return false;
    if (std::islower(static_cast<unsigned char>(c))) letter = true;
  }
  return letter;
}

std::string with_document_extension(const std::string& path) {
  if (ext_is(path, "TVO")) return path;
  return replace_ext(path, ".TVO");
}

std::string bak_path(const std::string& path) {
  const char* bak = all_lower(ext_part(path)) ? ".bak" : ".BAK";
  if (ext_is(path, "TVO")) return replace_ext(path, bak);
  return path + bak;
}

bool file_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool file_writable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

std::string expand_home(const std::string& path) {
  if (path.empty() || path[0] != '~') return path;
  size_t slash = path.find('/');
  std::string user = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  std::string home;
  if (user.empty()) {
    const char* h = std::getenv("HOME");
    if (h && *h) home = h;
  }
  if (home.empty()) {
    struct passwd* pw = user.empty() ? ::getpwuid(::getuid()) : ::getpwnam(user.c_str());
    if (!pw || !pw->pw_dir) return path;  // no such user: the name stays as typed
    home = pw->pw_dir;
  }
  if (slash == std::string::npos) return home;
  if (!home.empty() && home.back() == '/') home.pop_back();
  return home + path.substr(slash);
}

std::string current_dir() {
  std::vector<char> buf(PATH_MAX);
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) return buf.data();
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
}

std::string ascii_lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string with_slash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string without_slash(const std::string& dir) {
  return dir.size() > 1 && dir.back() == '/' ? dir.substr(0, dir.size() - 1) : dir;
}

std::string shown_tail(const std::string& s, int max) {
  size_t from = s.size() > static_cast<size_t>(max) ? s.size() - static_cast<size_t>(max) : 0;
  size_t i = 0;
  while (i < from) i += cp932_is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
  return s.substr(i);
}

std::string absolute_path(const std::string& path) {
  std::string full = !path.empty() && path[0] == '/' ? path : current_dir() + "/" + path;
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= full.size()) {
    size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string part = full.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (auto& p : parts) out += "/" + p;
  if (out.empty()) out = "/";
  // A name that ended with a slash names a directory; keep the slash.
  if (full.size() > 1 && full.back() == '/' && out != "/") out += '/';
  return out;
}

std::string program_dir() {
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return current_dir() + "/";
  return dir_part(std::string(buf.data(), static_cast<size_t>(n)));
}

FILE* open_regular_file(const std::string& path, long long* size) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return nullptr;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return nullptr;
  }
  if (size) *size = static_cast<long long>(st.st_size);
  return f;
}

}  // namespace tavo
