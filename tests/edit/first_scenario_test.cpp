#include <gtest/gtest.h>

#include "store/line_store.h"
#include "screen/platform/console.h"
#include "support/editor_harness.h"

namespace tavo::test {
namespace {

TEST(Scenario, OpenTypeSaveQuit) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "ABC DEF"}));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  ASSERT_FALSE(e.finished()) << e.screen();
  std::printf("%s\n", e.screen().c_str());
  for (int x = 68; x < 80; ++x) std::printf("%02X ", vram.cell[23][x].ch);
  EXPECT_EQ(now_line, 2);
  e.cells("G");
  e.settle();
  EXPECT_EQ(e.line(2), "GABC DEF");
  e.key(Key::F1);
  e.ch('y');
  e.settle();
  std::printf("%s\n", e.screen().c_str());
  for (auto& n : dir.list()) std::printf("file %s\n", n.c_str());
  e.key(Key::Escape);
  e.ch('q');
  e.settle();
  e.ch('y');
  e.settle();
  EXPECT_TRUE(e.finished());
}

}  // namespace
}  // namespace tavo::test
