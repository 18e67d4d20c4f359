// The braille document file: a 514-byte header line with the catalog and
// the page geometry, one CR LF record per line, an end byte 0x1A.
#pragma once

#include <cstdio>
#include <string>

namespace tavo {

constexpr int HEADER_LEN = 514;

extern FILE* infp;
extern FILE* outfp;
extern int start_pge, end_pge;
// The document was cut short when it was read (memory ran out); it must not
// be saved over the file it came from.
extern std::string truncated_path;
// read_only was set because the document could not be read completely, and
// the value it had before.
extern int read_only_forced;
extern int read_only_before_force;
// set_first_main_buf freed the open document for the one it reads.
extern int document_released;

int set_first_main_buf(const std::string& file);
int read_header(const std::string& file);
int check_header();
void read_to_buff();
int del_lf(unsigned char* dst, const char* src, int len, int spc_sts);
void in_file_close();
void read_hed_fld(int sts);
void write_hed_fld();
int tvo_write_header();
int write_buff();
int out_file_close(int sts);

// The header message naming a file (its shown form); waits for a key.
void header_message(const std::string& shown);
// The start-page message naming a file; waits for a key.
void start_page_message(const std::string& shown);
// Reads the first line of `f` into read_buf, as check_header wants it.
bool read_first_line(FILE* f);

// Whether the edited document is parked (another one is being worked on).
bool range_mode();

}  // namespace tavo
