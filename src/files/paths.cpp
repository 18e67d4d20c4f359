#include "files/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <strings.h>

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

std::string replace_ext(const std::string& path, const std::string& ext_with_dot) {
  std::string dir = dir_part(path), name = name_part(path);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot != 0) name.resize(dot);
  return dir + name + ext_with_dot;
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
  return replace_ext(path, all_lower(ext_part(path)) ? ".bak" : ".BAK");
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

}  // namespace tavo
