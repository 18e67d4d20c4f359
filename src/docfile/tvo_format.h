// The braille document file: a 514-byte header line with the catalog and
// the page geometry, one CR LF record per line, an end byte 0x1A. Pure:
// these take bytes and give bytes; reading into the document and writing
// it out with their messages is files/document_io.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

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

// Reads one record into buf, terminated, with its line end (LF, CR LF or a
// lone CR); its length, 0 at the end of the file. At most READ_BUF_SIZE - 3
// bytes are kept: the rest of a longer line is read past, never taken for
// the next line, and its bytes other than blanks are counted in *skipped.
int read_record(FILE* f, char* buf, long* skipped = nullptr);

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

// What of a record could not become cells, in the order it matters to a
// reader: the first such place, and how much there was.
struct RecordLoss {
  enum Kind { none, not_a_cell, past_width, after_end } first = none;
  int first_col = 0;  // 1-based byte of the record
  long count = 0;     // bytes that are no cell, cells past the width, bytes after the end byte
};

// The cells of one record into dst (at most page_col of them, terminated).
// Lower case (0x60-0x7E) is folded onto the same cells (0x40-0x5E); other
// bytes outside the cell code, NUL among them, become blank cells; the
// record ends at its line end; `spc_sts` makes an empty record two blank
// cells. Returns 1 when the record held the end byte 0x1A. What could not
// be kept is added to *loss: blanks past the width are not a loss.
int del_lf(unsigned char* dst, const char* src, int len, int spc_sts, int page_col, RecordLoss* loss = nullptr);

// True when the bytes are only what may follow the end byte (more end
// bytes, NULs and line ends, as padding).
bool only_end_padding(const char* p, int len);

// The record at the start of `n` bytes as read_record reads it from a
// file: `kept` bytes of it (with its line end when the text was not cut:
// then the record is the first `kept` bytes), `used` bytes taken from the
// input, `skipped` bytes other than blanks read past.
struct RecordSpan {
  size_t kept = 0, used = 0;
  bool cut = false;
  long skipped = 0;
};
RecordSpan record_span(const char* p, size_t n);

// What of a whole file could not be kept, for one report: where the first
// loss is (line of the file from 1, byte of its record), what it is, how
// much there was.
struct LoadLoss {
  RecordLoss::Kind first = RecordLoss::none;
  int line = 0, col = 0;
  long count = 0;
  bool several_kinds = false;

  void add(const RecordLoss& r, int line_no);
  // The rest of a file after its end byte, from line `line_no`.
  void add_after_end(const char* p, size_t n, int line_no);
  // The report's argument as spoken and as shown ("2 頁 5 行 3 桁に...").
  std::string spoken(int page_row) const;
  std::string shown(int page_row) const;
};

}  // namespace tavo
