// The speech commands: settings that shape what is spoken, the position and
// status reports, and reading aloud at the cursor and over ranges of lines.
#pragma once

#include <string>

namespace tavo {

// The reading commands' state.
struct Reading {
  // The progress line of a page-range reading (empty in the other ranges).
  // It covers the first editing row, so it is drawn again with every line:
  // a new screen would wipe it.
  std::string progress;
};
extern Reading reading;

// The reading ranges.
enum ReadRange { read_gamen = 0, read_page = 1, read_file = 2, read_topnow = 3, read_nowend = 4, read_part = 5 };


// Reads a range of lines aloud with the reading keys; returns 1 when it ran
// to its end, 0 when stopped (ESC or speech switched off).
int voice_read_down(int opt);

// Command handlers (codes 80-104).
void voice_mode();
void voice_char_mode();
void voice_ikitugi();
void voice_cancel();
void voice_yomi_mode();
void voice_yomi_tenj();
void voice_yomi_kana();
void voice_yomi_zkna();
void voice_page_yomi();
void voice_speed();
void voice_info();
void voice_read_pos();
void voice_all_set();
void voice_read_line();
void voice_ltop_cp();
void voice_cp_lend();
void voice_read_gamen();
void voice_read_page();
void voice_read_file();
void voice_read_top2now();
void voice_read_now2end();
void voice_read_part();

}  // namespace tavo
