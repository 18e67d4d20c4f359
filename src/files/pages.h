// Page ranges and the page geometry of the edited document: inserting pages
// of another document, writing pages out, the kana export, changing the
// number of lines per page.
#pragma once

#include <string>

#include "formats/braille_text.h"

namespace tavo {

void read_plus();
void write_plus();
void save_kana_file();
void conv_line();
// read_plus for the ESC menu: 1 when pages were inserted.
int read_plus_main();

// Parks the edited document in file_id[0] and puts it back.
void save_data_sts();
void load_data_sts();

// Asks a page range (start_pge, end_pge) for reading aloud (opt 0), output
// to the braille display (1), printing a file (2) or the document (3);
// 1 when confirmed, 0 when cancelled.
int ask_scope(int opt);

// The file and page dialog (ask_sts 2 insert from a file, 3 write to one).
int ask_rw_plus(int pge, int ask_sts);
// One of the two page fields (fld 2 start, 3 end); returns the next step:
// 1 back to the file name, 3 the end page, 4 cancel, 5 confirm.
int ask_begin_end(int fld, int* s_pge, int* e_pge);
// The other document's geometry against the parked one's; 1 go on.
int append_file_check();
// The three header lines of the kana text (CP932, CR LF) for the export
// file `shown_path`, with the settings now in force.
std::string kana_header_text(const std::string& shown_path, int page_col, int page_row);
// The header lines of the kana text being written (none in UTF-8 text
// unless the setting asks for them); 1 written.
int kana_write_header();
// The whole kana export of a document held as exchange text, as the export
// command writes it for all its pages (CP932 with the header lines, CR LF
// and the end byte; or UTF-8 with LF, the header lines only when the
// setting asks for them). `shown_path` names the file in the header.
std::string kana_export_text(const BrailleText& text, const std::string& shown_path, bool utf8);

}  // namespace tavo
