#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/app.h"
#include "app/definition.h"
#include "app/profile.h"
#include "base/settings.h"
#include "docfile/drives.h"
#include "files/files_fixture.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Profile : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    here.dir.write("DOC.TVO", tvo_file({"A"}));
    here.dir.write("My Book.TVO", tvo_file({"A"}));
  }
  void read(const std::string& line) {
    app.cmd_line_file.clear();
    run.prof_line = run.prof_dy = run.prof_dx = 1;
    read_profile(line.c_str());
  }
  InTempDir here;
};

TEST_F(Profile, ALineGivesTheDocumentAndThePosition) {
  struct Case {
    std::string line, file;
    int line_no, row, cell;
  } cases[] = {
      {here.dir.file("DOC.TVO") + " 120 5 7\r\n", here.dir.file("DOC.TVO"), 120, 5, 7},
      {here.dir.file("DOC.TVO") + ",0,-3\t9", here.dir.file("DOC.TVO"), 1, 1, 9},  // raised to 1
      {"DOC.TVO 3", here.dir.file("DOC.TVO"), 3, 1, 1},  // as far as the fields go
      {"\"" + here.dir.file("My Book.TVO") + "\" 4 5 6\r\n", here.dir.file("My Book.TVO"), 4, 5, 6},
      {" " + here.dir.file("DOC.TVO") + " 120 5 7", "", 1, 1, 1},  // a line that begins with a space
      {here.dir.file("GONE.TVO") + " 120 5 7", "", 1, 1, 1},       // a document that is no more
  };
  for (const auto& c : cases) {
    read(c.line);
    EXPECT_EQ(app.cmd_line_file, c.file) << c.line;
    EXPECT_EQ(run.prof_line, c.line_no) << c.line;
    EXPECT_EQ(run.prof_dy, c.row) << c.line;
    EXPECT_EQ(run.prof_dx, c.cell) << c.line;
  }
}

TEST_F(Profile, ADriveThatIsNotThereNowIsPassedOver) {
  std::string floppy = here.dir.file("floppy");
  drive_table_set("A=" + floppy);
  read(floppy + "/X.TVO 120 5 7");
  EXPECT_EQ(app.cmd_line_file, "");
  ::mkdir(floppy.c_str(), 0755);
  here.dir.write("floppy/X.TVO", tvo_file({"A"}));
  read(floppy + "/X.TVO 120 5 7");
  EXPECT_EQ(app.cmd_line_file, floppy + "/X.TVO");
  EXPECT_EQ(run.prof_line, 120);
  drive_table_set("");
}

TEST_F(Profile, APathWithSpacesAndQuotesIsWrittenSoThatItReadsBack) {
  here.dir.write("a \"b\", c.TVO", tvo_file({"A"}));
  run.start_path = here.dir.path();
  set_document_path(here.dir.file("a \"b\", c.TVO"));
  tavo::doc.now_line = 30;
  tavo::doc.dy = 4;
  tavo::doc.dx = 2;
  write_profile();
  std::string written = here.dir.read("TAVO.PRF");
  EXPECT_EQ(written.substr(written.size() - 10), "\" 30 4 2\r\n");
  read(written);
  EXPECT_EQ(app.cmd_line_file, here.dir.file("a \"b\", c.TVO"));
  EXPECT_EQ(run.prof_line, 30);
  EXPECT_EQ(run.prof_dy, 4);
  EXPECT_EQ(run.prof_dx, 2);
}

TEST_F(Profile, APathLongerThanADefinitionLineIsRememberedWhole) {
  std::string dir = here.dir.path();
  for (int i = 0; i < 5; ++i) {
    dir += "/" + std::string(240, static_cast<char>('a' + i));
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  }
  std::string doc = dir + "/DOC.TVO";
  ASSERT_GT(doc.size(), 1100u);
  here.dir.write(doc.substr(here.dir.path().size() + 1), tvo_file({"A"}));
  run.start_path = here.dir.path();
  set_document_path(doc);
  tavo::doc.now_line = 12;
  tavo::doc.dy = 3;
  tavo::doc.dx = 4;
  write_profile();
  app.cmd_line_file.clear();
  run.prof_line = run.prof_dy = run.prof_dx = 1;
  cfg.profile = 1;
  read_def_files(2);
  EXPECT_EQ(app.cmd_line_file, doc);
  EXPECT_EQ(run.prof_line, 12);
  EXPECT_EQ(run.prof_dx, 4);
}

struct ProfileSession : ::testing::Test, Session {
  void quit() {
    e.key(Key::Escape);
    e.ch('q');
    e.ch('y');
    e.settle();
    ASSERT_TRUE(e.finished());
  }
};

TEST_F(ProfileSession, TheProgramResumesWhereItWasLeftWithinTheScreen) {
  std::vector<std::string> lines(60, "ABC");
  dir.write("DOC.TVO", tvo_file(lines));
  dir.write("TAVO.PRF", dir.file("DOC.TVO") + " 30 50 99\r\n");
  start({"-W"});
  ASSERT_FALSE(e.finished());
  EXPECT_EQ(tavo::doc.path_native, dir.file("DOC.TVO"));
  EXPECT_EQ(tavo::doc.now_line, 30);
  EXPECT_EQ(tavo::doc.dy, cfg.y_row) << "a row beyond the screen is its last row";
  EXPECT_EQ(tavo::doc.dx, tavo::doc.page_col) << "a cell beyond the line is its last cell";
}

TEST_F(ProfileSession, TheProfileIsWrittenAtTheEndOnlyWithTheOption) {
  dir.write("DOC.TVO", tvo_file({"  #A", "A", "B", "C"}));
  dir.write("TAVO.PRF", "left alone\r\n");
  start({"DOC.TVO"});
  quit();
  EXPECT_EQ(dir.read("TAVO.PRF"), "left alone\r\n");
}

TEST_F(ProfileSession, WithTheOptionTheEndIsRemembered) {
  dir.write("My Book.TVO", tvo_file({"  #A", "A", "B", "C"}));
  start({"-W", "My Book.TVO"});
  e.key(Key::Down);
  quit();
  EXPECT_EQ(dir.read("TAVO.PRF"), "\"" + dir.file("My Book.TVO") + "\" 3 3 1\r\n");
}

}  // namespace
}  // namespace tavo::test
