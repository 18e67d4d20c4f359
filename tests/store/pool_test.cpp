#include "store/pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/line_store.h"
#include "store/undo.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Pool : public World {
 protected:
  void TearDown() override {
    World::TearDown();
    pool.mem_pages_wanted = MEM_PAGES;
    mem_init(tavo::doc.page_col);
  }
};

TEST_F(Pool, CapacityFollowsPagesAndWidth) {
  struct Case { int pages, cols, max_line; } cases[] = {
      {80, 32, 6215},   // (80*256)/369*113
      {160, 32, 12543},
      {4, 32, 2 * 113},
      {160, 65, 160 * 256 / (256 + 59) * 59},
  };
  for (auto c : cases) {
    clear_buff(tavo::doc, tavo::doc.root);
    tavo::doc.root = nullptr;
    pool.mem_pages_wanted = c.pages;
    ASSERT_EQ(mem_init(tavo::doc.page_col), 0);
    tavo::doc.page_col = c.cols;
    calc_max_pge(tavo::doc.page_col);
    EXPECT_EQ(pool.max_line, c.max_line) << c.pages << " pages, " << c.cols << " cells";
  }
  pool.mem_pages_wanted = 3;
  EXPECT_EQ(mem_init(tavo::doc.page_col), -1) << "three pages are too few";
}

TEST_F(Pool, FreedSlotIsReusedFirstAndPagesChangeWidth) {
  doc({});
  std::vector<LINE_*> l;
  for (int i = 0; i < 5; ++i) l.push_back(alloc_line(tavo::doc, tavo::doc.end_pt));
  uint8_t* second = l[1]->m_buf;
  free_line(tavo::doc, l[1]);
  LINE_* again = alloc_line(tavo::doc, tavo::doc.end_pt);
  EXPECT_EQ(again->m_buf, second) << "the lowest free slot is taken again";

  // With every line of width 32 gone, the same pages serve width 28.
  clear_buff(tavo::doc, tavo::doc.root);
  tavo::doc.root = nullptr;
  for (int i = 0; i <= pool.mem_page_max; ++i) EXPECT_EQ(pool.mem_page[i].sts, 0) << i;
  tavo::doc.page_col = 28;
  calc_max_pge(tavo::doc.page_col);
  LINE_* n = alloc_line(tavo::doc, nullptr);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(pool.mem_page[n->dt_pg].sts, 28);
  EXPECT_EQ(n->dt_pg, 1) << "page 0 is the node page, page 1 the first data page";
  free_line(tavo::doc, n);
}

TEST_F(Pool, DocumentStopsAtCapacityCountingLineMemory) {
  clear_buff(tavo::doc, tavo::doc.root);
  tavo::doc.root = nullptr;
  pool.mem_pages_wanted = 4;
  ASSERT_EQ(mem_init(tavo::doc.page_col), 0);
  doc({"A"});
  copy_to_u_buf(tavo::doc, tavo::doc.root);
  EXPECT_EQ(undo.u_line, 1);
  while (tavo::doc.m_line + undo.u_line < pool.max_line) ASSERT_NE(get_new_line(tavo::doc), nullptr);
  press('x');  // the overflow report waits for a key
  EXPECT_EQ(get_new_line(tavo::doc), nullptr);
  EXPECT_EQ(pool.mem_full, 1);
  EXPECT_EQ(tavo::doc.m_line + undo.u_line, pool.max_line);
  free_line(tavo::doc, tavo::doc.end_pt->prv_p);
  EXPECT_EQ(pool.mem_full, 0);
  EXPECT_NE(get_new_line(tavo::doc), nullptr) << "freeing one line makes room again";
  EXPECT_EQ(m.bells.back(), 3);
}

TEST_F(Pool, UnassignedPagesAreHandedBackAroundAProgramAndTakenAgain) {
  doc({"A", "B"});  // page 0 holds the records, page 1 the cells
  const int before = pool.max_line;
  free_unuse();
  EXPECT_EQ(pool.mem_page[0].mem, 1);
  EXPECT_EQ(pool.mem_page[1].mem, 1);
  for (int i = 2; i <= pool.mem_page_max; ++i) EXPECT_EQ(pool.mem_page[i].mem, 3) << i;
  EXPECT_EQ(line(2), "B") << "the document's pages stay";
  ASSERT_NE(alloc_line(tavo::doc, tavo::doc.end_pt), nullptr) << "its pages still have room";
  tavo::doc.page_col = 28;  // a page of another width would need a page that was handed back
  EXPECT_EQ(pge_alloc(tavo::doc.page_col), nullptr);
  tavo::doc.page_col = 32;
  realloc_pge();
  for (int i = 2; i <= pool.mem_page_max; ++i) {
    EXPECT_EQ(pool.mem_page[i].mem, 1) << i;
    EXPECT_EQ(pool.mem_page[i].sts, 0) << i;
    EXPECT_EQ(pool.mem_page[i].max, 0) << i;
  }
  EXPECT_EQ(pool.max_line, before);
  tavo::doc.page_col = 28;
  LINE_* n = pge_alloc(tavo::doc.page_col);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->dt_pg, 2);
  pge_free(n);
  tavo::doc.page_col = 32;
}

}  // namespace
}  // namespace tavo::test
