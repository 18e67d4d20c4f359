#include "docfile/tvo_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/fmt.h"

namespace tavo {

namespace {

int two_digits(const char* p) {
  char t[3] = {p[0], p[1], 0};
  return std::atoi(t);
}

}  // namespace

int read_record(FILE* f, char* buf, long* skipped) {
  int n = 0, c = 0;
  long over = 0;
  while ((c = getc_unlocked(f)) != EOF) {
    if (c == '\n' || c == '\r') {
      // The buffer has room for the line end after the longest text.
      buf[n++] = static_cast<char>(c);
      if (c == '\r') {
        int next = getc_unlocked(f);
        if (next == '\n') {
          buf[n++] = '\n';
        } else if (next != EOF) {
          ungetc(next, f);
        }
      }
      break;
    }
    if (n < READ_BUF_SIZE - 3)
      buf[n++] = static_cast<char>(c);
    else if (c != ' ')
      ++over;
  }
  buf[n] = 0;
  if (skipped) *skipped = over;
  return n;
}

bool parse_header(const char* rec, int len, TvoGeometry& g) {
  if (len != HEADER_LEN || rec[512] != '\r') return false;
  for (int i = 0; i < 513; ++i)
    if (rec[i] == 0 || rec[i] == '\n') return false;
  TvoGeometry r;
  r.page_row = two_digits(rec + 510);
  if (r.page_row < 5 || r.page_row > 99) return false;
  r.page_col = two_digits(rec + 508);
  if (r.page_col < 10 || r.page_col > 65) return false;
  char t[5] = {rec[504], rec[505], rec[506], rec[507], 0};
  r.page_max = std::atoi(t);
  g = r;
  return true;
}

void build_header(char out[HEADER_LEN], const char (*catalog)[52], int pages, int page_col, int page_row) {
  std::memset(out, ' ', 512);
  int at = CATALOG_START;
  for (int i = 0; i < CATALOG_FIELDS; ++i) {
    std::memcpy(out + at, catalog[i], catalog_len[i]);
    at += catalog_len[i];
  }
  // Fields wider than their room are cut: the header stays 514 bytes.
  char tail[32];
  std::snprintf(tail, sizeof tail, "%04d%02d%02d\r\n", std::clamp(pages, 0, 9999), page_col % 100, page_row % 100);
  std::memcpy(out + 504, tail, 10);
}

RecordSpan record_span(const char* p, size_t n) {
  RecordSpan r;
  size_t i = 0;
  size_t text = 0;
  while (i < n && p[i] != '\n' && p[i] != '\r') {
    if (text < static_cast<size_t>(READ_BUF_SIZE - 3))
      ++text;
    else if (p[i] != ' ')
      ++r.skipped;
    ++i;
  }
  size_t end = i;
  if (i < n) ++i;  // the CR or LF
  if (i < n && p[end] == '\r' && p[i] == '\n') ++i;
  r.cut = text < end;
  r.kept = r.cut ? text : i;
  r.used = i;
  return r;
}

void LoadLoss::add(const RecordLoss& r, int line_no) {
  if (r.first == RecordLoss::none) return;
  if (first == RecordLoss::none) {
    first = r.first;
    line = line_no;
    col = r.first_col;
  } else if (r.first != first) {
    several_kinds = true;
  }
  count += r.count;
}

void LoadLoss::add_after_end(const char* p, size_t n, int line_no) {
  RecordLoss rest{RecordLoss::after_end, 0, 0};
  int at_line = line_no, col = 1;
  for (size_t i = 0; i < n; ++i, ++col) {
    if (p[i] == '\n' || (p[i] == '\r' && (i + 1 >= n || p[i + 1] != '\n'))) {
      ++at_line;
      col = 0;
    }
    if (only_end_padding(p + i, 1)) continue;
    if (!rest.first_col) {
      rest.first_col = col;
      line_no = at_line;
    }
    ++rest.count;
  }
  if (rest.count) add(rest, line_no);
}

std::string LoadLoss::spoken(int page_row) const {
  static const char* const what[] = {"", "ﾃﾝｼﾞﾃﾞﾅｲ ﾓｼﾞ", "ｷﾞｮｰﾉ ﾊﾊﾞｦ ｺｴﾀ ﾏｽ", "ｵﾜﾘﾉ ｼﾙｼﾉ ｱﾄﾉ ﾓｼﾞ"};
  const int page = (line - 1) / page_row + 1, in_page = (line - 1) % page_row + 1;
  return format1("%d ﾍﾟｰｼﾞ ", page) + format1("%d ｷﾞｮｰ ", in_page) + format1("%d ｹﾀﾒﾆ ", col) + what[first] +
         (several_kinds ? "ﾅﾄﾞ " : " ") + format1("%ld ｺ", count);
}

std::string LoadLoss::shown(int page_row) const {
  static const char* const what[] = {"", "点字でない文字", "行の幅を超えたマス", "終わりの印の後の文字"};
  const int page = (line - 1) / page_row + 1, in_page = (line - 1) % page_row + 1;
  return format1("%d 頁 ", page) + format1("%d 行 ", in_page) + format1("%d 桁に", col) + what[first] +
         (several_kinds ? "など " : " ") + format1("%ld 個", count);
}

bool only_end_padding(const char* p, int len) {
  for (int i = 0; i < len; ++i)
    if (p[i] != 0x1A && p[i] != 0 && p[i] != '\r' && p[i] != '\n') return false;
  return true;
}

namespace {

void lose(RecordLoss* loss, RecordLoss::Kind kind, int col, long n = 1) {
  if (!loss || n <= 0) return;
  if (loss->first == RecordLoss::none) {
    loss->first = kind;
    loss->first_col = col;
  }
  loss->count += n;
}

}  // namespace

int del_lf(unsigned char* dst, const char* src, int len, int spc_sts, int page_col, RecordLoss* loss) {
  int cells = 0, eof = 0;
  int end = len;
  while (end > 0 && (src[end - 1] == '\n' || src[end - 1] == '\r')) --end;
  for (int i = 0; i < end; ++i) {
    uint8_t b = static_cast<uint8_t>(src[i]);
    if (b == 0x1A) {
      eof = 1;
      if (!only_end_padding(src + i, end - i)) {
        long after = 0;
        for (int k = i + 1; k < end; ++k) after += src[k] != 0x1A && src[k] != 0;
        lose(loss, RecordLoss::after_end, i + 2, after);
      }
      break;
    }
    if (cells >= page_col) {
      if (b != ' ') lose(loss, RecordLoss::past_width, i + 1);
      continue;
    }
    uint8_t c = b;
    if (b >= 0x60 && b <= 0x7E) c = static_cast<uint8_t>(b - 0x20);
    if (c < 0x20 || c > 0x5F) {
      lose(loss, RecordLoss::not_a_cell, i + 1);
      c = 0x20;
    }
    dst[cells++] = c;
  }
  if (spc_sts && cells == 0) {
    dst[0] = dst[1] = ' ';
    cells = 2;
  }
  dst[cells] = 0;
  return eof;
}

}  // namespace tavo
