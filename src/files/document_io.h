// Reading a document file into the document and writing the document out,
// in whole or a page range, with the progress line and the messages.
#pragma once

#include <cstdio>
#include <string>

#include "docfile/tvo_format.h"
#include "store/line_store.h"

namespace tavo {

// Which file a name stood for and how it was then: another program's
// replacing or changing it shows as a difference.
struct FileIdentity {
  std::string path;  // empty: nothing known
  unsigned long dev = 0, ino = 0;
  long long size = 0, mtime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};
// The identity of the file at `path` now; an empty path when it is not there.
FileIdentity identity_of(const std::string& path);

// The document file being read or written.
struct DocFileState {
  FILE* infp = nullptr;         // the file being read
  FILE* outfp = nullptr;        // the file being written
  int start_pge = 1;            // the page range of range mode
  int end_pge = 1;
  std::string truncated_path;   // a document cut short when read: not to be saved over this file
  int read_only_forced = 0;     // read-only was set because the document was read only in part
  int read_only_before_force = 0;  // ... and the setting before that
  int document_released = 0;    // the open document was freed for the one being read
  int read_len = 0;             // bytes of the record in read_buf
  char read_buf[READ_BUF_SIZE] = {};  // one record of the file
  int write_sts = 0;            // the kind of write: pr_file printing, ka_file kana export, else 0
  FileIdentity on_disk;         // the document's file as it was last read or saved
  int kana_utf8 = 0;            // the kana export is UTF-8 text (LF, no end byte), not CP932
  int exchange_opened = 0;      // the document just opened was read from a BRF, PEF or Unicode file
};
extern DocFileState dfile;

// Reads `file` as the document; `named`, when given, is the name the
// document takes (and is shown by while it is read) instead of the file's.
int set_first_main_buf(const std::string& file, const std::string& named = {});
int read_header(const std::string& file);
int check_header();
void read_to_buff();
void in_file_close();
void read_hed_fld(int sts);
int tvo_write_header();
int write_buff();
int out_file_close(int sts);
// The whole of a document in the file format with these catalog values,
// without a word to the user and without changing the document: the
// header, its records, the end byte. False when a write failed.
bool write_document(FILE* f, const Document& d, const char (*catalog_values)[52]);

// The header message naming a file (its shown form); waits for a key.
void header_message(const std::string& shown);
// The start-page message naming a file; waits for a key.
void start_page_message(const std::string& shown);
// Reads the first line of `f` into read_buf, as check_header wants it.
bool read_first_line(FILE* f);

// Whether the edited document is parked (another one is being worked on).
bool range_mode();

// The read-fault message naming a file; waits for a key.
void read_error_message(const std::string& native);

// One line of the kana export without its line end (CP932): its number in
// the page when the screen shows none, then the kana, or the braille-font
// characters in the dot-pattern display. `line_number` counts from 1.
std::string kana_line_text(const uint8_t* cells, int line_number, int page_row, int page_col);
// Text of the kana export as it goes into the file: CP932 with CR LF, or
// (kana_utf8) UTF-8 with the braille-font characters as Unicode braille
// patterns and LF.
std::string kana_file_text(const std::string& cp932_crlf, bool utf8);

}  // namespace tavo
