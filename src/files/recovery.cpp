#include "files/recovery.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/feedback.h"
#include "base/settings.h"
#include "docfile/paths.h"
#include "files/catalog.h"
#include "files/document_io.h"
#include "files/open_save.h"
#include "platform/cp932.h"
#include "speech/voice.h"

namespace tavo {

Recovery recovery;

namespace {

constexpr size_t kNameMax = 255;  // the longest file name the file systems take
constexpr const char* kPartMark = "~part";

bool kept_raw(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_' || c >= 0x80;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint64_t fnv1a(uint64_t h, const void* data, size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ULL;
  }
  return h;
}

constexpr uint64_t kFnvBasis = 14695981039346656037ULL;

long long mtime_ns(const struct stat& st) {
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// Whether another running editor holds the copy (it still has the text).
bool held_elsewhere(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

void remove_unless_held(const std::string& path) {
  if (!held_elsewhere(path)) ::unlink(path.c_str());
}

// The directory and those above it, made when missing, for the user alone.
bool make_private_dir(const std::string& dir) {
  for (size_t at = dir.find('/', 1); at != std::string::npos; at = dir.find('/', at + 1))
    if (::mkdir(dir.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST) return false;
  return is_directory(dir);
}

bool partial_document(const Document& d) {
  return !dfile.truncated_path.empty() && d.path_native == dfile.truncated_path;
}

// Changes worth keeping: read-only documents cannot be saved, so their
// changes are not kept either.
bool keeps_copy(const Document& d) {
  return d.max_edit && d.root && d.update && !cfg.read_only && !recovery.dropped && !d.path_native.empty();
}

void release_copy() {
  if (!recovery.copy.empty()) ::unlink(recovery.copy.c_str());
  if (recovery.lock_fd >= 0) ::close(recovery.lock_fd);
  recovery.lock_fd = -1;
  recovery.copy.clear();
  recovery.copied_print = 0;
  recovery.quiet_from_us = recovery.owed_from_us = 0;
}

void write_copy(const Document& d) {
  if (!keeps_copy(d)) return;
  const std::string dir = recovery_dir();
  if (dir.empty() || !make_private_dir(dir)) return;
  const bool partial = partial_document(d);
  const std::string target = dir + recovery_name(d.path_native, partial);
  const uint64_t print = recovery_fingerprint(d, catalog.catalog_value, partial);
  if (target == recovery.copy && print == recovery.copied_print && file_exists(target)) return;
  int lock = -1;
  auto body = [&](FILE* f) { return write_document(f, d, catalog.catalog_value); };
  // A copy that cannot be written now is tried again after the next key;
  // the document itself is untouched either way.
  if (!write_through_temp(target, d.path_native, body, &lock)) return;
  if (!recovery.copy.empty() && recovery.copy != target) ::unlink(recovery.copy.c_str());
  if (recovery.lock_fd >= 0) ::close(recovery.lock_fd);
  recovery.lock_fd = lock;
  recovery.copy = target;
  recovery.copied_print = print;
}

// A copy that may stand for the document `named`: a regular file newer
// than the document's file, recorded (when the file system records it) as
// the copy of this document, and held by no running editor.
bool usable_copy(const std::string& path, const std::string& name, const std::string& named, const std::string& file,
                 long long& mtime) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  mtime = mtime_ns(st);
  struct stat fst;
  if (!file.empty() && ::stat(file.c_str(), &fst) == 0 && mtime <= mtime_ns(fst)) return false;
  char owner[4096];
  ssize_t n = ::lgetxattr(path.c_str(), OWNER_ATTR, owner, sizeof owner);
  if (n >= 0 && std::string(owner, static_cast<size_t>(n)) != named) return false;
  if (n < 0 && name[0] == '#') return false;  // a hashed name alone could be another path's
  return !held_elsewhere(path);
}

}  // namespace

std::string recovery_dir() {
  std::string base;
  if (const char* x = std::getenv("XDG_STATE_HOME"); x && x[0] == '/') {
    base = x;
  } else {
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/')
      home = h;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
      home = pw->pw_dir;
    if (home.empty()) return "";
    base = with_slash(home) + ".local/state";
  }
  return with_slash(base) + "tavo/";
}

std::string recovery_name(const std::string& path, bool partial) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (kept_raw(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (partial) out += kPartMark;
  if (out.size() <= kNameMax) return out;
  uint64_t h = fnv1a(kFnvBasis, path.data(), path.size());
  out = "#";
  for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(h >> shift) & 15];
  if (partial) out += kPartMark;
  return out;
}

bool recovery_name_path(const std::string& name, std::string& path, bool& partial) {
  std::string body = name;
  partial = body.size() > std::strlen(kPartMark) && body.ends_with(kPartMark);
  if (partial) body.resize(body.size() - std::strlen(kPartMark));
  if (body.empty() || body[0] == '#') return false;
  path.clear();
  for (size_t i = 0; i < body.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(body[i]);
    if (c == '%') {
      if (i + 2 >= body.size()) return false;
      int hi = hex_value(body[i + 1]), lo = hex_value(body[i + 2]);
      if (hi < 0 || lo < 0) return false;
      path += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (kept_raw(c)) {
      path += static_cast<char>(c);
    } else {
      return false;
    }
  }
  return !path.empty() && path[0] == '/';
}

uint64_t recovery_due_us(const Recovery& r) {
  if (r.quiet_from_us == 0) return 0;
  uint64_t quiet = r.quiet_from_us + RECOVERY_QUIET_US, lag = r.owed_from_us + RECOVERY_MAX_LAG_US;
  return quiet < lag ? quiet : lag;
}

uint64_t recovery_fingerprint(const Document& d, const char (*catalog_values)[52], bool partial) {
  uint64_t h = fnv1a(kFnvBasis, d.path_native.data(), d.path_native.size());
  const int shape[3] = {d.page_col, d.page_row, partial ? 1 : 0};
  h = fnv1a(h, shape, sizeof shape);
  for (int i = 0; i < CATALOG_FIELDS; ++i) h = fnv1a(h, catalog_values[i], std::strlen(catalog_values[i]) + 1);
  for (const LINE_* p = d.root; p; p = p->nxt_p) h = fnv1a(h, p->m_buf, static_cast<size_t>(n_strlen(p->m_buf)) + 1);
  return h;
}

void recovery_note_key(uint64_t now_us) {
  recovery.dropped = false;  // editing goes on
  if (!doc.update) return;
  if (recovery.quiet_from_us == 0) recovery.owed_from_us = now_us;
  recovery.quiet_from_us = now_us;
}

void recovery_refresh() {
  recovery.quiet_from_us = recovery.owed_from_us = 0;
  if (!range_mode()) write_copy(doc);
}

void recovery_write_now() {
  // Inserting or writing out pages parks the edited document.
  write_copy(range_mode() ? file_id[0] : doc);
}

void recovery_forget() {
  const std::string own = recovery.copy;
  release_copy();
  if (!doc.max_edit || doc.path_native.empty()) return;
  const std::string dir = recovery_dir();
  if (dir.empty()) return;
  for (bool partial : {false, true}) {
    const std::string path = dir + recovery_name(doc.path_native, partial);
    if (path != own) remove_unless_held(path);
  }
}

void recovery_drop() {
  recovery_forget();
  recovery.dropped = true;
}

int recovery_offer(const std::vector<std::string>& names, const std::string& file, RecoveredCopy& found) {
  recovery.restored = false;
  found = RecoveredCopy{};
  const std::string dir = recovery_dir();
  if (dir.empty()) return 0;
  long long newest = 0;
  for (const std::string& named : names) {
    for (bool part : {false, true}) {
      const std::string name = recovery_name(named, part);
      long long mtime = 0;
      if (usable_copy(dir + name, name, named, file, mtime) && (found.copy.empty() || mtime > newest)) {
        found = RecoveredCopy{dir + name, named, part};
        newest = mtime;
      }
    }
  }
  if (found.copy.empty()) return 0;
  const std::string shown = cp932_from_utf8(found.named);
  voice_r("%s", shown);
  int a = ask(MSG_ASK_OPEN_RECOVERED, 2, shown);
  if (a == 1) return 1;
  if (a == 0) {
    // The file is kept as it is: the changes in the copies are given up.
    for (const std::string& named : names)
      for (bool part : {false, true}) remove_unless_held(dir + recovery_name(named, part));
  }
  found = RecoveredCopy{};
  return a == 0 ? 0 : -1;
}

int recovery_open(const RecoveredCopy& found) {
  in_file_close();
  dfile.infp = open_regular_file(found.copy);
  if (!dfile.infp) {
    read_error_message(found.copy);
    return 0;
  }
  const bool existed = file_exists(found.named);
  doc.new_file = 0;  // the copy has its header, as a file of the document does
  const int r = set_first_main_buf(found.copy, found.named);
  if (r != 1) return r;
  set_document_path(found.named);
  doc.new_file = existed ? 0 : 1;
  doc.update = 1;
  dfile.on_disk = identity_of(found.named);
  // The text of a document read only in part is still only that part.
  if (found.partial) dfile.truncated_path = doc.path_native;
  // The copy is this run's now: kept (and held) until the document is saved.
  release_copy();
  int fd = ::open(found.copy.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    fd = -1;
  }
  recovery.lock_fd = fd;
  recovery.copy = found.copy;
  recovery.copied_print = recovery_fingerprint(doc, catalog.catalog_value, found.partial);
  recovery.dropped = false;
  recovery.restored = true;
  return 1;
}

void recovery_reset() {
  if (recovery.lock_fd >= 0) ::close(recovery.lock_fd);
  recovery = Recovery{};
}

}  // namespace tavo
