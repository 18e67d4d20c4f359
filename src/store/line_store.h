// The document: a doubly linked list of lines of fixed width, its anchors,
// geometry and cursor.
#pragma once

#include <cstdint>
#include <string>

#include "braille/cell_code.h"

namespace tavo {

struct LINE_ {
  LINE_* nxt_p;
  LINE_* prv_p;
  uint8_t* m_buf;  // page_col + 3 bytes in a data page
  uint8_t pt_pg;
  uint8_t dt_pg;
  uint8_t space : 6;
  uint8_t use : 1;
  uint8_t p_gyo : 1;
};
using LINE = LINE_;


// The open document: its lines, where the cursor and the screen stand,
// its geometry and its name. Parking a document while another is worked
// on (file_id[0]) copies the whole of it.
struct Document {
  LINE_* root = nullptr;      // the first line
  LINE_* end_pt = nullptr;    // the last line (the empty last line)
  LINE_* ep = nullptr;        // the cursor's line
  LINE_* scrn_top = nullptr;  // the first line on the screen
  int now_line = 1;           // the cursor's line number, from 1
  int dx = 1;                 // the cursor's cell, from 1 (may be page_col + 1)
  int dy = 1;                 // the cursor's screen row, from 1
  int m_line = 0;             // lines in the document
  int page_col = 32;          // cells per line
  int page_row = 22;          // lines per page
  int page_max = 0;           // pages, as the file header gave them
  int max_edit = 0;           // 1 when a document is loaded
  int edit_file_no = 0;       // the document's number (shown from 1)
  std::string path_name;      // the path as shown and spoken (CP932)
  std::string path_native;    // the same path as the file system names it
  int new_file = 0;           // not saved under its name yet; in a parking slot -1: empty
  int update = 0;             // changed since it was saved
  int lin_update = 0;         // lines were added or removed, or the page layout changed
};
extern Document doc;
using F_ID = Document;

// The marked position.
struct Mark {
  LINE_* m_ep = nullptr;        // the marked line
  LINE_* m_scrn_top = nullptr;  // the first line on the screen with the mark set
  int m_now_line = 1;           // the marked line's number
  int m_dx = 1;                 // the marked cell
  int m_dy = 1;                 // the screen row of the marked line
};
extern Mark mark;

constexpr int MAX_FILE = 2;
// Parking slots for the edited document while another one is worked on.
extern Document file_id[MAX_FILE];

F_ID current_document();
void restore_document(const F_ID& f);

LINE_* alloc_line(Document& d, LINE_* prev);
void free_line(Document& d, LINE_* line);
// Takes a line out of the document (anchors and m_line follow) without freeing it.
void unlink_line(Document& d, LINE_* line);
void clear_buff(Document& d, LINE_* first);
LINE_* get_new_line(Document& d);
int n_strlen(const uint8_t* buf);
void set_line_eol(Document& d);
int get_page_gyou(const Document& d, int lin);
// A page line kept in place: line `lin` begins a page and page lines are on.
bool protected_page_line(const Document& d, int lin);
int get_now_page(const Document& d);
// The cursor's line number as shown: within its page while page lines are kept.
int shown_line_no(const Document& d);
// Puts the cursor line (and the screen's first line) on line `lin`; at the
// end of the list it steps back once, so the empty last line is not taken.
void walk_from_root(Document& d, int lin);
void page_haed_ajust(Document& d, int pg);
void page_ajust(Document& d);
void mark_ajust_ins(const Document& d, Mark& m);
void mark_ajust_del(const Document& d, Mark& m);
// Joins the lines read (d) into the parked document before page `pge`.
int set_data(Document& d, Document& parked, int pge);

// Sets both forms of the document path from a name the file system uses.
void set_document_path(const std::string& native);

}  // namespace tavo
