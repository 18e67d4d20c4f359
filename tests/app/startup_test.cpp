#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "base/settings.h"
#include "files/files_fixture.h"
#include "platform/headless_machine.h"
#include "platform/console.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

// Start-up with its questions, and the way out.
class Startup : public ::testing::Test, public Session {
 protected:
  void SetUp() override { dir.write("A.TVO", tvo_file({"  #A", "AAA"})); }
  void answer(const std::string& digits) {
    for (int i = 0; i < 4; ++i) e.key(Key::Left);  // later rounds keep the cursor where it was
    for (int i = 0; i < 4; ++i) e.key(Key::Delete);
    e.text(digits);
    e.key(Key::Enter);
    e.settle();
  }
};

TEST_F(Startup, AGeometryOutOfRangeIsSaidAndAskedAgainAndEscKeepsTheOldOne) {
  start({"-N2810", "NEW"});
  e.ch('y');  // a new document
  e.settle();
  EXPECT_EQ(comment(), u8(u8"桁行数を入れて下さい [2810]")) << "the option's geometry is the default answer";
  struct Case { const char* typed; std::string said; } cases[] = {
      {"9910", u8(u8"[9910] は範囲を越えています。")},  // 99 cells
      {"1004", u8(u8"[1004] は範囲を越えています。")},  // 4 lines
      {"0922", u8(u8"[0922] は範囲を越えています。")},  // 9 cells
  };
  for (auto c : cases) {
    answer(c.typed);
    EXPECT_EQ(comment().substr(0, c.said.size()), c.said) << comment();
    e.key(Key::Enter);  // the acknowledgement
    e.settle();
    EXPECT_EQ(comment().substr(0, 30), u8(u8"桁行数を入れて下さい")) << c.typed << ": asked again";
  }
  e.key(Key::Escape);
  e.settle();
  EXPECT_EQ(cfg.n_page_col, 28) << "ESC gives back the geometry the question started with";
  EXPECT_EQ(cfg.n_page_row, 10);
  EXPECT_EQ(tavo::doc.max_edit, 0);
  EXPECT_EQ(comment().substr(0, 24), u8(u8"編集ファイル名：")) << "then the name is asked again";
}

TEST_F(Startup, WithTheShortScreenTheQuestionsStillUseRow23AndEditingStartsOnACleanScreen) {
  start({"-T"});
  EXPECT_EQ(comment(), u8(u8"編集ファイル名："));
  EXPECT_EQ(row(22), u8(u8"[ESC]:環境設定"));
  e.text("A");
  e.key(Key::Enter);
  e.settle();
  ASSERT_EQ(tavo::doc.max_edit, 1);
  EXPECT_EQ(cfg.y_row, 17);
  for (int y = 21; y <= 25; ++y) EXPECT_EQ(row(y), "") << "row " << y << " below the short screen";
}

TEST_F(Startup, TheEndGivesBackTheStartDirectoryAndAVisibleCursor) {
  start({"A.TVO"});
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
  ASSERT_EQ(::chdir(dir.file("sub").c_str()), 0);  // as the selector does
  e.key(Key::Escape);
  e.ch('q');
  e.ch('y');
  e.settle();
  ASSERT_TRUE(e.finished());
  EXPECT_EQ(e.exit_status(), 0);
  char buf[4096];
  EXPECT_EQ(std::string(::getcwd(buf, sizeof buf)), dir.path());
  EXPECT_TRUE(e.m.cursor_visible());
}

using Banner = World;

TEST_F(Banner, CarriesBothVersionsInAFrameAndTheNoticeUnlessSwitchedOff) {
  for (int notice : {1, 0}) {
    clrscr();
    gotoxy(1, 1);
    run.nif_guide = notice;
    print_version();
    EXPECT_EQ(screen_row(1), "");
    EXPECT_EQ(screen_row(2).find_first_not_of(' '), screen_row(2).find('='));
    EXPECT_NE(screen_row(3).find("Version 1.59bL01"), std::string::npos);
    EXPECT_NE(screen_row(4).find("For DOS/V"), std::string::npos);
    EXPECT_NE(screen_row(7).find("DOS/V Version 1.10bL01"), std::string::npos);
    EXPECT_EQ(screen_row(8), screen_row(2)) << "five lines between two frame lines";
    EXPECT_EQ(screen_row(9), "");
    for (int y = 10; y <= 13; ++y) EXPECT_EQ(screen_row(y).empty(), notice == 0) << "notice row " << y;
    EXPECT_EQ(screen_row(14), "");
    EXPECT_EQ(screen_row(15), "");
    EXPECT_EQ(wherey(), notice ? 16 : 10) << "two empty lines after the notice";
    EXPECT_FALSE(con.vram.cursor_visible);
  }
}

// What a fatal exit leaves, noted by the child on its way out.
std::string fatal_note;
HeadlessMachine* fatal_machine;
void note_fatal_exit() {
  char buf[4096];
  FILE* f = std::fopen(fatal_note.c_str(), "w");
  if (!f) return;
  std::fprintf(f, "%s\n%d\n", ::getcwd(buf, sizeof buf) ? buf : "?", fatal_machine->cursor_visible() ? 1 : 0);
  std::fclose(f);
}

TEST(FatalExit, TooLittleMemoryEndsWithStatusOneInTheStartDirectory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this test again from its start: it finds the parent's
  // directory in the environment.
  TempDir own;
  const char* given = std::getenv("TAVO_TEST_FATAL_DIR");
  const std::string dir = given ? given : own.path();
  ::setenv("TAVO_TEST_FATAL_DIR", dir.c_str(), 1);
  fatal_note = dir + "/note";
  auto child = [&] {
    static HeadlessMachine hm;
    fatal_machine = &hm;
    set_machine(&hm);
    if (world_init() != 0) std::_Exit(3);
    run.start_path = dir;
    const std::string sub = dir + "/sub";
    if (::mkdir(sub.c_str(), 0755) != 0 || ::chdir(sub.c_str()) != 0) std::_Exit(4);
    std::atexit(note_fatal_exit);
    ERREXT("メモリーが足りません\n");
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(1), "");
  ::unsetenv("TAVO_TEST_FATAL_DIR");
  EXPECT_EQ(own.read("note"), dir + "\n1\n") << "the start directory is current and the cursor shown";
}

}  // namespace
}  // namespace tavo::test
