#include "app/convert.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/definition.h"
#include "app/options.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "docfile/paths.h"
#include "edit/word_wrap.h"
#include "files/exchange_io.h"
#include "files/pages.h"
#include "formats/braille_files.h"
#include "formats/paged_lines.h"
#include "formats/tvo_text.h"
#include "platform/cp932.h"
#include "store/pool.h"

namespace tavo {

namespace {

constexpr const char* kConvert = "--convert";

// A conversion that cannot be done: one line for standard error (CP932 in
// `message`, UTF-8 in `detail`).
struct Failure {
  std::string path;
  std::string message;
  std::string detail;
};

void print_line(const std::string& utf8) {
  std::string l = utf8;
  std::replace(l.begin(), l.end(), '\n', ' ');
  std::replace(l.begin(), l.end(), '\r', ' ');
  while (!l.empty() && l.back() == ' ') l.pop_back();
  std::fprintf(stderr, "%s\n", l.c_str());
}

int fail(const Failure& f) {
  std::string line = "tavo: " + (f.path.empty() ? "" : f.path + ": ") + utf8_from_cp932(f.message);
  if (!f.detail.empty()) line += " (" + f.detail + ")";
  print_line(line);
  return 1;
}

void note(const std::string& path, const std::string& cp932) {
  print_line("tavo: " + path + ": " + utf8_from_cp932("注意: " + cp932));
}

std::string system_error(const char* what) { return std::string(what) + ": " + cp932_from_utf8(std::strerror(errno)); }

bool read_file(const std::string& path, std::string& out, Failure& f) {
  f.path = path;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    f.message = system_error("開けません");
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    f.message = "ファイルではありません";
    return false;
  }
  // A file too large is refused before it is read.
  if (auto e = check_file_size(static_cast<uint64_t>(st.st_size))) {
    ::close(fd);
    f.message = e->message;
    return false;
  }
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      f.message = system_error("読めません");
      ::close(fd);
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
    if (check_file_size(out.size())) break;  // it grew while read: the reader refuses it
  }
  ::close(fd);
  return true;
}

// Writes `bytes` to `path` through a new file beside it, synced and renamed
// over it: a failure leaves no file and `path` as it was.
bool write_file(const std::string& path, const std::string& bytes, Failure& f) {
  f.path = path;
  const std::string dir = dir_part(absolute_path(path));
  std::string tmp = dir + ".tavo-convert-XXXXXX";
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back(0);
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    f.message = system_error("書けません");
    return false;
  }
  tmp = name.data();
  struct stat st;
  mode_t mode;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    f.message = system_error("書けません");
    ::unlink(tmp.c_str());
    return false;
  }
  int d = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
  return true;
}

// The new-document geometry the settings give (definition file, option N).
void default_geometry(int& cols, int& rows) {
  cols = cfg.n_page_col >= MIN_COLS && cfg.n_page_col <= MAX_COLS ? cfg.n_page_col : 32;
  rows = cfg.n_page_row >= MIN_ROWS && cfg.n_page_row <= MAX_ROWS ? cfg.n_page_row : 22;
}

// Reads IN as the editor opens it: an exchange format by its name and
// content, else a document file.
bool read_input(const std::string& path, const std::string& bytes, ReadResult& r, Failure& f) {
  ReadLimits limits;
  limits.max_lines = std::max(1, max_lines_for(MIN_COLS) - 2);
  if (exchange_format_of(path) != DocFormat::tvo) r = read_braille_file(path, bytes, limits);
  if (exchange_format_of(path) == DocFormat::tvo || (r.ok() && r.format == DocFormat::tvo)) r = read_tvo(bytes, limits);
  if (!r.ok()) {
    f = {path, r.error.message, r.error.detail};
    return false;
  }
  if (!r.report.geometry_from_file) {
    int cols, rows;
    default_geometry(cols, rows);
    fit_geometry(r.text, r.report, cols, rows);
  }
  return true;
}

}  // namespace

bool convert_asked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], kConvert) == 0) return true;
  return false;
}

int convert_main(int argc, char** argv) {
  // The arguments: options (as for the editor) and IN OUT after --convert.
  std::vector<char*> options{argv[0]};
  std::string in, out;
  int paths = -1;
  for (int i = 1; i < argc; ++i) {
    if (paths < 0 && std::strcmp(argv[i], kConvert) == 0) {
      paths = 0;
    } else if (paths >= 0 && paths < 2) {
      (paths++ == 0 ? in : out) = argv[i];
    } else if (is_option_arg(argv[i])) {
      options.push_back(argv[i]);
    } else {
      paths = 3;
    }
  }
  if (paths != 2) {
    return fail({"", "使い方: tavo [オプション] --convert 入力ファイル 出力ファイル", ""});
  }
  if (world_init() != 0) return fail({"", "メモリーが足りません", ""});
  read_def_files(0);
  get_cmdlin_option(static_cast<int>(options.size()), options.data());

  const DocFormat to = format_of_name(out);
  if (to == DocFormat::none)
    return fail({out, "出力の形式が分かりません (.TVO .brf .brl .pef .txt .kana.txt .utf8.txt)", ""});
  Failure f;
  std::string bytes;
  if (!read_file(in, bytes, f)) return fail(f);
  ReadResult r;
  if (!read_input(in, bytes, r, f)) return fail(f);
  // A paged file keeps its page lines in place, as the editor opens it.
  const int wrapped = wrap_long_lines(r.text, r.report.geometry_from_file);
  const int room = max_lines_for(r.text.cols);
  if (document_line_count(r.text) > room) {
    FormatError e = too_many_lines(std::max(0, room - 2));
    return fail({in, e.message, ""});
  }
  WriteResult w;
  if (to == DocFormat::tvo) {
    w = write_tvo(r.text);
  } else if (to == DocFormat::kana_text) {
    // Kana text is asked for by name: the dot-pattern display would give
    // braille patterns, so its kana form is taken then.
    if (cfg.disp_type == tenji) cfg.disp_type = cfg.kana_type;
    w.bytes = kana_export_text(r.text, cp932_from_utf8(absolute_path(out)), true);
  } else {
    PefOptions o;
    o.date = today_iso();
    w = write_braille(to, r.text, o);
  }
  if (!w.ok()) return fail({out, w.error.message, w.error.detail});
  if (!write_file(out, w.bytes, f)) return fail(f);
  if (wrapped > 0) note(in, format1("1行に入らない %d 行を折り返しました", wrapped));
  if (r.report.split_pages > 0) note(in, format1("1頁に入らない %d 頁を次の頁に続けました", r.report.split_pages));
  for (const std::string& n : r.report.notes) note(in, n);
  return 0;
}

}  // namespace tavo
