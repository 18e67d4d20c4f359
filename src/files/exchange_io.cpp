#include "files/exchange_io.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/feedback.h"
#include "base/settings.h"
#include "docfile/paths.h"
#include "edit/word_wrap.h"
#include "files/catalog.h"
#include "files/document_io.h"
#include "files/open_save.h"
#include "formats/braille_files.h"
#include "formats/paged_lines.h"
#include "formats/tvo_text.h"
#include "input/keys.h"
#include "keyboard/kbd.h"
#include "platform/cp932.h"
#include "screen/prompts.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {

namespace {

void refused(const FormatError& e) {
  say(MSG_EXCHANGE_REFUSED, e.message);
  wait_any_key();
}

// A report the user must have read before the document is shown.
void tell(MsgId id, MsgArg arg) {
  say(id, arg);
  wait_any_key();
}

// Lines the pool holds for the document at this width, the line memory's
// lines taken off.
int free_lines(int cols) { return max_lines_for(cols) - undo.u_line; }

bool read_stream(FILE* f, std::string& out) {
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  return !std::ferror(f);
}

}  // namespace

DocFormat exchange_format_of(const std::string& path) {
  DocFormat f = format_of_name(path);
  return f == DocFormat::brf || f == DocFormat::pef || f == DocFormat::unicode || f == DocFormat::kana_text ? f
                                                                                                         : DocFormat::tvo;
}

std::string today_iso() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

int open_exchange_file(const std::string& path) {
  dfile.exchange_opened = 0;
  struct stat st;
  if (::fstat(fileno(dfile.infp), &st) == 0) {
    if (auto e = check_file_size(static_cast<uint64_t>(st.st_size))) {
      in_file_close();
      refused(*e);
      return 0;
    }
  }
  std::string bytes;
  if (!read_stream(dfile.infp, bytes)) {
    in_file_close();
    read_error_message(path);
    return 0;
  }
  ReadLimits limits;
  // The narrowest page holds the most lines; the width is checked again
  // once it is known.
  limits.max_lines = std::max(1, free_lines(MIN_COLS) - 2);
  ReadResult r = read_braille_file(path, bytes, limits);
  if (r.ok() && r.format == DocFormat::tvo) {
    std::rewind(dfile.infp);
    return 2;
  }
  in_file_close();
  if (!r.ok()) {
    refused(r.error);
    return 0;
  }
  if (!r.report.geometry_from_file) {
    if (!ask_row_col()) return 0;
    fit_geometry(r.text, r.report, cfg.n_page_col, cfg.n_page_row);
  }
  // A paged file keeps its page lines in place; a file of one page has
  // none to keep.
  const int wrapped = wrap_long_lines(r.text, r.report.geometry_from_file);
  const int room = free_lines(r.text.cols);
  if (document_line_count(r.text) > room) {
    refused(too_many_lines(std::max(0, room - 2)));
    return 0;
  }
  int s = set_document_text(r.text, path);
  if (s != 1) return s;
  dfile.exchange_opened = 1;
  if (wrapped > 0) tell(MSG_LINES_WRAPPED, wrapped);
  if (r.report.split_pages > 0) tell(MSG_PAGES_CONTINUED, r.report.split_pages);
  for (const std::string& note : r.report.notes) tell(MSG_EXCHANGE_NOTE, note);
  // The user must know the document is not the file read: the report waits.
  tell(MSG_EXCHANGE_OPENED, format_label(r.format));
  kbd_flush();
  return 1;
}

int set_document_text(const BrailleText& text, const std::string& path) {
  if (document_line_count(text) > free_lines(text.cols)) {
    say(MSG_LINES_OVERFLOW);
    wait_any_key();
    return -1;
  }
  const int old_col = doc.page_col;
  clear_buff(doc, doc.root);
  clear_sts_line();
  dfile.document_released = 1;
  dfile.truncated_path.clear();
  doc.page_col = text.cols;
  doc.page_row = text.rows;
  if (doc.page_col != old_col) {
    calc_max_pge(doc.page_col);
    resize_undo_buf(old_col, doc.page_col);
  }
  doc.m_line = 0;
  doc.root = alloc_line(doc, nullptr);
  if (!doc.root) {
    doc.max_edit = 0;  // nothing is open now
    return -1;
  }
  doc.max_edit = 1;
  doc.end_pt = doc.root;
  doc.root->p_gyo = 1;
  LINE_* cur = doc.root;
  const size_t rows = static_cast<size_t>(doc.page_row);
  for (size_t i = 0; i < text.lines.size(); ++i) {
    const std::string& l = text.lines[i];
    size_t n = std::min(l.size(), static_cast<size_t>(doc.page_col));
    while (n > 0 && l[n - 1] == ' ') --n;
    if (n == 0) {
      cur->m_buf[0] = ' ';
      cur->m_buf[1] = 0;
    } else {
      std::memcpy(cur->m_buf, l.data(), n);
      cur->m_buf[n] = 0;
    }
    if (i % rows == 0) cur->p_gyo = 1;
    LINE_* next = alloc_line(doc, cur);
    if (!next) break;  // counted above: not reached
    cur = next;
  }
  // The empty last line never begins a page.
  if (text.lines.size() % rows == 0)
    if (LINE_* next = alloc_line(doc, cur)) cur = next;
  doc.end_pt = cur;
  cur->nxt_p = nullptr;
  doc.page_max = doc.m_line / doc.page_row + 1;
  for (int i = 0; i < CATALOG_FIELDS; ++i) {
    std::string v = catalog_field(text.catalog[i], catalog_len[i]);
    std::memcpy(catalog.catalog_value[i], v.data(), static_cast<size_t>(catalog_len[i]));
    catalog.catalog_value[i][catalog_len[i]] = 0;
  }
  set_document_path(with_document_extension(path));
  // Not saved as a document file yet; a document file of that name that is
  // there already is replaced only by a save the user confirms (backup kept).
  doc.new_file = file_exists(doc.path_native) ? 0 : 1;
  doc.update = 1;
  doc.lin_update = 0;
  return 1;
}

BrailleText document_text() {
  BrailleText t;
  t.cols = doc.page_col;
  t.rows = doc.page_row;
  for (int i = 0; i < CATALOG_FIELDS; ++i) {
    std::string v(catalog.catalog_value[i], strnlen(catalog.catalog_value[i], static_cast<size_t>(catalog_len[i])));
    while (!v.empty() && v.back() == ' ') v.pop_back();
    t.catalog[i] = v;
  }
  const bool ranged = range_mode();
  const long first = ranged ? static_cast<long>(dfile.start_pge - 1) * doc.page_row + 1 : 1;
  const long last = ranged ? static_cast<long>(dfile.end_pge) * doc.page_row : LONG_MAX;
  long i = 1;
  for (LINE_* p = doc.root; p && i <= last; p = p->nxt_p, ++i) {
    if (i < first) continue;
    int n = std::min(n_strlen(p->m_buf), doc.page_col);
    t.lines.emplace_back(reinterpret_cast<const char*>(p->m_buf), static_cast<size_t>(n));
  }
  while (!t.lines.empty() && t.lines.back().empty()) t.lines.pop_back();
  return t;
}

ExchangeWrite write_exchange_file(DocFormat format) {
  say(MSG_WRITING);
  PefOptions options;
  options.date = today_iso();
  WriteResult w = write_braille(format, document_text(), options);
  if (!w.ok()) {
    say(MSG_EXCHANGE_NOT_WRITTEN, w.error.message);
    wait_any_key();
    return ExchangeWrite::refused;
  }
  if (std::fwrite(w.bytes.data(), 1, w.bytes.size(), dfile.outfp) != w.bytes.size()) return ExchangeWrite::io_error;
  say(MSG_WRITTEN);
  return ExchangeWrite::written;
}

}  // namespace tavo
