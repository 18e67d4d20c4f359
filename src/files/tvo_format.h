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

// Whether the edited document is parked (another one is being worked on).
bool range_mode();

}  // namespace tavo
