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

extern MEM_PAGE mem_page[MEM_PAGES];
extern int mem_page_max;
extern int pt_lin;
extern int dt_lin;
extern int max_line;
// Number of pages the pool tries to obtain (at most MEM_PAGES).
extern int mem_pages_wanted;

int mem_init();  // 0 on success, -1 when the pool cannot be built
void mem_release();  // returns every page to the system
void calc_max_pge();
// Lines the pool holds for lines of `cols` cells.
int max_lines_for(int cols);
LINE_* pge_alloc();
void pge_free(LINE_* line);
void free_unuse();
void realloc_pge();

}  // namespace tavo
