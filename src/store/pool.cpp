#include "store/pool.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {

Pool pool;

namespace {

// A page serves 4096 bytes of cell buffers or 256 line records; on this
// machine the records are larger than on the original one, so every page
// is made big enough for either use.
constexpr size_t kPageBytes = std::max<size_t>(PAGE_SIZE, PT_LIN * sizeof(LINE_));

unsigned char* obtain_page() {
  return static_cast<unsigned char*>(::operator new(kPageBytes, std::align_val_t{alignof(LINE_)}, std::nothrow));
}

void give_back(unsigned char* p) {
  if (p) ::operator delete(p, std::align_val_t{alignof(LINE_)});
}

LINE_* records(int pg) { return reinterpret_cast<LINE_*>(pool.mem_page[pg].mem_buf); }
int slot_size(int page_col) { return page_col + 4; }

int search_page(int kind, int page_col) {
  int want = kind == 1 ? 1 : page_col;
  int spare = -1;
  // Loading fills the pages in order: without this a long document would
  // be searched from its first page for every line.
  while (pool.scan_from <= pool.mem_page_max && pool.mem_page[pool.scan_from].mem != 1) ++pool.scan_from;
  for (int i = pool.scan_from; i <= pool.mem_page_max; ++i) {
    MEM_PAGE& m = pool.mem_page[i];
    if (m.sts == want && m.mem == 1) return i;
    if (spare < 0 && m.mem == 1 && m.sts == 0) spare = i;
  }
  if (spare < 0) return -1;
  MEM_PAGE& m = pool.mem_page[spare];
  m.sts = static_cast<uint8_t>(want);
  m.mem = 1;
  std::memset(m.mem_buf, 0, kPageBytes);
  return spare;
}

}  // namespace

void mem_release() {
  for (auto& m : pool.mem_page) {
    if (m.mem == 1 || m.mem == 2) give_back(m.mem_buf);
    m = MEM_PAGE{};
  }
  pool.mem_page_max = -1;
  pool.scan_from = 0;
}

int mem_init(int page_col) {
  mem_release();
  int wanted = std::clamp(pool.mem_pages_wanted, 0, MEM_PAGES);
  int got = 0;
  for (; got < wanted; ++got) {
    unsigned char* p = obtain_page();
    if (!p) break;
    pool.mem_page[got].mem_buf = p;
    pool.mem_page[got].mem = 1;
  }
  pool.mem_page_max = got - 1;
  if (pool.mem_page_max <= 2) {
    mem_release();
    return -1;
  }
  for (int i = 0; i <= pool.mem_page_max; ++i) {
    MEM_PAGE& m = pool.mem_page[i];
    m.mem = 1;
    m.sts = 0;
    m.max = 0;
    m.nxt = 0;
    std::memset(m.mem_buf, 0, kPageBytes);
  }
  calc_max_pge(page_col);
  return 0;
}

int max_lines_for(int cols) {
  long dt = PAGE_SIZE / (cols + 4);
  long pages = pool.mem_page_max + 1;
  return static_cast<int>(pages * PT_LIN / (PT_LIN + dt) * dt);
}

void calc_max_pge(int page_col) {
  pool.pt_lin = PT_LIN;
  pool.dt_lin = PAGE_SIZE / (page_col + 4);
  pool.max_line = max_lines_for(page_col);
}

LINE_* pge_alloc(int page_col) {
  int p = search_page(1, page_col);
  if (p < 0) return nullptr;
  int d = search_page(0, page_col);
  if (d < 0) return nullptr;
  MEM_PAGE& dp = pool.mem_page[d];
  MEM_PAGE& np = pool.mem_page[p];

  int slot = -1;
  for (int i = dp.nxt; i < pool.dt_lin; ++i)
    if (dp.mem_buf[i * slot_size(page_col)] == 0) {
      slot = i;
      break;
    }
  if (slot < 0) {
    dp.mem = 2;
    return nullptr;
  }
  int rec = -1;
  LINE_* recs = records(p);
  for (int i = np.nxt; i < pool.pt_lin; ++i)
    if (!recs[i].use) {
      rec = i;
      break;
    }
  if (rec < 0) {
    np.mem = 2;
    return nullptr;
  }
  unsigned char* s = dp.mem_buf + slot * slot_size(page_col);
  s[0] = 1;
  LINE_* r = &recs[rec];
  r->m_buf = s + 1;
  r->use = 1;
  r->pt_pg = static_cast<uint8_t>(p);
  r->dt_pg = static_cast<uint8_t>(d);
  ++np.max;
  ++dp.max;
  np.nxt = static_cast<int16_t>(rec);
  dp.nxt = static_cast<int16_t>(slot);
  if (np.max >= pool.pt_lin) np.mem = 2;
  if (dp.max >= pool.dt_lin) dp.mem = 2;
  return r;
}

void pge_free(LINE_* line) {
  if (!line) return;
  for (int pg : {static_cast<int>(line->dt_pg), static_cast<int>(line->pt_pg)}) {
    MEM_PAGE& m = pool.mem_page[pg];
    if (m.max > 0) --m.max;
    if (m.max == 0) m.sts = 0;
    m.mem = 1;
    m.nxt = 0;
    pool.scan_from = std::min(pool.scan_from, pg);
  }
  line->m_buf[-1] = 0;
  line->use = 0;
}

void free_unuse() {
  for (int i = 0; i < MEM_PAGES; ++i) {
    MEM_PAGE& m = pool.mem_page[i];
    if (m.mem != 0 && m.mem != 3 && m.sts == 0) {
      give_back(m.mem_buf);
      m.mem_buf = nullptr;
      m.mem = 3;
    }
  }
}

void realloc_pge() {
  for (int i = 0; i < MEM_PAGES; ++i) {
    MEM_PAGE& m = pool.mem_page[i];
    if (m.mem != 3) continue;
    unsigned char* p = obtain_page();
    if (!p) return;  // this page and the later ones stay released
    m.mem_buf = p;
    m.mem = 1;
    m.sts = 0;
    m.max = 0;
    m.nxt = 0;
    std::memset(p, 0, kPageBytes);
    pool.scan_from = std::min(pool.scan_from, i);
  }
}

}  // namespace tavo
