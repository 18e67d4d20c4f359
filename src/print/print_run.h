// A print run as the user gives it: the edited document, document files
// (one, or those marked in the selector) or the short phrases, in copies
// and sides, with the paper questions, the pause and stop keys, the
// progress line and the report at the end; and the serial output command.
// The bytes are the print core's (print_pass.h); this is where they meet
// the user, the settings and the devices.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/print_options.h"
#include "print/print_pass.h"
#include "print/print_sink.h"

namespace tavo {

// One source of a run: its lines as cells, its geometry and its names.
struct PrintSource {
  int src = P_MEMO;
  std::vector<std::string> lines;  // the edited document with its empty last line, a file's lines, the phrases
  int page_row = 22;
  int page_col = 32;
  std::string pr_name;   // printed and announced (80 bytes at most)
  std::string name_buf;  // the heading of ink sheets
};

// The run in progress.
struct PrintRun {
  std::string pr_name;       // the name the questions and the progress line show
  int pr_cnt = 1;            // the copy being printed, from 1
  int copies = 1;            // copies of the run
  int pr_abort_flg = 0;      // the user stopped the run
  int pg_bak = 0;            // the page the progress line showed last
  int start_pge = 1;         // the pages printed
  int end_pge = 999;
  int voice_flg_bak = -1;    // speech while a pass holds the printer port (-1: not switched off)
  int j_com_bak = -1;        // the braille display link while a pass holds the serial port
  bool pausable = false;     // the bytes go to the printer port: the pause key holds them
  bool serial = false;       // ... to the serial port
  bool polls_itself = false; // the sink asks the keys between bytes
  PrintFault fault = PrintFault::None;  // why the run could not go on
  std::unique_ptr<PrintSink> sink;      // open from the run's first source to its end
  // Tests put another sink here; empty: the one TAVO_PRINTER names.
  std::function<std::unique_ptr<PrintSink>()> sink_factory;
};
extern PrintRun prn;

// A fresh run state; the test sink stays.
void print_run_reset();

// One print run with the current options.
void print_main();
// Printing document files: 1 finished, 0 stopped, -1 nothing printed.
int print_file_sele();
// Reads a document file for printing into `s` (the edited document is not
// touched); 1 ready, 0 refused (the user was told why).
int print_file_open(const std::string& path, PrintSource& s);
// The edited document (sts 0) or the short phrases (sts 1) as a source.
PrintSource print_name_set(int sts);
// Every copy and side of one source; `first`: the run's first source (the
// braille font goes only before it). 1 finished, 0 stopped or failed.
int print_pr_data(const PrintSource& s, bool first);
// One pass over the pages of a source.
PassResult print_data_main(const PrintSource& s, const PrintOptions& opt, int side, PrintOut& out);
// The pause and stop keys, asked between bytes and pages.
PortPoll print_key_check();
// The paper question: 13 go on, 27 stopped.
int print_wait_msg(const char* msg);
// The progress line; page 0 shows the page shown last.
void print_guide_smsg(int page);

// Whether the speech device sits on the printer port (and must be quiet
// while a pass holds it).
bool voice_pr_type();

// The serial output command: a page range of the edited document over the
// serial line.
void print_data();

}  // namespace tavo
