// Continuous scrolling goes at a pace a person can follow and stop: the
// digits set it, any other key stops it where it is.
#include <gtest/gtest.h>

#include "store/line_store.h"
#include "support/editor_harness.h"

namespace tavo::test {
namespace {

TEST(Roll, GoesAtItsPaceAndStopsOnAKey) {
  TempDir dir;
  std::vector<std::string> lines(400, "ABC");
  dir.write("DOC.TVO", tvo_file(lines));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  const int top = tavo::doc.now_line;
  e.key(Key::PageUp);  // rolls towards the end, at the fastest pace
  e.wait_ms(300);
  e.ch('x');  // stops it
  e.settle();
  const int fastest = tavo::doc.now_line - top;
  EXPECT_GE(fastest, 5) << "about one line in 30 ms";
  EXPECT_LE(fastest, 12) << "not the end of the document at once";

  const int before = tavo::doc.now_line;
  e.key(Key::PageUp);
  e.ch('0');  // the slowest: 1.8 s a line
  e.wait_ms(3000);
  e.key(Key::Escape);
  e.settle();
  EXPECT_LE(tavo::doc.now_line - before, 4);
  EXPECT_GE(tavo::doc.now_line - before, 1);

  const int back_from = tavo::doc.now_line;
  e.key(Key::PageDown);  // towards the start, still at the speed chosen
  e.ch('9');
  e.wait_ms(150);
  e.key(Key::Escape);
  e.settle();
  EXPECT_LT(tavo::doc.now_line, back_from);
}

}  // namespace
}  // namespace tavo::test
