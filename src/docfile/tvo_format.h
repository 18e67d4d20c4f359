// The braille document file: a 514-byte header line with the catalog and
// the page geometry, one CR LF record per line, an end byte 0x1A. Pure:
// these take bytes and give bytes; reading into the document and writing
// it out with their messages is files/document_io.
#pragma once

#include <cstdint>
#include <cstdio>

namespace tavo {

constexpr int HEADER_LEN = 514;
constexpr int READ_BUF_SIZE = 1026;

// The catalog: eleven fields of fixed width in the header, from byte 10.
constexpr int CATALOG_FIELDS = 11;
constexpr int CATALOG_START = 10;
inline constexpr int catalog_len[CATALOG_FIELDS] = {50, 50, 50, 50, 20, 36, 36, 36, 20, 50, 50};

// The geometry a header gives.
struct TvoGeometry {
  int page_row = 22;
  int page_col = 32;
  int page_max = 0;  // pages, as written
};

// Reads one record (up to and with its LF, at most READ_BUF_SIZE - 3
// bytes) into buf, terminated; its length, 0 at the end of the file.
int read_record(FILE* f, char* buf);

// The geometry of a header record of `len` bytes; false when the record is
// not a header (wrong length, no CR at 512, a NUL or LF inside, geometry
// out of range).
bool parse_header(const char* rec, int len, TvoGeometry& g);

// The catalog field `i` of a header record (its full width, unterminated).
inline const char* header_field(const char* rec, int i) {
  int at = CATALOG_START;
  for (int k = 0; k < i; ++k) at += catalog_len[k];
  return rec + at;
}

// The 514 header bytes: the catalog values (each its full width), pages,
// cells and lines.
void build_header(char out[HEADER_LEN], const char (*catalog)[52], int pages, int page_col, int page_row);

// The cells of one record into dst (at most page_col of them, terminated):
// bytes outside the cell code become blank cells, the record ends at NUL,
// CR or LF; `spc_sts` makes an empty record two blank cells. Returns 1
// when the record held the end byte 0x1A.
int del_lf(unsigned char* dst, const char* src, int len, int spc_sts, int page_col);

}  // namespace tavo
