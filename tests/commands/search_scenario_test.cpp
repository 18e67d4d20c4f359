// Searching, replacing and the help through the whole program: the keys as
// the terminal gives them, the cells typed as chords into the fields.
#include <gtest/gtest.h>

#include "edit/search.h"
#include "help/help_pages.h"
#include "platform/cp932.h"
#include "speech/speech_fixture.h"
#include "store/line_store.h"
#include "support/editor_harness.h"

namespace tavo::test {
namespace {

using tavo::testing::utf8;

TEST(SearchSession, FindReplaceAndHelp) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", " AB CD AB", " XY", " AB"}));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  ASSERT_FALSE(e.finished());
  e.key(Key::F6);  // the search string
  e.settle();
  EXPECT_EQ(utf8_from_cp932(e.row(23)).substr(0, 18), utf8(u8"検索文字列：")) << e.screen();
  e.cells("AB");
  e.key(Key::Enter);
  e.settle();
  EXPECT_EQ(tavo::doc.now_line, 2) << "F6 alone does not move";
  e.key(Key::Down, MOD_CTRL);
  e.settle();
  EXPECT_EQ(tavo::doc.dx, 2);
  e.key(Key::Down, MOD_CTRL);
  e.key(Key::Down, MOD_CTRL);
  e.settle();
  EXPECT_EQ(tavo::doc.now_line, 4);
  e.key(Key::Down, MOD_CTRL);
  e.settle();
  EXPECT_EQ(utf8_from_cp932(e.row(23)), utf8(u8"文字列が見つかりません"));
  EXPECT_EQ(tavo::doc.now_line, 4);

  e.key(Key::F6, MOD_SHIFT);  // replace: the search string from the history, then a new one
  e.key(Key::Up);
  e.key(Key::Enter);
  e.cells("Q");
  e.key(Key::Enter);
  e.settle();
  EXPECT_NE(utf8_from_cp932(e.row(23)).find(utf8(u8"全部一度に置換しますか")), std::string::npos) << e.screen();
  e.ch('y');
  e.settle();
  EXPECT_EQ(utf8_from_cp932(e.row(23)), utf8(u8"    3 個の文字列を置換しました"));
  EXPECT_EQ(e.line(2), " Q CD Q");
  EXPECT_EQ(e.line(4), " Q");
  EXPECT_EQ(tavo::doc.now_line, 4) << "back where it was given";

  e.key(Key::F1, MOD_SHIFT);  // the help
  e.settle();
  EXPECT_EQ(e.row(2), help_page(1)[0]);
  e.key(Key::Down);
  e.settle();
  EXPECT_EQ(e.row(2), help_page(2)[0]);
  e.key(Key::Escape);
  e.settle();
  EXPECT_EQ(e.line(2), " Q CD Q");
  EXPECT_NE(e.row(24).find("保管"), std::string::npos) << "the editing screen is back";
}

}  // namespace
}  // namespace tavo::test
