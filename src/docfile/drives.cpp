#include "docfile/drives.h"

#include <mntent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <cctype>

#include "docfile/paths.h"

namespace tavo {

Drives drives;

namespace {

bool mount_point_in(const char* table, const std::string& dir) {
  FILE* f = ::setmntent(table, "r");
  if (!f) return false;
  bool found = false;
  while (struct mntent* e = ::getmntent(f)) {
    if (dir == without_slash(e->mnt_dir)) {
      found = true;
      break;
    }
  }
  ::endmntent(f);
  return found;
}

}  // namespace

void drive_table_set(const std::string& table) {
  drives = Drives{};
  drives.root_dir['C' - 'A'] = "/";
  size_t i = 0;
  while (i < table.size()) {
    size_t j = table.find(';', i);
    if (j == std::string::npos) j = table.size();
    std::string e = table.substr(i, j - i);
    i = j + 1;
    if (e.size() < 3 || e[1] != '=' || !std::isalpha(static_cast<unsigned char>(e[0]))) continue;
    std::string dir = expand_home(e.substr(2));
    if (dir.empty() || dir[0] != '/') continue;  // only absolute directories
    drives.root_dir[std::toupper(static_cast<unsigned char>(e[0])) - 'A'] = with_slash(absolute_path(dir));
  }
  get_max_disk();
}

void get_max_disk() {
  drives.max_disk = 0;
  for (int i = 0; i < DRIVES; ++i)
    if (!drives.root_dir[i].empty()) drives.max_disk = i + 1;
}

bool drive_mapped(int drv) { return drv >= 0 && drv < DRIVES && !drives.root_dir[drv].empty(); }

int drive_of(const std::string& path) {
  std::string p = with_slash(absolute_path(path));
  int best = -1;
  size_t best_len = 0;
  for (int i = 0; i < DRIVES; ++i) {
    const std::string& r = drives.root_dir[i];
    if (r.empty() || p.compare(0, r.size(), r) != 0) continue;
    if (best < 0 || r.size() > best_len) {
      best = i;
      best_len = r.size();
    }
  }
  return best;
}

char drive_letter_of(const std::string& path) {
  int d = drive_of(path);
  return d < 0 ? '?' : static_cast<char>('A' + d);
}

int current_drive() { return drive_of(current_dir()); }

bool set_current_dir(const std::string& dir) {
  if (::chdir(dir.c_str()) != 0) return false;
  std::string now = current_dir();
  int d = drive_of(now);
  if (d >= 0) drives.cur_dir[d] = now;
  return true;
}

std::string drive_current_dir(int drv) {
  if (!drive_mapped(drv)) return {};
  std::string cwd = current_dir();
  if (drive_of(cwd) == drv) return cwd;
  if (!drives.cur_dir[drv].empty() && is_directory(drives.cur_dir[drv])) return drives.cur_dir[drv];
  return without_slash(drives.root_dir[drv]);
}

bool select_drive(int drv) { return drive_mapped(drv) && set_current_dir(drive_current_dir(drv)); }

std::string resolve_drive_prefix(const std::string& path) {
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) return path;
  int d = std::toupper(static_cast<unsigned char>(path[0])) - 'A';
  if (!drive_mapped(d)) return path;
  std::string rest = path.substr(2);
  if (!rest.empty() && rest[0] == '/') return drives.root_dir[d] + rest.substr(1);
  return with_slash(drive_current_dir(d)) + rest;
}

bool drive_not_mounted(int drv) {
  if (!drive_mapped(drv) || drives.root_dir[drv] == "/") return false;
  std::string dir = without_slash(drives.root_dir[drv]);
  return mount_point_in("/etc/fstab", dir) && !mount_point_in("/proc/self/mounts", dir);
}

namespace {

constexpr int kWriteProtected = 0, kNotReady = 2, kWriteFault = 10, kReadFault = 11, kGeneral = 12;

}  // namespace

int probe(const std::string& dir, int sts) {
  std::string d = dir.empty() ? "." : dir;
  int drv = drive_of(d);
  if (drv >= 0 && drive_not_mounted(drv)) return kNotReady;
  struct stat st;
  if (::stat(d.c_str(), &st) != 0) return probe_error_code(errno, sts);
  if (!S_ISDIR(st.st_mode)) return kNotReady;
  if (sts == 0) return ::access(d.c_str(), R_OK | X_OK) == 0 ? -1 : probe_error_code(errno, sts);
  std::string tmpl = with_slash(d) + "tavo.__$XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return probe_error_code(errno, sts);
  ::close(fd);
  ::unlink(tmpl.c_str());
  return -1;
}

int probe_error_code(int err, int sts) {
  switch (err) {
    case ENOENT: case ENOTDIR: case ENXIO: case ENODEV: case ENOMEDIUM: return kNotReady;
    case EROFS: case EACCES: case EPERM: return sts ? kWriteProtected : kReadFault;
    case EIO: return sts ? kWriteFault : kReadFault;
    case ENOSPC: case EDQUOT: return kWriteFault;
    default: return kGeneral;
  }
}

bool dir_ready(const std::string& dir) { return probe(dir, 0) < 0; }

}  // namespace tavo
