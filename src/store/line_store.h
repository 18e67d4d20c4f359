// The document: a doubly linked list of lines of fixed width, its anchors,
// geometry and cursor.
#pragma once

#include <cstdint>
#include <string>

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

constexpr uint8_t FILLER = 0xFF;  // the not yet written part of a line

extern LINE_* root;
extern LINE_* end_pt;
extern LINE_* ep;
extern LINE_* scrn_top;
extern int now_line;
extern int dx;
extern int dy;
extern int m_line;
extern int u_line;
extern int page_col;
extern int page_row;
extern int page_max;
extern int max_edit;
extern std::string path_name;    // the document's path as shown and spoken (CP932)
extern std::string path_native;  // the same path as the file system names it
extern int new_file;
extern int update;
extern int lin_update;
extern int mem_full;
extern int edit_file_no;

// The marked position.
extern LINE_* m_ep;
extern LINE_* m_scrn_top;
extern int m_now_line, m_dx, m_dy;

// The parked state of the edited document while another one is worked on.
struct F_ID {
  std::string path_name;
  std::string path_native;
  LINE_* root;
  LINE_* scrn_top;
  LINE_* ep;
  LINE_* end_pt;
  int new_file;
  int update;
  int lin_update;
  int now_line;
  int dx;
  int dy;
  int page_row;
  int page_col;
  int m_line;
};
constexpr int MAX_FILE = 2;
extern F_ID file_id[MAX_FILE];
extern int max_file;
// The open document's anchors, taken and put back when documents are switched.
F_ID current_document();
void restore_document(const F_ID& f);

LINE_* alloc_line(LINE_* prev);
void free_line(LINE_* line);
// Takes a line out of the document (anchors and m_line follow) without freeing it.
void unlink_line(LINE_* line);
void clear_buff(LINE_* first);
LINE_* get_new_line();
int n_strlen(const uint8_t* buf);
void set_line_eol();
int get_page_gyou(int lin);
// A page line kept in place: line `lin` begins a page and page lines are on.
bool protected_page_line(int lin);
int get_now_page();
// The cursor's line number as shown: within its page while page lines are kept.
int shown_line_no();
void set_jump_line(int lin);
void page_haed_ajust(int pg);
void page_ajust();
void mark_ajust_ins();
void mark_ajust_del();
int set_data(int pge);

// Sets both forms of the document path from a name the file system uses.
void set_document_path(const std::string& native);

}  // namespace tavo
