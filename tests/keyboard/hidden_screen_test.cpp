// While the terminal is too small for the screen, typing must not change
// what no one can see: only the way out is taken.
#include <gtest/gtest.h>

#include "support/editor_harness.h"

namespace tavo::test {
namespace {

TEST(HiddenScreen, OnlyTheWayOutIsTakenAndItsQuestionsAnswered) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "ABC"}));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  e.m.hidden = true;
  e.take_bells();
  e.cells("G");
  e.key(Key::Down);
  e.key(Key::F1);
  e.ctrl('y');
  e.settle();
  EXPECT_EQ(e.line(2), "ABC") << "nothing typed reached the document";
  EXPECT_EQ(e.take_bells().size(), 7u) << "a beep for each refused key, the chord's four among them";

  e.key(Key::Escape);
  e.key(Key::Escape);  // the menu closes again: no harm in it
  e.key(Key::Escape);
  e.ch('x');  // a menu command refused
  e.key(Key::Escape);
  e.key(Key::Escape);
  e.ch('q');  // the quit command taken
  e.settle();
  EXPECT_EQ(e.row(23).substr(0, 18), "編集を終了しますか");
  e.ch('n');  // not yet
  e.key(Key::Escape);  // and out of the menu
  e.cells("G");
  e.settle();
  ASSERT_FALSE(e.finished());
  EXPECT_EQ(e.line(2), "ABC");

  e.m.hidden = false;
  e.cells("G");
  e.settle();
  EXPECT_EQ(e.line(2), "GABC") << "a window large enough again takes every key";
  e.m.hidden = true;
  e.key(Key::Escape);
  e.ch('q');
  e.ch('n');  // not saved
  e.ch('y');  // and ended
  e.settle();
  EXPECT_TRUE(e.finished()) << "the quit questions take their answers unseen";
  EXPECT_EQ(dir.read("DOC.TVO"), tvo_file({"  #A", "ABC"}));
}

}  // namespace
}  // namespace tavo::test
