#include "files/open_save.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "base/feedback.h"
#include "base/settings.h"
#include "edit/cursor.h"
#include "platform/cp932.h"
#include "files/disk.h"
#include "base/file_kind.h"
#include "files/catalog.h"
#include "docfile/drives.h"
#include "files/pages.h"
#include "docfile/paths.h"
#include "files/selector.h"
#include "files/document_io.h"
#include "files/exchange_io.h"
#include "files/recovery.h"
#include "screen/fields.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "speech/voice.h"
#include "screen/render.h"
#include "store/line_store.h"

namespace tavo {

const char* const ctl_type[9] = {"編集", "保管", "差込", "書出", "印刷", "削除", "目次", "かな", "複写"};
SaveState saving;

namespace {

constexpr size_t kStreamBuffer = 24575;

// A report the user must have read before going on.
void report(MsgId id, MsgArg arg = {}) {
  say(id, arg);
  wait_any_key();
}

void save_stopped() { report(MSG_SAVE_STOPPED); }

void write_error() { report(MSG_WRITE_ERROR); }

void cannot_save(const std::string& shown) {
  voice_r("%s", shown);
  report(MSG_CANNOT_SAVE, shown);
}

void read_only_message() { report(MSG_READ_ONLY_NO_SAVE); }

void bad_name() { report(MSG_BAD_FILE_NAME); }

void lin_update_warning() {
  t_beep();  // a warning: its bells ring twice
  say(MSG_LINE_COUNT_CHANGED);
}

// The name prompts of the file kinds, in the order of the kinds.
constexpr MsgId kNameField[9] = {MSG_FILE_FIELD_EDIT,   MSG_FILE_FIELD_SAVE,  MSG_FILE_FIELD_INSERT,
                                 MSG_FILE_FIELD_WRITE,  MSG_FILE_FIELD_PRINT, MSG_FILE_FIELD_DELETE,
                                 MSG_FILE_FIELD_INDEX,  MSG_FILE_FIELD_KANA,  MSG_FILE_FIELD_CATALOG};
constexpr MsgId kOutNameField[9] = {MSG_OUT_FILE_FIELD_EDIT,   MSG_OUT_FILE_FIELD_SAVE,  MSG_OUT_FILE_FIELD_INSERT,
                                    MSG_OUT_FILE_FIELD_WRITE,  MSG_OUT_FILE_FIELD_PRINT, MSG_OUT_FILE_FIELD_DELETE,
                                    MSG_OUT_FILE_FIELD_INDEX,  MSG_OUT_FILE_FIELD_KANA,  MSG_OUT_FILE_FIELD_CATALOG};

void release_temp_lock() {
  if (saving.lock_fd >= 0) ::close(saving.lock_fd);
  saving.lock_fd = -1;
}

// The temporary file of a save that did not finish, removed.
void drop_temp() {
  if (!saving.tmp_name.empty()) ::unlink(saving.tmp_name.c_str());
  saving.tmp_name.clear();
  release_temp_lock();
}

void sync_dir(const std::string& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The file a save writes: a document reached through a symbolic link is
// saved where the link points, so the link stays and its file is the one
// that changes.
std::string save_target() {
  struct stat st;
  if (::lstat(doc.path_native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return doc.path_native;
  char* real = ::realpath(doc.path_native.c_str(), nullptr);
  if (!real) return doc.path_native;  // a link to nothing: the name itself
  std::string r = real;
  std::free(real);
  return r;
}

constexpr const char* kOwnerAttr = OWNER_ATTR;

std::string temp_name(const std::string& dir, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "TAVO%02d.$T$", n % 100);
  return dir + name;
}

// A temporary file no live save holds (its writer keeps it locked until
// the rename), and of `owner` when one is given (the document it was
// written for is recorded on it).
bool stale_temp(const std::string& path, const std::string& owner) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  bool stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (stale && !owner.empty()) {
    char buf[4096];
    ssize_t n = ::fgetxattr(fd, kOwnerAttr, buf, sizeof buf);
    stale = n >= 0 && std::string(buf, static_cast<size_t>(n)) == owner;
  }
  ::close(fd);
  return stale;
}

// Temporaries that earlier saves of this document left (killed, or failed
// where the file system refused even the removal) are not kept for ever.
void remove_stale_temps(const std::string& dir, const std::string& target) {
  for (int n = 0; n < 100; ++n) {
    std::string path = temp_name(dir, n);
    if (stale_temp(path, target)) ::unlink(path.c_str());
  }
}

// A temporary file being written, and the descriptor that holds its lock.
struct TempFile {
  FILE* f = nullptr;
  std::string path;
  int lock_fd = -1;
};

// Creates a temporary file in `dir` for `target`, never reusing an existing
// name (another editor may be writing in the same directory), with `owner`
// recorded on it. A new file takes the modes the umask leaves; one that
// replaces a file keeps that file's mode and, where it may, its owner and
// group; a private one is the user's alone.
bool open_temp(const std::string& dir, const std::string& target, const std::string& owner, bool private_file,
               TempFile& t) {
  struct stat st;
  const bool replaces = !private_file && ::stat(target.c_str(), &st) == 0;
  for (int round = 0; round < 2; ++round) {
    for (int n = doc.edit_file_no + 1; n < doc.edit_file_no + 1 + 100; ++n) {
      std::string path = temp_name(dir, n);
      int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaces || private_file ? 0600 : 0666);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return false;
      }
      ::flock(fd, LOCK_EX);
      if (replaces) {
        ::fchmod(fd, st.st_mode & 07777);
        if (::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
          // Another owner's file: the new one is the user's, in its mode.
        }
      }
      ::fsetxattr(fd, kOwnerAttr, owner.data(), owner.size(), 0);
      // The lock stays on this descriptor until the file has its name.
      t.lock_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
      t.f = ::fdopen(fd, "wb");
      if (!t.f) {
        ::close(fd);
        ::unlink(path.c_str());
        if (t.lock_fd >= 0) ::close(t.lock_fd);
        t.lock_fd = -1;
        return false;
      }
      t.path = path;
      return true;
    }
    // Every name is taken: those no save holds go, whoever left them.
    for (int n = 0; n < 100; ++n)
      if (stale_temp(temp_name(dir, n), "")) ::unlink(temp_name(dir, n).c_str());
  }
  return false;
}

// The temporary file of a save beside the document.
FILE* create_temp(const std::string& dir, const std::string& target) {
  TempFile t;
  if (!open_temp(dir, target, target, false, t)) return nullptr;
  saving.lock_fd = t.lock_fd;
  saving.tmp_name = t.path;
  return t.f;
}

bool out_temp_file() {
  saving.tmp_name.clear();
  const std::string target = save_target();
  std::string dir = dir_part(target);
  if (!disk_sts_check_dir(dir, 1) || !check_file_sts()) {
    save_stopped();
    return false;
  }
  remove_stale_temps(dir, target);
  if (is_directory(target) || !(dfile.outfp = create_temp(dir, target))) {
    cannot_save(doc.path_name);
    return false;
  }
  static char stream_buffer[kStreamBuffer];
  std::setvbuf(dfile.outfp, stream_buffer, _IOFBF, sizeof stream_buffer);
  // The name says what is written: a document file, a braille exchange
  // format, or for the kana export CP932 or UTF-8 text.
  const DocFormat format = exchange_format_of(doc.path_native);
  bool written, end_byte = true;
  if (dfile.write_sts == ka_file) {
    dfile.kana_utf8 = format == DocFormat::kana_text ? 1 : 0;
    end_byte = !dfile.kana_utf8;
    written = kana_write_header() && write_buff();
  } else if (format != DocFormat::tvo) {
    end_byte = false;
    ExchangeWrite w = write_exchange_file(format);
    if (w == ExchangeWrite::refused) {
      out_file_close(0);
      return false;
    }
    written = w == ExchangeWrite::written;
  } else {
    written = tvo_write_header() && write_buff();
  }
  if (written && out_file_close(end_byte ? 1 : 0)) return true;
  out_file_close(0);
  // Gone before the report waits for its key: a kill then leaves nothing.
  drop_temp();
  write_error();
  return false;
}

// A prompt's working copy: the shown form of a name cut to the field and
// padded to its width.
std::string field_text(const std::string& shown) { return cp932_padded(shown, 63); }

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// What a prompt's field now names: the default itself when it was left as
// it was (its shown form may have been cut), else the typed text.
std::string field_name(const std::string& field, const std::string& initial, const std::string& native_default) {
  if (!native_default.empty() && trimmed(field) == trimmed(initial)) return native_default;
  return utf8_from_cp932(trimmed(field));
}

// True when the name (without directory and extension) holds a character a
// file name may not have.
bool bad_name_chars(const std::string& name) {
  static const char kBad[] = " ;:!\"&'|\\?<>,.+*=/";
  for (size_t i = 0; i < name.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(name[i]);
    if (cp932_is_lead(c) && i + 1 < name.size()) {
      ++i;  // a trail byte may look like a backslash; it is part of a character
      continue;
    }
    if (std::strchr(kBad, c)) return true;
  }
  return false;
}

}  // namespace

bool rename_noreplace(const std::string& from, const std::string& to) {
  if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace rename: a hard link fails as well
  // when the name exists.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  return false;
}

bool write_through_temp(const std::string& target, const std::string& owner, const std::function<bool(FILE*)>& body,
                        int* keep_lock) {
  const std::string dir = dir_part(target);
  remove_stale_temps(dir, owner);
  TempFile t;
  if (!open_temp(dir, target, owner, true, t)) return false;
  static char stream_buffer[1 << 16];
  std::setvbuf(t.f, stream_buffer, _IOFBF, sizeof stream_buffer);
  bool ok = body(t.f);
  ok = std::fflush(t.f) == 0 && ok;
  ok = ok && ::fsync(fileno(t.f)) == 0;
  ok = std::fclose(t.f) == 0 && ok;
  ok = ok && ::rename(t.path.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(t.path.c_str());
  if (ok) sync_dir(dir);
  if (ok && keep_lock)
    *keep_lock = t.lock_fd;
  else if (t.lock_fd >= 0)
    ::close(t.lock_fd);
  return ok;
}

void set_sname(std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(name[i]);
    if (cp932_is_lead(c)) {
      if (i + 1 < name.size() && cp932_is_trail(static_cast<uint8_t>(name[i + 1]))) {
        out += name[i];
        out += name[++i];
        continue;
      }
      break;
    }
    out += c < 0x20 || c == 0x7F ? '_' : static_cast<char>(c);
  }
  name = out;
}

int check_file_sts() {
  if (!file_exists(doc.path_native) || file_writable(doc.path_native)) return 1;
  if (ask(MSG_ASK_CLEAR_WRITE_PROTECT, 2) != 1) return 0;
  struct stat st;
  if (::stat(doc.path_native.c_str(), &st) == 0) ::chmod(doc.path_native.c_str(), (st.st_mode & 07777) | S_IWUSR);
  return 1;
}

int ask_check_file(int kind) {
  if (cfg.check_file == 0 && kind != wr_file && kind != ka_file) return 1;
  if (!disk_sts_check_dir(dir_part(doc.path_native), 1)) return 0;
  if (file_exists(doc.path_native)) {
    voice_r("%s", doc.path_name);
    if (ask(MSG_ASK_OVERWRITE, 2, doc.path_name) != 1) return 0;
  }
  return 1;
}

int ask_out_file_name(int kind) {
  const std::string old_native = doc.path_native;
  std::string native_default = kind ? doc.path_native : std::string();
  for (;;) {
    char field[72];
    const std::string initial = field_text(cp932_from_utf8(native_default));
    std::snprintf(field, sizeof field, "%s", initial.c_str());
    say(kOutNameField[kind], field);
    voice_r("%s", field);
    if (cfg.beep_msg) s_beep();
    show_name_label(kind);
    int k = Input(field, 0, 1);
    textattr(ATR_NEUTRAL);
    if (k == 27) {
      if (cfg.beep_msg) s_beep();
      set_document_path(old_native);  // a cancelled prompt keeps the document's name
      return 0;
    }
    if (k != 13) continue;
    const bool unchanged = !native_default.empty() && trimmed(field) == trimmed(initial);
    std::string typed = expand_home(field_name(field, initial, native_default));
    std::string dir = dir_part(typed);
    std::string ext = ext_part(typed);
    std::string base = base_part(typed);
    if (size_t dot = base.rfind('.'); dot != std::string::npos && format_of_name(typed) == DocFormat::kana_text) {
      // The UTF-8 kana text's two-part extension is no dot in the name.
      ext = base.substr(dot + 1) + "." + ext;
      base.resize(dot);
    }
    std::string shown_base = cp932_from_utf8(base);
    if (!unchanged && bad_name_chars(shown_base)) {
      bad_name();
      native_default = doc.path_native;
      continue;
    }
    if (!unchanged) {
      set_sname(shown_base);
      base = utf8_from_cp932(shown_base);
    }
    if (base.empty()) {
      cannot_save(cp932_from_utf8(typed));
      native_default = doc.path_native;
      continue;
    }
    const char* default_ext = kind != ka_file ? ".TVO" : cfg.kana_utf8 ? ".kana.txt" : ".TXT";
    std::string path = dir + base + (ext.empty() ? default_ext : "." + ext);
    if (kind != ka_file && format_of_name(path) == DocFormat::kana_text) {
      // Saved as kana, the braille would be gone from the document's file.
      report(MSG_KANA_NAME_NOT_FOR_SAVE);
      native_default = doc.path_native;
      continue;
    }
    set_document_path(absolute_path(resolve_drive_prefix(path)));
    textattr(ATR_NEUTRAL);
    if (ask_check_file(kind)) {
      if (cfg.beep_msg) d_beep();
      return 1;
    }
    native_default = doc.path_native;
  }
}

namespace {

// The backup made without unnaming the document: the old file gets its
// backup name as a second name (a hard link put over the old backup in one
// rename), so that a crash before the new file is in place leaves the
// document under its name. Where the file system has no hard links the old
// file is renamed, as the only way left.
enum class Backup { failed, linked, renamed };

Backup make_backup(const std::string& target) {
  std::string bak = bak_path(target);
  struct stat st;
  if (::lstat(bak.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Backup::failed;
    ::chmod(bak.c_str(), (st.st_mode & 07777) | S_IWUSR);
  }
  std::string linked = bak + ".$L$";
  ::unlink(linked.c_str());
  if (::link(target.c_str(), linked.c_str()) == 0) {
    if (::rename(linked.c_str(), bak.c_str()) == 0) return Backup::linked;
    ::unlink(linked.c_str());
    return Backup::failed;
  }
  if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP && errno != ENOSYS)
    return Backup::failed;
  return ::rename(target.c_str(), bak.c_str()) == 0 ? Backup::renamed : Backup::failed;
}

// Whether the document may go over its file: a file that another program
// replaced or changed since it was read or saved is saved over only when
// the user says so.
bool may_save_over() {
  if (doc.new_file || dfile.on_disk.path != doc.path_native) return true;
  FileIdentity now = identity_of(doc.path_native);
  if (now.path.empty() || now == dfile.on_disk) return true;
  voice_r("%s", doc.path_name);
  return ask(MSG_ASK_CHANGED_ELSEWHERE, 2, doc.path_name) == 1;
}

}  // namespace

int save_file() {
  if (cfg.read_only || !doc.update) return 1;
  if (!dfile.truncated_path.empty() && doc.path_native == dfile.truncated_path) {
    // Only part of this file was read: saving over it would lose the rest.
    cannot_save(doc.path_name);
    return 0;
  }
  if (!may_save_over()) return 0;
  if (!out_temp_file()) {
    drop_temp();
    return 0;
  }
  const std::string target = save_target();
  std::string dir = dir_part(target);
  Backup backup = Backup::failed;
  if (doc.new_file == 0 && cfg.back_up && file_exists(target) && (backup = make_backup(target)) == Backup::failed) {
    drop_temp();
    cannot_save(doc.path_name);
    return 0;
  }
  // One atomic rename puts the new file in place; a new document never
  // replaces a file that appeared under its name meanwhile.
  bool placed = doc.new_file ? rename_noreplace(saving.tmp_name, target)
                         : ::rename(saving.tmp_name.c_str(), target.c_str()) == 0;
  if (!placed) {
    // The document on disk is as it was (the backup is a second name of
    // it, or is given its name back) and the edit is still in memory.
    if (backup == Backup::renamed) ::rename(bak_path(target).c_str(), target.c_str());
    drop_temp();
    cannot_save(doc.path_name);
    return 0;
  }
  sync_dir(dir);
  saving.tmp_name.clear();
  release_temp_lock();
  dfile.on_disk = identity_of(doc.path_native);
  doc.update = 0;
  doc.lin_update = 0;
  doc.new_file = 0;
  // Pages written out are not the document: its copy stays.
  if (!range_mode()) recovery_forget();
  return 1;
}

void edit_file_save() {
  if (cfg.read_only) {
    read_only_message();
    return;
  }
  if (doc.lin_update == 1) lin_update_warning();
  voice_r("%s", doc.path_name);
  int a = ask(doc.lin_update == 1 ? MSG_ASK_SAVE_AS_CONVERTED : MSG_ASK_SAVE_AS, 2, doc.path_name);
  if (a == 1) {
    if (ask_check_file(sv_file)) {
      doc.update = 1;
      save_file();
    }
  } else if (a == 0) {
    if (ask_out_file_name(sv_file)) {
      doc.update = 1;
      save_file();
    }
  }
}

void save_file_cmd() {
  clear_sts_line();
  edit_file_save();
}

int save_all_file() {
  if (cfg.read_only || !doc.update) return 1;
  int a = ask(doc.lin_update == 1 ? MSG_ASK_SAVE_TEXT_CONVERTED : MSG_ASK_SAVE_TEXT, 2);
  if (a == 1) return ask_check_file(sv_file) ? save_file() : 0;
  if (a == -1) return 0;  // ESC cancels quitting
  return 1;
}

int edit_file_close() {
  if (cfg.read_only || !doc.update) return 1;
  if (doc.lin_update == 1) lin_update_warning();
  voice_r("%s", doc.path_name);
  int a = ask(doc.lin_update == 1 ? MSG_ASK_SAVE_NAMED_CONVERTED : MSG_ASK_SAVE_NAMED, 2, doc.path_name);
  if (a == 0) return 0;
  if (a == -1 || !ask_check_file(sv_file)) return -1;
  // A save that failed (its message has been given) keeps the document:
  // switching now would lose it.
  return save_file() ? 1 : -1;
}

int set_file_name(std::string& buf, int kind) {
  clear_sts_line();
  std::string native_default = trimmed(buf);
  for (;;) {
    const std::string initial = field_text(cp932_from_utf8(native_default));
    char field[72];
    std::snprintf(field, sizeof field, "%s", initial.c_str());
    if (run.first) vram_out(1, cfg.y_row + 1, con.color_type[c_gide], "[ESC]:環境設定", 0);
    voice_cmd_set(VC_CAN1);
    say(kNameField[kind], trimmed(field));
    voice_r("%s", trimmed(field));
    if (cfg.beep_msg) s_beep();
    vram_out(1, cfg.y_row + 2, con.color_type[c_gide], (std::string(ctl_type[kind]) + "ファイル名：").c_str(), 0);
    int save_tab = fields.tab_key;
    fields.tab_key = 1;
    int k = Input(field, 0, 1);
    fields.tab_key = save_tab;
    textattr(ATR_NEUTRAL);
    std::string name;
    if (k == 9 || k == 0) {
      name = field_name(field, initial, native_default);
      if (!chenge_drive(name, kind)) continue;
    } else if (k == 13) {
      name = field_name(field, initial, native_default);
    } else if (k == 27) {
      buf.clear();
      if (cfg.beep_msg) s_beep();
      voice_cmd_set(VC_CAN1);
      return 0;
    } else {
      continue;
    }
    if (cfg.beep_msg) d_beep();
    bool wild = name.find_first_of("*?") != std::string::npos;
    size_t opts = name.find(' ');
    if (kind == bn_file && !wild && opts != std::string::npos) {
      // The index maker's name is followed by its options.
      buf = name;
      voice_cmd_set(VC_CAN1);
      return 1;
    }
    size_t tab = name.find('\t');
    if (tab != std::string::npos) name.resize(tab);
    name = trimmed(name);
    std::string resolved = name;
    if (select_file(resolved, kind)) {
      buf = resolved;
      voice_cmd_set(VC_CAN1);
      return 1;
    }
    native_default = name;
  }
}

int ask_file_name() {
  saving.f_path.clear();
  for (;;) {
    if (!set_file_name(saving.f_path, ed_file)) return 0;
    int r = file_set(saving.f_path, ed_file);
    textattr(ATR_NEUTRAL);
    if (r == 1) return 1;
  }
}

namespace {

// What switching documents must be able to put back.
struct OpenDocument {
  Document document = doc;
  Catalog cat = catalog;
  std::string truncated = dfile.truncated_path;
  FileIdentity on_disk = dfile.on_disk;

  void put_back() const {
    doc = document;
    catalog = cat;
    dfile.truncated_path = truncated;
    dfile.on_disk = on_disk;
  }
};

}  // namespace

namespace {

// Closes the open document (with its questions) and opens the one `choose`
// sets up; the old one comes back when that fails.
int switch_document(const std::function<int()>& choose) {
  if (edit_file_close() == -1) return 0;
  // Saved, unchanged or given up: nothing of it is to be recovered.
  recovery_drop();
  const OpenDocument old;
  // Read-only is the session's mode (option O, the mode menu); a document
  // that could only be read in part forced it and takes that with it.
  const int was_forced = dfile.read_only_forced, was_before = dfile.read_only_before_force;
  const int mode = dfile.read_only_forced ? dfile.read_only_before_force : cfg.read_only;
  dfile.read_only_forced = 0;
  cfg.read_only = mode;
  dfile.document_released = 0;
  if (choose() == 1) {
    if (!dfile.read_only_forced) cfg.read_only = mode;
    scr.menu_work = 0;
    run.exit_flg = 0;
    doc.lin_update = 0;
    // Read from another format, or the text of a recovery copy: not saved
    // as this document yet.
    doc.update = dfile.exchange_opened || recovery.restored ? 1 : 0;
    doc.edit_file_no = 0;
    screen_set(0);
    return 1;
  }
  if (dfile.document_released) {
    // The old document was freed for a new one that then could not be set
    // up: there is nothing to go back to.
    doc.max_edit = 0;
    if (ask_file_name() != 1) {
      run.exit_flg = 1;
      return 0;
    }
    screen_set(0);
    return 1;
  }
  old.put_back();
  dfile.read_only_forced = was_forced;
  dfile.read_only_before_force = was_before;
  if (was_forced) cfg.read_only = 1;
  one_page_conv();
  return 0;
}

}  // namespace

int new_file_load() { return switch_document(ask_file_name); }

int load_document(const std::string& path) {
  return switch_document([&] { return file_set(path, ed_file) == 1 ? 1 : 0; });
}

void not_find_msg(const std::string& file, int sts) {
  if (sts == 1) {
    voice_r("%s", file);
    report(MSG_NAMED_FILE_NOT_FOUND, file);
  } else {
    report(MSG_FILE_NOT_FOUND);
  }
}

int new_file_masuketa(const char* av) {
  long v = std::strtol(av, nullptr, 10);
  if (run.first) saving.row_col_answer = std::string(av).substr(0, 4);
  int cols = static_cast<int>(v / 100), rows = static_cast<int>(v % 100);
  if (cols < 10 || cols > 65) {
    cfg.n_page_col = doc.page_col;
    return 0;
  }
  if (rows < 5 || rows > 99) {
    cfg.n_page_row = doc.page_row;
    return 0;
  }
  cfg.n_page_col = cols;
  cfg.n_page_row = rows;
  return 1;
}

int ask_row_col() {
  int save_col = cfg.n_page_col, save_row = cfg.n_page_row;
  char answer[8];
  std::snprintf(answer, sizeof answer, "%-4.4s", saving.row_col_answer.c_str());
  bool first_round = true;
  for (;;) {
    say(MSG_ROW_COL_FIELD, answer);
    voice_r("%s", answer);
    gotoxy(23, cfg.y_row + 2);
    int k = Input(answer, 1, first_round ? 1 : 0);
    first_round = false;
    if (k == 13) {
      if (new_file_masuketa(answer)) {
        if (cfg.beep_msg) d_beep();
        return 1;
      }
      ask(MSG_ROW_COL_OUT_OF_RANGE, 0, answer);
    } else if (k == 27) {
      cfg.n_page_col = save_col;
      cfg.n_page_row = save_row;
      if (cfg.beep_msg) d_beep();
      return 0;
    }
  }
}

namespace {

// A document about to be opened for editing whose recovery copy is newer
// than its file: the user chooses. `names` are the names it may have been
// edited under. 2 when the file is to be read as usual, else what opening
// ends with (the copy's text opened, or cancelled).
int offer_recovered(const std::vector<std::string>& names, const std::string& file, int rd_type) {
  if (rd_type != ed_file || range_mode()) return 2;
  RecoveredCopy found;
  int a = recovery_offer(names, file, found);
  if (a == 0) return 2;
  if (a < 0) {
    in_file_close();
    return 0;
  }
  return recovery_open(found);
}

}  // namespace

int file_set(const std::string& file, int rd_type) {
  doc.new_file = 0;
  dfile.exchange_opened = 0;
  // Kept as a full path: the selector changes the current directory.
  std::string path = absolute_path(file);
  if (!disk_sts_check_dir(dir_part(path), 0)) return 0;
  const std::string shown = cp932_from_utf8(path);
  // A FIFO, a terminal or a device would block the reading or never end.
  dfile.infp = is_directory(path) ? nullptr : open_regular_file(path);
  if (!dfile.infp && errno == EINVAL) {
    voice_r("%s", shown);
    report(MSG_NOT_A_REGULAR_FILE, shown);
    return 0;
  }
  if (!dfile.infp || is_directory(path)) {
    if (dfile.infp) in_file_close();
    if (rd_type == 2) {
      not_find_msg(shown, 1);
      return 0;
    }
    if (file_exists(path)) {
      voice_r("%s", shown);
      report(MSG_CANNOT_OPEN, shown);
      return 0;
    }
    if (ext_part(path).empty()) path += ".TVO";
    if (int r = offer_recovered({path}, "", rd_type); r != 2) return r;
    const std::string named = cp932_from_utf8(path);
    voice_r("%s", named);
    if (ask(MSG_ASK_NEW_FILE, 2, named) != 1) return 0;
    doc.new_file = 1;
  } else {
    // A file of another format opens as a document of its own name; the
    // file's own name was the document's when it was saved in that format.
    std::vector<std::string> names = {with_document_extension(path)};
    if (names[0] != path) names.push_back(path);
    if (int r = offer_recovered(names, path, rd_type); r != 2) return r;
    static char stream_buffer[kStreamBuffer];
    std::setvbuf(dfile.infp, stream_buffer, _IOFBF, sizeof stream_buffer);
    if (rd_type == ed_file && exchange_format_of(path) != DocFormat::tvo) {
      int r = open_exchange_file(path);
      if (r != 2) return r;  // else a document file under that name: read as always
    }
  }
  if (doc.new_file == 1 && !ask_row_col()) return 0;
  return set_first_main_buf(path);
}

}  // namespace tavo
