// The document's anchors, geometry and cursor.
#include "store/line_store.h"

#include "platform/cp932.h"

namespace tavo {

LINE_* root;
LINE_* end_pt;
LINE_* ep;
LINE_* scrn_top;
int now_line = 1;
int dx = 1;
int dy = 1;
int m_line;
int u_line;
int page_col = 32;
int page_row = 22;
int page_max;
int max_edit;
std::string path_name;
std::string path_native;
int new_file;
int update;
int lin_update;
int mem_full;
int edit_file_no;

LINE_* m_ep;
LINE_* m_scrn_top;
int m_now_line = 1, m_dx = 1, m_dy = 1;

F_ID file_id[MAX_FILE];
int max_file = MAX_FILE;

F_ID current_document() {
  return F_ID{path_name,  path_native, root, scrn_top, ep,       end_pt,   new_file, update,
              lin_update, now_line,    dx,   dy,       page_row, page_col, m_line};
}

void restore_document(const F_ID& f) {
  path_name = f.path_name;
  path_native = f.path_native;
  root = f.root;
  scrn_top = f.scrn_top;
  ep = f.ep;
  end_pt = f.end_pt;
  new_file = f.new_file;
  update = f.update;
  lin_update = f.lin_update;
  now_line = f.now_line;
  dx = f.dx;
  dy = f.dy;
  page_row = f.page_row;
  page_col = f.page_col;
  m_line = f.m_line;
}

void set_document_path(const std::string& native) {
  path_native = native;
  path_name = cp932_from_utf8(native);
}

}  // namespace tavo
