// Reading a document file into the document and writing the document out,
// with the progress line and the messages that go with them.
#include "files/document_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "base/feedback.h"
#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "platform/cp932.h"
#include "display/pin.h"
#include "files/catalog.h"
#include "files/disk.h"
#include "docfile/drives.h"
#include "base/file_kind.h"
#include "files/pages.h"
#include "docfile/paths.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/phrases.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {

DocFileState dfile;

namespace {

// One record of the file into read_buf; false at the end of the file.
bool read_record(FILE* f, long* skipped = nullptr) {
  dfile.read_len = tavo::read_record(f, dfile.read_buf, skipped);
  return dfile.read_len > 0;
}

// What could not be kept, said once, before editing goes on.
void loss_report(MsgId id, const LoadLoss& loss, int page_row) {
  say(id, loss.spoken(page_row), loss.shown(page_row));
  feedback().wait_key();
}

// A report the user must have read before going on.
void report(MsgId id, MsgArg arg = {}) {
  say(id, arg);
  feedback().wait_key();
}

void overflow_message(const std::string& path) { report(MSG_PAGES_OVERFLOW, path); }

void memory_message(const std::string& path) {
  voice_r("%s", path);
  report(MSG_NOT_READ_TO_END, path);
}

void no_memory_message() { report(MSG_LINES_OVERFLOW); }

// The progress line under the editing area; returns the progress column.
int show_progress(const char* fmt, const std::string& path) {
  clear_sts_line();
  vram_out(1, cfg.y_row + 2, con.color_type[c_gide], format1(fmt, path).c_str(), 0);
  return wherex();
}

void progress(int col, const char* fmt, int n) {
  vram_out(col, cfg.y_row + 2, con.color_type[c_gide], format1(fmt, n).c_str(), 0);
  if (cfg.beep_msg) s_beep();
}

// Where the written document ends: the first line of a page, empty, that
// only the empty last line follows.
bool first_of_page_without_text(const Document& d, const LINE_* p, int i) {
  if (!get_page_gyou(d, i) || n_strlen(p->m_buf) != 0) return false;
  return p == d.end_pt || (p->nxt_p == d.end_pt && n_strlen(d.end_pt->m_buf) == 0);
}
bool first_of_page_without_text(LINE_* p, int i) { return first_of_page_without_text(doc, p, i); }

// The document in memory is not all of its file: it must not replace it.
void keep_from_its_file() {
  if (!dfile.read_only_forced) dfile.read_only_before_force = cfg.read_only;
  dfile.read_only_forced = 1;
  cfg.read_only = 1;
  dfile.truncated_path = doc.path_native;
}

// The document could not be read completely: nothing can be added either.
void force_read_only() {
  keep_from_its_file();
  pool.mem_full = 1;
}

// One exported line of the kana text and its line end.
bool write_kana_line(const uint8_t* cells, int line_number) {
  std::string out = kana_file_text(kana_line_text(cells, line_number, doc.page_row, doc.page_col) + "\r\n", dfile.kana_utf8);
  return std::fwrite(out.data(), 1, out.size(), dfile.outfp) == out.size();
}

}  // namespace

// A read that failed part way (an I/O error): the file is not whole in
// memory, which the user must know.
void read_error_message(const std::string& native) {
  char letter[2] = {drive_letter_of(native), 0};
  std::string shown = format1(hard_err_msg[11], letter) + " \"" + cp932_from_utf8(native) + "\"";
  say(MSG_READ_ERROR_FILE, letter, shown);
  voice_r("%s", cp932_from_utf8(native));
  feedback().wait_key();
}

std::string kana_line_text(const uint8_t* cells, int line_number, int page_row, int page_col) {
  int in_page = (line_number - 1) % page_row + 1;
  ConvOptions o = conv_options(page_col);
  o.write_sts = ka_file;
  if (cfg.disp_type == tenji)
    conv2ten(cells, o, conv);
  else
    conv2kana(cells, o, kana_state, conv);
  std::string out;
  const bool mirrored = mirrored_view();
  if (cfg.line_no_flg == 0 && !mirrored) out += format1("%4d: ", in_page);
  out += reinterpret_cast<const char*>(conv.ten_buf);
  if (cfg.line_no_flg == 0 && mirrored) out += format1(" :%-4d", in_page);
  return out;
}

std::string kana_file_text(const std::string& cp932_crlf, bool utf8) {
  if (!utf8) return cp932_crlf;
  std::string lf;
  lf.reserve(cp932_crlf.size());
  for (size_t i = 0; i < cp932_crlf.size(); ++i)
    if (!(cp932_crlf[i] == '\r' && i + 1 < cp932_crlf.size() && cp932_crlf[i + 1] == '\n')) lf += cp932_crlf[i];
  return utf8_from_cp932_cells(lf);
}

namespace {

FileIdentity identity(const std::string& path, const struct stat& st) {
  FileIdentity id;
  id.path = path;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return id;
}

}  // namespace

FileIdentity identity_of(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? identity(path, st) : FileIdentity{};
}


void header_message(const std::string& path) {
  report(MSG_BAD_HEADER, path);
}

void start_page_message(const std::string& path) {
  report(MSG_START_PAGE_TOO_LARGE, path);
}

bool read_first_line(FILE* f) { return read_record(f); }

bool range_mode() { return file_id[0].new_file != -1; }

void in_file_close() {
  if (dfile.infp) std::fclose(dfile.infp);
  dfile.infp = nullptr;
}

void read_hed_fld(int sts) {
  for (int i = 0; i < CATALOG_FIELDS; ++i) {
    char* d = sts ? catalog.catalog_value[i] : catalog.catalog_work[i];
    std::memcpy(d, header_field(dfile.read_buf, i), catalog_len[i]);
    d[catalog_len[i]] = 0;
  }
}

int check_header() {
  TvoGeometry g;
  if (!parse_header(dfile.read_buf, dfile.read_len, g)) return 0;
  doc.page_row = g.page_row;
  doc.page_col = g.page_col;
  doc.page_max = g.page_max;
  return 1;
}

int read_header(const std::string& file) {
  int saved_max = doc.page_max, saved_row = doc.page_row, saved_col = doc.page_col;
  int result = 1;
  if (doc.new_file == 1) {
    doc.page_row = (cfg.n_page_row >= 5 && cfg.n_page_row <= 99) ? cfg.n_page_row : 22;
    doc.page_col = (cfg.n_page_col >= 10 && cfg.n_page_col <= 65) ? cfg.n_page_col : 32;
  } else {
    if (!read_record(dfile.infp)) {
      // Nothing to read is said as such, not taken for a document.
      if (std::ferror(dfile.infp)) {
        read_error_message(file);
      } else {
        voice_r("%s", cp932_from_utf8(file));
        report(MSG_EMPTY_FILE, cp932_from_utf8(file));
      }
      result = 0;
      in_file_close();
    } else if (!check_header()) {
      // A failed check must not leave the open document with its geometry.
      doc.page_row = saved_row;
      doc.page_col = saved_col;
      in_file_close();
      header_message(cp932_from_utf8(file));
      result = 0;
    } else if (!range_mode()) {
      read_hed_fld(1);
    } else {
      if (dfile.start_pge > doc.page_max) {
        start_page_message(cp932_from_utf8(file));
        in_file_close();
        result = 0;
      } else {
        if (dfile.end_pge > doc.page_max) dfile.end_pge = doc.page_max;
        if (dfile.end_pge - dfile.start_pge + 1 < doc.page_max) doc.page_max = dfile.end_pge - dfile.start_pge + 1;
        if ((pool.max_line - file_id[0].m_line - undo.u_line) / doc.page_row < doc.page_max) {
          overflow_message(cp932_from_utf8(file));
          in_file_close();
          result = 0;
        }
      }
      if (result == 1) {
        result = append_file_check();
        if (result != 1) in_file_close();
      }
    }
  }
  if (result != 1) doc.page_max = saved_max;
  return result;
}

int set_first_main_buf(const std::string& file, const std::string& named) {
  const std::string& name = named.empty() ? file : named;
  int old_col = doc.page_col, old_row = doc.page_row;
  char old_catalog[CATALOG_FIELDS][52];
  std::memcpy(old_catalog, catalog.catalog_value, sizeof old_catalog);
  if (read_header(file) == 0) return 0;
  if (!range_mode() && undo.u_line + 1 > max_lines_for(doc.page_col)) {
    // The line memory fills the pool for this width: the open document
    // stays rather than being freed for one that cannot be set up.
    in_file_close();
    doc.page_col = old_col;
    doc.page_row = old_row;
    std::memcpy(catalog.catalog_value, old_catalog, sizeof old_catalog);
    no_memory_message();
    return -1;
  }
  clear_buff(doc, doc.root);
  clear_sts_line();
  if (!range_mode()) {
    dfile.document_released = 1;
    dfile.truncated_path.clear();
  }
  if (!range_mode() && doc.page_col != old_col) {
    calc_max_pge(doc.page_col);
    resize_undo_buf(old_col, doc.page_col);
  }
  doc.m_line = 0;
  doc.root = alloc_line(doc, nullptr);
  if (!doc.root) {
    if (!range_mode()) doc.max_edit = 0;  // nothing is open now
    return -1;
  }
  doc.max_edit = 1;
  doc.end_pt = doc.root;
  doc.root->p_gyo = 1;
  set_document_path(name);
  if (doc.new_file == 1) {
    if (!range_mode()) dfile.on_disk = {};
    return 1;
  }
  read_to_buff();
  // The file as it was read, to notice another program's change at saving.
  struct stat st;
  const bool known = dfile.infp && ::fstat(fileno(dfile.infp), &st) == 0;
  in_file_close();
  set_document_path(with_document_extension(name));
  if (!range_mode()) dfile.on_disk = known && doc.path_native == file ? identity(file, st) : FileIdentity{};
  return 1;
}

void read_to_buff() {
  const std::string shown = doc.path_name;
  voice_cmd_set(VC_CAN1);
  say(MSG_FILE_READING, shown);
  voice_r("%s", shown);
  if (cfg.beep_msg) s_beep();
  int col = show_progress("読み込み中 \"%s\" Page ", shown);

  const int skip_lin = (dfile.start_pge - 1) * doc.page_row;
  const int skip_end = dfile.end_pge * doc.page_row;
  const bool ranged = range_mode();
  LINE_* cur = doc.root;
  int lin = 1;
  bool all_read = true;
  bool err_flg = true;
  LoadLoss loss;
  for (;;) {
    pr_char_out();
    long skipped = 0;
    if (!read_record(dfile.infp, &skipped)) break;
    if (ranged && lin <= skip_lin) {
      ++lin;
      continue;
    }
    RecordLoss rl;
    const int eof = del_lf(cur->m_buf, dfile.read_buf, dfile.read_len, 1, doc.page_col, &rl);
    if (skipped > 0) {
      RecordLoss over{RecordLoss::past_width, READ_BUF_SIZE - 2, skipped};
      if (rl.first == RecordLoss::none) rl = over; else rl.count += skipped;
    }
    loss.add(rl, lin);
    if (eof) {
      // Nothing past the end byte is read into the document: more than
      // padding there is a loss the user is told of.
      std::string rest;
      char chunk[4096];
      for (size_t k; (k = std::fread(chunk, 1, sizeof chunk, dfile.infp)) > 0;) rest.append(chunk, k);
      loss.add_after_end(rest.data(), rest.size(), lin + 1);
      // Text before the end byte: the document still ends with an empty line.
      if (n_strlen(cur->m_buf) > 0) {
        LINE_* n = alloc_line(doc, cur);
        if (n) {
          cur = n;
          ++lin;
        } else {
          all_read = false;
        }
      }
      break;
    }
    if (lin % doc.page_row == 1) cur->p_gyo = 1;
    LINE_* n = alloc_line(doc, cur);
    if (!n) {
      all_read = false;
      break;
    }
    cur = n;
    if (ranged && lin >= skip_end) break;
    if (doc.m_line % doc.page_row == 0) progress(col, "%d", doc.m_line / doc.page_row);
    err_flg = false;
    ++lin;
  }
  if (!ranged && lin % doc.page_row == 1 && all_read) {
    LINE_* n = alloc_line(doc, cur);
    if (n) cur = n; else all_read = false;
  }
  if (ranged && err_flg) all_read = false;
  const bool io_error = std::ferror(dfile.infp) != 0;
  if (io_error) all_read = false;
  doc.end_pt = cur;
  cur->nxt_p = nullptr;
  voice_cmd_set(VC_CAN1);
  say(MSG_FILE_READ);
  if (cfg.beep_msg) d_beep();
  textattr(ATR_NEUTRAL);
  if (!all_read) {
    if (io_error) {
      if (ranged) {
        clear_buff(doc, doc.root);
        clear_sts_line();
        doc.root = nullptr;
      } else {
        keep_from_its_file();
      }
      read_error_message(doc.path_native);
    } else if (ranged) {
      clear_buff(doc, doc.root);
      clear_sts_line();
      doc.root = nullptr;
      if (err_flg) {
        voice_r("%s", shown);
        start_page_message(shown);
      } else {
        // The edited document is complete and stays savable.
        pool.mem_full = 1;
        memory_message(shown);
      }
    } else {
      cur->m_buf[0] = ' ';
      cur->m_buf[1] = 0;
      force_read_only();
      memory_message(shown);
    }
  } else if (loss.count > 0) {
    if (ranged) {
      loss_report(MSG_INSERT_LOSS, loss, doc.page_row);
    } else {
      keep_from_its_file();
      loss_report(MSG_LOAD_LOSS, loss, doc.page_row);
    }
  }
  doc.page_max = doc.m_line / doc.page_row + 1;
  kbd_flush();
}

int tvo_write_header() {
  int i = 1, j = 1;
  for (LINE_* p = doc.root; p; p = p->nxt_p) {
    if (first_of_page_without_text(p, i)) break;
    ++i;
    if (range_mode()) {
      if (i <= (dfile.start_pge - 1) * doc.page_row + 1)
        ++j;
      else if (i > dfile.end_pge * doc.page_row + 1)
        break;
    }
  }
  --i;
  build_header(dfile.read_buf, catalog.catalog_value, (i - j - 1) / doc.page_row + 1, doc.page_col, doc.page_row);
  return std::fwrite(dfile.read_buf, 1, HEADER_LEN, dfile.outfp) == HEADER_LEN ? 1 : 0;
}

int write_buff() {
  say(MSG_FILE_WRITING);
  if (cfg.beep_msg) s_beep();
  int col = show_progress("書き込み中 \"%s\" Page ", doc.path_name);
  int i = 1, result = 1;
  for (LINE_* p = doc.root; p; p = p->nxt_p) {
    pr_char_out();
    if (i % doc.page_row == 0) progress(col, "%3d", i / doc.page_row);
    if (first_of_page_without_text(p, i)) break;
    ++i;
    if (range_mode()) {
      if (i <= (dfile.start_pge - 1) * doc.page_row + 1) continue;
      if (i > dfile.end_pge * doc.page_row + 1) break;
    }
    uint8_t* b = p->m_buf;
    int n = n_strlen(b);
    while (n < 2) b[n++] = ' ';
    b[n] = 0;
    bool written;
    if (dfile.write_sts == ka_file) {
      if (protected_page_line(doc, i - 1)) continue;  // page lines are not text
      written = write_kana_line(b, i - 1);
    } else {
      written = std::fwrite(b, 1, n, dfile.outfp) == static_cast<size_t>(n) && std::fwrite("\r\n", 1, 2, dfile.outfp) == 2;
    }
    if (!written) {
      result = 0;
      break;
    }
  }
  if (result == 1) say(MSG_FILE_WRITTEN);
  if (cfg.beep_msg) d_beep();
  textattr(ATR_NEUTRAL);
  return result;
}

bool write_document(FILE* f, const Document& d, const char (*catalog_values)[52]) {
  int written = 0;
  for (const LINE_* p = d.root; p && !first_of_page_without_text(d, p, written + 1); p = p->nxt_p) ++written;
  char header[HEADER_LEN];
  build_header(header, catalog_values, (written - 2) / d.page_row + 1, d.page_col, d.page_row);
  if (std::fwrite(header, 1, HEADER_LEN, f) != HEADER_LEN) return false;
  int i = 1;
  for (const LINE_* p = d.root; p && !first_of_page_without_text(d, p, i); p = p->nxt_p, ++i) {
    // A record holds at least two cells, as a save writes it.
    uint8_t rec[READ_BUF_SIZE];
    int n = n_strlen(p->m_buf);
    std::memcpy(rec, p->m_buf, static_cast<size_t>(n));
    while (n < 2) rec[n++] = ' ';
    rec[n++] = '\r';
    rec[n++] = '\n';
    if (std::fwrite(rec, 1, static_cast<size_t>(n), f) != static_cast<size_t>(n)) return false;
  }
  return std::fputc(0x1A, f) != EOF;
}

int out_file_close(int sts) {
  if (!dfile.outfp) return 1;
  bool ok = true;
  if (sts && std::fputc(0x1A, dfile.outfp) == EOF) ok = false;
  if (std::fflush(dfile.outfp) != 0) ok = false;
  if (ok && ::fsync(fileno(dfile.outfp)) != 0) ok = false;
  if (std::fclose(dfile.outfp) != 0) ok = false;
  dfile.outfp = nullptr;
  return ok ? 1 : 0;
}

}  // namespace tavo
