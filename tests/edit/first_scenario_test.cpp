#include <gtest/gtest.h>

#include "base/settings.h"
#include "platform/console.h"
#include "store/line_store.h"
#include "support/editor_harness.h"

namespace tavo::test {
namespace {

TEST(Session, OpensOnTheFirstTextLineWithTheStatusAndGuideRows) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "ABC DEF"}));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  ASSERT_FALSE(e.finished());
  EXPECT_EQ(tavo::doc.now_line, 2);
  EXPECT_EQ(e.row(1).substr(0, 13), "   1P    2:1 ");
  EXPECT_EQ(e.row(3).substr(0, 6), "   2: ");
  EXPECT_EQ(e.row(24).substr(0, 13), "     保管  ｶﾅ") << "the function keys under the comment line";
  EXPECT_EQ(con.vram.cur_y, 3);
  EXPECT_EQ(con.vram.cur_x, 7);
  EXPECT_EQ(e.row(23).substr(0, 12), "      あいう") << "the kana guide of the current line, under the line numbers";
  e.cells("G");
  e.settle();
  EXPECT_EQ(e.line(2), "GABC DEF");
  EXPECT_EQ(e.row(1).substr(6, 7), "   2:2 ");
}

TEST(Session, ANewDocumentAsksItsGeometry) {
  TempDir dir;
  Editor e;
  e.start({dir.file("NEW")});
  ASSERT_FALSE(e.finished());
  e.ch('y');  // a new file
  e.settle();
  for (int i = 0; i < 4; ++i) e.key(Key::Delete);
  e.text("2810");
  e.key(Key::Enter);
  e.settle();
  ASSERT_FALSE(e.finished());
  EXPECT_EQ(tavo::doc.page_col, 28);
  EXPECT_EQ(tavo::doc.page_row, 10);
  EXPECT_EQ(tavo::doc.path_native, dir.file("NEW.TVO"));
  EXPECT_EQ(tavo::doc.new_file, 1);
  e.cells("AB");
  e.key(Key::F1);
  e.ch('y');
  e.settle();
  EXPECT_TRUE(dir.exists("NEW.TVO"));
  EXPECT_EQ(dir.read("NEW.TVO").substr(504, 8), "00012810");
}

TEST(Session, ABadDocumentEndsWithAMessageAndTouchesNothing) {
  TempDir dir;
  dir.write("BAD.TVO", "garbage\r\n");
  Editor e;
  e.start({dir.file("BAD.TVO")});
  e.ch('x');  // the header message waits for a key
  e.key(Key::Escape);  // then no other name
  e.ch('n');           // and no set-up
  e.settle();
  EXPECT_TRUE(e.finished());
  EXPECT_EQ(dir.read("BAD.TVO"), "garbage\r\n");
}

}  // namespace
}  // namespace tavo::test
