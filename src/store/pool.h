// The page pool: fixed pages holding line records (node pages) or the cell
// buffers of lines of one width (data pages). It gives the document a hard,
// predictable limit on its number of lines.
#pragma once

#include <cstdint>

namespace tavo {

struct LINE_;

constexpr int PAGE_SIZE = 4096;
constexpr int MEM_PAGES = 160;
constexpr int PT_LIN = 256;

struct MEM_PAGE {
  uint8_t mem;  // 0 no memory, 1 has room, 2 full, 3 handed back
  uint8_t sts;  // 0 unassigned, 1 node page, else data page of that width
  int16_t max;  // slots in use
  int16_t nxt;  // where the next search for a free slot starts
  unsigned char* mem_buf;
};

// The pool and its limits.
struct Pool {
  MEM_PAGE mem_page[MEM_PAGES] = {};  // the pages
  int mem_page_max = -1;              // the last page obtained, -1 none
  int pt_lin = PT_LIN;                // line records a node page holds
  int dt_lin = 1;                     // cell buffers a data page holds at the current width
  int max_line = 0;                   // lines the pool can hold at the current width
  int mem_pages_wanted = MEM_PAGES;   // pages to obtain (at most MEM_PAGES)
  int mem_full = 0;                   // the pool overflowed; no line can be added
  int scan_from = 0;                  // pages before this one have no room: searches start here
};
extern Pool pool;

// Builds the pool for lines of `page_col` cells: 0 on success, -1 when it
// cannot be built.
int mem_init(int page_col);
void mem_release();  // returns every page to the system
void calc_max_pge(int page_col);
// Lines the pool holds for lines of `cols` cells.
int max_lines_for(int cols);
// A line record and its cells for lines of `page_col` cells.
LINE_* pge_alloc(int page_col);
void pge_free(LINE_* line);
void free_unuse();
void realloc_pge();

}  // namespace tavo
