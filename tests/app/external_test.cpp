#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/app.h"
#include "commands/external_cmds.h"
#include "programs/external.h"
#include "base/settings.h"
#include "files/files_fixture.h"
#include "docfile/drives.h"
#include "base/file_kind.h"
#include "docfile/paths.h"
#include "files/selector.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

// A machine that notes what is said on the handed-back terminal.
struct RecordingMachine : HeadlessMachine {
  std::string written;
  int key_waits = 0;
  void write_suspended(const std::string& s) override { written += s; }
  void wait_key_suspended() override { ++key_waits; }
};

// An executable beside the program for the time of a test.
struct Sibling {
  std::string path;
  Sibling(const char* name, const std::string& script) : path(program_dir() + name) {
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    ::chmod(path.c_str(), 0755);
  }
  ~Sibling() { ::unlink(path.c_str()); }
};

class External : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    rm.idle_hook = [] { throw std::runtime_error("the program waits for a key the test did not script"); };
    set_machine(&rm);
    doc({"  #A", "KEEP"});
    set_document_path(here.dir.file("DOC.TVO"));
    run.start_path = here.dir.path();
  }
  void TearDown() override {
    set_machine(&m);
    World::TearDown();
  }
  void key(Key k) { rm.push(KeyEvent{k, KeyKind::Press, 0, 0, 0, 0}); }
  void type(const std::string& s) {
    for (char c : s) rm.push(KeyEvent{Key::Char, KeyKind::Press, 0, static_cast<uint8_t>(c), static_cast<uint8_t>(c), 0});
  }
  void intact() {
    EXPECT_EQ(line(2), "KEEP");
    EXPECT_EQ(tavo::doc.path_native, here.dir.file("DOC.TVO"));
    EXPECT_EQ(rm.suspends, rm.resumes) << "the terminal was taken back";
  }
  RecordingMachine rm;
  InTempDir here;
  TempDir config;
  ConfigHome home{config.path()};
};

TEST_F(External, ProgramsGetTheirArgumentsAsTheyAreNeverThroughAShell) {
  struct Case {
    std::vector<std::string> argv;
    int status;
  } cases[] = {
      {{"/bin/sh", "-c", "printf %s \"$1\" > out", "sh", "a;b $(touch pwned) `touch pwned`"}, 0},
      {{"/bin/sh", "-c", "exit 3"}, 3},
      {{here.dir.file("no-such-program")}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(run_program(c.argv), c.status) << c.argv[0];
  EXPECT_EQ(here.dir.read("out"), "a;b $(touch pwned) `touch pwned`");
  EXPECT_FALSE(here.dir.exists("pwned"));
}

TEST_F(External, TheIndexMakersFileNameStaysAFileName) {
  Sibling index_maker("glix", "printf '%s\\n' \"$@\" > \"$PWD/args\"");
  type("x;y$(touch${IFS}pwned).TVO /D");
  key(Key::Enter);
  tavo::glix();
  EXPECT_EQ(here.dir.read("args"), "x;y$(touch${IFS}pwned).TVO\n/D\n") << "the name and its options, each one argument";
  EXPECT_FALSE(here.dir.exists("pwned"));
  EXPECT_EQ(rm.suspends, 1);
  intact();
  EXPECT_EQ(screen_row(3).substr(0, 6), "   2: ") << "the editing screen is drawn again";
  type("a;b.TVO");
  key(Key::Enter);
  tavo::glix();
  EXPECT_EQ(here.dir.read("args"), here.dir.file("a;b.TVO") + "\n") << "a name alone is resolved like every name";
}

// The header viewer from the selector: keys 1 to 6 (one test: the viewer
// is one file beside the program).
TEST_F(External, TheHeaderViewerShowsCatalogsAndWaitsForAKey) {
  Sibling soka("soka", "printf '%s\\n' \"$@\" >> \"$PWD/args\"");
  here.dir.write("A.TVO", tvo_file({"A"}));
  std::string buf = "*";
  type("3");             // the catalog of the file under the cursor
  type("4");             // DIR of the whole directory
  rm.push(KeyEvent{Key::End, KeyKind::Press, 0, 0, 0, 0});  // HELP: the choices first
  type("2");
  key(Key::Escape);
  select_file(buf, ed_file);
  EXPECT_EQ(here.dir.read("args"), "/P\n" + here.dir.file("A.TVO") + "\n" + "/P\n/D\n" + here.dir.path() + "\n" +
                                      "/P\n/O\n" + here.dir.file("A.TVO") + "\n");
  EXPECT_EQ(rm.key_waits, 3) << "after each run: the viewer's output is read first";
  EXPECT_NE(rm.written.find("Hit Any Key"), std::string::npos);
  intact();
}

// One test for the set-up program: it is one file beside the program, and
// tests may run side by side.
TEST_F(External, TheSetUpOfferEndsTheProgramOnlyWhenTheDefinitionChanged) {
  {
    Sibling fepo("fepo", "true");
    type("y");
    EXPECT_EQ(environment_offer(), 0);
    EXPECT_EQ(screen_row(23).find(u8(u8"設定終了")), std::string::npos);
  }
  Sibling fepo("fepo", "mkdir -p \"$XDG_CONFIG_HOME/tavo\" && printf '*0\\r\\nB\\r\\n' > \"$XDG_CONFIG_HOME/tavo/TAVO.DEF\"");
  type("y");
  EXPECT_EQ(environment_offer(), 1);
  EXPECT_EQ(screen_row(23), u8(u8"設定終了。C:>TAVO とすると再起動します。"));
  type("n");
  EXPECT_EQ(environment_offer(), 0) << "no: nothing is run";
}

// The conversion program names the document it made; the editor opens it.
TEST_F(External, TheConversionProgramsDocumentIsOpenedAfterIt) {
  here.dir.write("made.TVO", tvo_file({"MADE"}));
  TempDir tmp;
  const char* old_tmp = std::getenv("TMPDIR");
  const std::string saved_tmp = old_tmp ? old_tmp : "";
  ::setenv("TMPDIR", tmp.path().c_str(), 1);
  {
    Sibling wum("wum", "exit 1");  // cancelled: nothing named
    tavo::ktob();
    intact();
  }
  Sibling wum("wum", "test -z \"$1\" && printf '%s' \"$PWD/made.TVO\" > \"$TAVO_RESULT\"");
  tavo::ktob();
  EXPECT_EQ(tavo::doc.path_native, here.dir.file("made.TVO"));
  EXPECT_EQ(line(1), "MADE");
  EXPECT_EQ(rm.suspends, rm.resumes);
  if (old_tmp) ::setenv("TMPDIR", saved_tmp.c_str(), 1); else ::unsetenv("TMPDIR");
  EXPECT_TRUE(tmp.list().empty()) << "the file the name came in is gone";
}

TEST_F(External, TheCommandPromptRunsACommandAndComesBack) {
  type("echo hi > out.txt");
  key(Key::Enter);
  key(Key::Escape);
  do_exec_cmd();
  EXPECT_EQ(here.dir.read("out.txt"), "hi\n") << "run in the directory the program started in";
  EXPECT_NE(rm.written.find("Hit Any Key"), std::string::npos) << "its output can be read first";
  EXPECT_EQ(rm.key_waits, 1);
  EXPECT_EQ(rm.suspends, 1);
  intact();
}

// A command longer than the field's place on the screen runs whole: the
// field scrolls, nothing typed is cut or stored over its last character.
TEST_F(External, ALongCommandRunsWhole) {
  std::string words;
  for (int i = 0; i < 30; ++i) words += " w" + std::to_string(i);
  type("echo" + words + " > long.txt");
  key(Key::Enter);
  key(Key::Escape);
  do_exec_cmd();
  EXPECT_EQ(here.dir.read("long.txt"), words.substr(1) + "\n");
}

TEST_F(External, CdAtThePromptMovesThePromptAndTheProfile) {
  ::mkdir(here.dir.file("sub").c_str(), 0755);
  ::mkdir(here.dir.file("docs").c_str(), 0755);
  set_document_path(here.dir.file("docs/DOC.TVO"));
  type("cd sub");
  key(Key::Enter);
  key(Key::Escape);
  do_exec_cmd();
  EXPECT_EQ(run.start_path, here.dir.file("sub"));
  EXPECT_EQ(current_dir(), here.dir.file("docs")) << "the document's directory is current again";
  EXPECT_EQ(rm.suspends, 0) << "cd is the prompt's own";
  cfg.beep_msg = 1;
  rm.bells.clear();
  type("cd ..");
  key(Key::Enter);
  key(Key::Escape);
  do_exec_cmd();
  cfg.beep_msg = 0;
  EXPECT_EQ(run.start_path, here.dir.path());
  EXPECT_EQ(rm.bells, (std::vector<int>{1, 2})) << "taken, then done, as for every command";
}

TEST_F(External, ACompoundCommandWithCdIsTheInterpretersAndAQuotedDirectoryThePromptsOwn) {
  ::mkdir(here.dir.file("sub").c_str(), 0755);
  ::mkdir(here.dir.file("my dir").c_str(), 0755);
  type("cd sub; echo hi > out.txt");
  key(Key::Enter);
  type("cd \"my dir\"");
  key(Key::Enter);
  key(Key::Escape);
  do_exec_cmd();
  EXPECT_EQ(here.dir.read("sub/out.txt"), "hi\n") << "the whole line went to the interpreter";
  EXPECT_EQ(rm.suspends, 1);
  EXPECT_EQ(run.start_path, here.dir.file("my dir")) << "quotes around the directory are not part of its name";
}

TEST_F(External, ADriveLetterAtThePromptChangesDriveOrSaysItIsNotThere) {
  ::mkdir(here.dir.file("data").c_str(), 0755);
  drive_table_set("D=" + here.dir.file("data"));
  std::string shown;
  rm.idle_hook = [&] {  // the first wait is the not-connected message
    if (!shown.empty()) throw std::runtime_error("a wait the test did not script");
    shown = screen_row(23);
    type("x");
    type("D:");
    key(Key::Enter);
    key(Key::Escape);
  };
  type("B:");
  key(Key::Enter);
  do_exec_cmd();
  EXPECT_EQ(shown, u8(u8"[B:]ドライブが接続されていません")) << "an unmapped letter is told, not passed over";
  EXPECT_EQ(run.start_path, here.dir.file("data")) << "D: makes drive D current";
  EXPECT_EQ(rm.suspends, 0);
  drive_table_set("");
}

TEST_F(External, AnEmptyCommandOpensTheInterpreterUntilExit) {
  std::string shell = here.dir.file("shell");
  std::ofstream(shell) << "#!/bin/sh\necho interactive > \"$PWD/ran\"\n";
  ::chmod(shell.c_str(), 0755);
  const char* old = std::getenv("SHELL");
  std::string saved = old ? old : "";
  ::setenv("SHELL", shell.c_str(), 1);
  key(Key::Enter);
  key(Key::Escape);
  do_exec_cmd();
  if (old) ::setenv("SHELL", saved.c_str(), 1);
  EXPECT_EQ(here.dir.read("ran"), "interactive\n");
  EXPECT_NE(rm.written.find(utf8_from_cp932("TAVO に戻るには exit と入力して下さい")), std::string::npos);
}

TEST_F(External, ADeepDirectoryLeavesTheFieldItsRoom) {
  std::string deep = here.dir.path();
  for (int i = 0; i < 6; ++i) {
    deep += "/a_rather_long_directory_name";
    ::mkdir(deep.c_str(), 0755);
  }
  run.start_path = deep;
  std::string row;
  rm.idle_hook = [&] {
    row = cells_utf8(con.vram.cell[22], 80);
    key(Key::Escape);
  };
  do_exec_cmd();
  ASSERT_EQ(row.substr(0, 7), "TAVO ..");
  size_t gt = row.find('>');
  EXPECT_EQ(gt, 48u) << row;
  EXPECT_EQ(row.substr(gt - 10, 10), "ctory_name") << "the end of the directory is shown";
}

}  // namespace
}  // namespace tavo::test
