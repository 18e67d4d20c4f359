#include "formats/tvo_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/fmt.h"
#include "docfile/tvo_format.h"
#include "formats/paged_lines.h"
#include "platform/cp932.h"

namespace tavo {
namespace {

// One record as the editor's reader takes it (record_span): its text, at
// most READ_BUF_SIZE - 3 bytes, and how many bytes of a longer one were
// read past.
std::string_view next_record(std::string_view bytes, size_t& at, long* skipped = nullptr) {
  RecordSpan s = record_span(bytes.data() + at, bytes.size() - at);
  std::string_view rec = bytes.substr(at, s.kept);
  at += s.used;
  if (skipped) *skipped = s.skipped;
  return rec;
}

}  // namespace

std::string catalog_field(const std::string& value, int width) {
  size_t w = static_cast<size_t>(width);
  return value.size() <= w ? value + std::string(w - value.size(), ' ') : cp932_padded(value, width);
}

int document_line_count(const BrailleText& text) {
  int n = static_cast<int>(text.lines.size());
  int rows = std::max(text.rows, 1);
  return n + 1 + (n % rows == 0 ? 1 : 0);
}

int saved_line_count(const BrailleText& text) {
  int n = static_cast<int>(text.lines.size());
  int rows = std::max(text.rows, 1);
  return n % rows == 0 ? n : n + 1;
}

ReadResult read_tvo(std::string_view bytes, const ReadLimits& limits) {
  ReadResult r;
  r.format = DocFormat::tvo;
  if (auto e = check_file_size(bytes.size(), limits)) {
    r.error = *e;
    return r;
  }
  size_t at = 0;
  std::string_view head = next_record(bytes, at);
  if (head.empty()) {
    r.error = format_error(0, 0, "空のファイルです");
    return r;
  }
  TvoGeometry g;
  if (!parse_header(head.data(), static_cast<int>(head.size()), g)) {
    r.error = format_error(1, 0, "ヘッダーが異常です");
    return r;
  }
  r.report.geometry_from_file = true;
  r.text.cols = g.page_col;
  r.text.rows = g.page_row;
  for (int i = 0; i < CATALOG_FIELDS; ++i) {
    std::string v(header_field(head.data(), i), static_cast<size_t>(catalog_len[i]));
    while (!v.empty() && v.back() == ' ') v.pop_back();
    r.text.catalog[i] = v;
  }
  unsigned char cells[READ_BUF_SIZE];
  LoadLoss loss;
  for (int line_no = 1; at < bytes.size(); ++line_no) {
    long skipped = 0;
    std::string_view rec = next_record(bytes, at, &skipped);
    RecordLoss rl;
    int end = del_lf(cells, rec.data(), static_cast<int>(rec.size()), 0, g.page_col, &rl);
    if (skipped > 0) {
      if (rl.first == RecordLoss::none) rl = RecordLoss{RecordLoss::past_width, READ_BUF_SIZE - 2, 0};
      rl.count += skipped;
    }
    loss.add(rl, line_no);
    if (end) loss.add_after_end(bytes.data() + at, bytes.size() - at, line_no + 1);
    std::string line(reinterpret_cast<const char*>(cells));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // The end byte ends the document; cells before it are its last line.
    if (end && line.empty()) break;
    if (static_cast<int>(r.text.lines.size()) >= limits.max_lines) {
      r.text = {};
      r.error = too_many_lines(limits.max_lines);
      return r;
    }
    r.text.lines.push_back(std::move(line));
    if (end) break;
  }
  // The editor opens such a file read-only; a conversion says what it lost.
  if (loss.count) r.report.notes.push_back(loss.shown(g.page_row));
  return r;
}

WriteResult write_tvo(const BrailleText& text) {
  WriteResult w;
  if (text.cols < MIN_COLS || text.cols > MAX_COLS || text.rows < MIN_ROWS || text.rows > MAX_ROWS) {
    w.error = format_error(0, 0, "桁数と行数が決まっていないので書けません");
    return w;
  }
  std::vector<std::string_view> lines;
  if (!lines_to_write(text, lines, w.error)) return w;
  // Every line is written, the empty ones at the end too.
  lines.resize(text.lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view l = text.lines[i];
    while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
    lines[i] = l;
  }
  for (size_t i = 0; i < lines.size(); ++i)
    if (static_cast<int>(lines[i].size()) > text.cols) {
      w.error = format_error(static_cast<int>(i + 1), 0, format1("1行%dマスを超えています", text.cols));
      return w;
    }
  const int written = saved_line_count(text);
  char catalog[CATALOG_FIELDS][52];
  for (int i = 0; i < CATALOG_FIELDS; ++i) {
    std::string v = catalog_field(text.catalog[i], catalog_len[i]);
    std::memcpy(catalog[i], v.data(), static_cast<size_t>(catalog_len[i]));
  }
  // The page count as the editor's header gives it (C division).
  char header[HEADER_LEN];
  build_header(header, catalog, (written - 2) / text.rows + 1, text.cols, text.rows);
  w.bytes.reserve(HEADER_LEN + static_cast<size_t>(written) * (static_cast<size_t>(text.cols) + 2) + 1);
  w.bytes.append(header, HEADER_LEN);
  for (int i = 0; i < written; ++i) {
    std::string_view l = i < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(i)] : std::string_view();
    w.bytes.append(l);
    for (size_t n = l.size(); n < 2; ++n) w.bytes += ' ';
    w.bytes += "\r\n";
  }
  w.bytes += '\x1A';
  return w;
}

}  // namespace tavo
