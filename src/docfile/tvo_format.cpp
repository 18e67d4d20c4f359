#include "docfile/tvo_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tavo {

namespace {

int two_digits(const char* p) {
  char t[3] = {p[0], p[1], 0};
  return std::atoi(t);
}

}  // namespace

int read_record(FILE* f, char* buf) {
  int n = 0, c = 0;
  while (n < READ_BUF_SIZE - 3 && (c = getc_unlocked(f)) != EOF) {
    buf[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buf[n] = 0;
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

int del_lf(unsigned char* dst, const char* src, int len, int spc_sts, int page_col) {
  int cells = 0, eof = 0;
  for (int i = 0; i < len; ++i) {
    uint8_t b = static_cast<uint8_t>(src[i]);
    if (b == 0x00 || b == 0x0A || b == 0x0D) break;
    if (b == 0x1A) {
      eof = 1;
      break;
    }
    uint8_t c = (b >= 0x20 && b <= 0x5F) ? b : 0x20;
    if (cells < page_col) dst[cells++] = c;
  }
  if (spc_sts && cells == 0) {
    dst[0] = dst[1] = ' ';
    cells = 2;
  }
  dst[cells] = 0;
  return eof;
}

}  // namespace tavo
