#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <sys/file.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "base/settings.h"
#include "base/file_kind.h"
#include "files/open_save.h"
#include "files/document_io.h"
#include "store/line_store.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Save : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    dir.write("D.TVO", tvo_file({"OLD"}));
    dir.write("D.BAK", tvo_file({"OLDER"}));
    ASSERT_EQ(file_set(dir.file("D.TVO"), ed_file), 1);
    tavo::doc.ep = tavo::doc.root;
    tavo::doc.ep->m_buf[0] = 'N';  // the document now differs from both files
    tavo::doc.update = 1;
  }
  // What must survive a failed save.
  void expect_untouched() {
    EXPECT_EQ(dir.read("D.TVO"), tvo_file({"OLD"}));
    EXPECT_EQ(dir.read("D.BAK"), tvo_file({"OLDER"}));
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"D.BAK", "D.TVO"})) << "no temporary file is left";
  }
  // Runs the save in a child process as an ordinary user (the checks of
  // permissions do not hold for root); the child's status says whether the
  // save failed with the document still marked as changed.
  static void save_fails_as_user(const char* answers) {
    if (::geteuid() == 0) {
      ::chmod(".", 0755);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(10);
    }
    for (const char* a = answers; *a; ++a)
      machine_push_char(*a);
    int r = save_file();
    std::_Exit(r == 0 && tavo::doc.update == 1 ? 0 : 1);
  }
  static void machine_push_char(char c);
  static void save_fails_when_full() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small{300, 300};  // a file system that fills up after 300 bytes
    ::setrlimit(RLIMIT_FSIZE, &small);
    machine_push_char('x');
    int r = save_file();
    std::_Exit(r == 0 && tavo::doc.update == 1 ? 0 : 1);
  }
  TempDir dir;
};

HeadlessMachine* current_machine;
void Save::machine_push_char(char c) {
  if (c == 27)
    current_machine->push(KeyEvent{Key::Escape, KeyKind::Press, 0, 0, 0, 0});
  else
    current_machine->push(KeyEvent{Key::Char, KeyKind::Press, 0, static_cast<uint32_t>(c), static_cast<uint32_t>(c), 0});
}

TEST_F(Save, BackupKeepsOnePreviousVersion) {
  ASSERT_EQ(save_file(), 1);
  EXPECT_EQ(tavo::doc.update, 0);
  EXPECT_EQ(dir.read("D.BAK"), tvo_file({"OLD"}));
  tavo::doc.ep->m_buf[0] = 'M';
  tavo::doc.update = 1;
  ASSERT_EQ(save_file(), 1);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"D.BAK", "D.TVO"}));
  EXPECT_EQ(dir.read("D.BAK").substr(514, 3), "NLD");
  EXPECT_EQ(dir.read("D.TVO").substr(514, 3), "MLD");
}

TEST_F(Save, WithoutBackupTheFileIsReplacedInOneStep) {
  cfg.back_up = 0;
  ASSERT_EQ(save_file(), 1);
  EXPECT_EQ(dir.read("D.BAK"), tvo_file({"OLDER"}));
  EXPECT_EQ(dir.read("D.TVO").substr(514, 3), "NLD");
  EXPECT_EQ(dir.list().size(), 2u);
}

TEST_F(Save, ADocumentReachedThroughALinkIsSavedWhereTheLinkPoints) {
  ::mkdir(dir.file("real").c_str(), 0755);
  dir.write("real/D.TVO", tvo_file({"OLD"}));
  ASSERT_EQ(::symlink("real/D.TVO", dir.file("LINK.TVO").c_str()), 0);
  ASSERT_EQ(file_set(dir.file("LINK.TVO"), ed_file), 1);
  tavo::doc.root->m_buf[0] = 'N';
  tavo::doc.update = 1;
  ASSERT_EQ(save_file(), 1);
  char target[256];
  ssize_t n = ::readlink(dir.file("LINK.TVO").c_str(), target, sizeof target);
  EXPECT_EQ(std::string(target, n > 0 ? static_cast<size_t>(n) : 0), "real/D.TVO") << "the link stays";
  EXPECT_EQ(dir.read("real/D.TVO").substr(514, 3), "NLD");
  EXPECT_EQ(dir.read("real/D.BAK"), tvo_file({"OLD"})) << "the backup beside the file";
}

TEST_F(Save, ATemporaryNameInUseIsLeftAlone) {
  dir.write("TAVO01.$T$", "another editor's work");
  ASSERT_EQ(save_file(), 1);
  EXPECT_EQ(dir.read("TAVO01.$T$"), "another editor's work");
}

TEST_F(Save, ANewDocumentNeverReplacesAFileThatAppearedUnderItsName) {
  tavo::doc.new_file = 1;
  press('x');  // the cannot-save message waits for a key
  EXPECT_EQ(save_file(), 0);
  EXPECT_EQ(dir.read("D.TVO"), tvo_file({"OLD"}));
  EXPECT_EQ(tavo::doc.update, 1);
}

// A save that fails leaves no temporary file: the document on disk is as
// it was and the edit is still in memory.
TEST_F(Save, AFailedSaveLeavesNoTemporaryFile) {
  tavo::doc.new_file = 1;  // its name exists: the final rename fails
  press('x');
  ASSERT_EQ(save_file(), 0);
  expect_untouched();
  EXPECT_EQ(tavo::doc.update, 1) << "still to be saved";
}

// Temporaries a killed save left are removed by the next save of the same
// document; another document's, or one a live save holds, stay.
TEST_F(Save, StaleTemporariesOfTheDocumentGoOthersStay) {
  auto temp = [&](const char* name, const std::string& owner) {
    dir.write(name, "half a save");
    int fd = ::open(dir.file(name).c_str(), O_RDONLY);
    ::fsetxattr(fd, "user.tavo.document", owner.data(), owner.size(), 0);
    return fd;
  };
  const std::string mine = dir.file("D.TVO");
  ::close(temp("TAVO07.$T$", mine));
  ::close(temp("TAVO08.$T$", dir.file("OTHER.TVO")));
  int held = temp("TAVO09.$T$", mine);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  if (::getxattr(dir.file("TAVO07.$T$").c_str(), "user.tavo.document", nullptr, 0) < 0)
    GTEST_SKIP() << "this file system keeps no user attributes";
  tavo::doc.update = 1;
  ASSERT_EQ(save_file(), 1);
  EXPECT_FALSE(dir.exists("TAVO07.$T$")) << "left by an earlier save of this document";
  EXPECT_TRUE(dir.exists("TAVO08.$T$")) << "another document's";
  EXPECT_TRUE(dir.exists("TAVO09.$T$")) << "held by a save still running";
  ::close(held);
}

// The backup is made without taking the document's name away: the old file
// gets the backup's name as a second name.
TEST_F(Save, TheBackupIsASecondNameOfTheOldFile) {
  struct stat before;
  ASSERT_EQ(::stat(dir.file("D.TVO").c_str(), &before), 0);
  tavo::doc.update = 1;
  ASSERT_EQ(save_file(), 1);
  struct stat bak;
  ASSERT_EQ(::stat(dir.file("D.BAK").c_str(), &bak), 0);
  EXPECT_EQ(bak.st_ino, before.st_ino) << "the old file itself, linked";
  EXPECT_EQ(dir.read("D.BAK"), tvo_file({"OLD"}));
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"D.BAK", "D.TVO"}));
}

// A new document takes the modes the umask leaves (not the temporary
// file's private ones); a saved-over one keeps its own.
TEST_F(Save, FileModesFollowTheUmaskOrTheReplacedFile) {
  auto mode = [&](const char* name) {
    struct stat st{};
    ::stat(dir.file(name).c_str(), &st);
    return st.st_mode & 07777;
  };
  ::chmod(dir.file("D.TVO").c_str(), 0604);
  ASSERT_EQ(save_file(), 1);
  EXPECT_EQ(mode("D.TVO"), 0604u);

  mode_t old = ::umask(027);
  set_document_path(dir.file("NEW.TVO"));
  tavo::doc.new_file = 1;
  tavo::doc.update = 1;
  EXPECT_EQ(save_file(), 1);
  ::umask(old);
  EXPECT_EQ(mode("NEW.TVO"), 0640u);
}

// A file another program replaced or rewrote since the document was read
// is saved over only when the user says so.
TEST_F(Save, AFileChangedElsewhereIsSavedOverOnlyWhenTheUserSaysSo) {
  ASSERT_EQ(save_file(), 1) << "the editor's own saves ask nothing";
  tavo::doc.update = 1;
  dir.write("D.NEW", "another program's document");
  ASSERT_EQ(::rename(dir.file("D.NEW").c_str(), dir.file("D.TVO").c_str()), 0);
  press('n');
  EXPECT_EQ(save_file(), 0);
  EXPECT_EQ(dir.read("D.TVO"), "another program's document");
  EXPECT_EQ(tavo::doc.update, 1);
  press('y');
  EXPECT_EQ(save_file(), 1);
  EXPECT_EQ(dir.read("D.TVO").substr(514, 3), "NLD");
  EXPECT_EQ(dir.read("D.BAK"), "another program's document");
  tavo::doc.update = 1;
  EXPECT_EQ(save_file(), 1) << "asked once: the saved file is the document's again";
}

TEST_F(Save, AWriteErrorLeavesBothFiles) {
  current_machine = &m;
  EXPECT_EXIT(save_fails_when_full(), ::testing::ExitedWithCode(0), "");
  expect_untouched();
}

TEST_F(Save, AReadOnlyDirectoryLeavesBothFiles) {
  current_machine = &m;
  ::chmod(dir.path().c_str(), 0555);
  EXPECT_EXIT(save_fails_as_user("\x1bx"), ::testing::ExitedWithCode(0), "");  // ESC at the probe, a key after
  ::chmod(dir.path().c_str(), 0755);
  expect_untouched();
}

TEST_F(Save, AReadOnlyFileIsKeptWhenTheUserSaysNo) {
  current_machine = &m;
  ::chmod(dir.path().c_str(), 0777);
  ::chmod(dir.file("D.TVO").c_str(), 0444);
  EXPECT_EXIT(save_fails_as_user("nx"), ::testing::ExitedWithCode(0), "");
  expect_untouched();
}

TEST_F(Save, ATruncatedDocumentCannotReplaceItsFile) {
  dfile.truncated_path = tavo::doc.path_native;
  press('x');
  EXPECT_EQ(save_file(), 0);
  expect_untouched();
}

TEST_F(Save, AnOutputNameGetsTheExtensionOfItsKind) {
  struct Case { int kind; const char* typed; const char* named; } cases[] = {
      {sv_file, "NEW", "NEW.TVO"},
      {ka_file, "NEW", "NEW.TXT"},
      {sv_file, "NEW.DAT", "NEW.DAT"},
      {ka_file, "NEW.TVO", "NEW.TVO"},
      {sv_file, "A+B", nullptr},  // refused; ESC at the next prompt
  };
  for (auto c : cases) {
    set_document_path(dir.file("D.TVO"));
    for (int i = 0; i < 70; ++i) press(Key::Delete);
    for (char ch : dir.file(c.typed)) press(ch);
    press(Key::Enter);
    if (!c.named) {
      press('x');  // the bad-name message
      press(Key::Escape);
    }
    EXPECT_EQ(ask_out_file_name(c.kind), c.named ? 1 : 0) << c.typed;
    EXPECT_EQ(tavo::doc.path_native, dir.file(c.named ? c.named : "D.TVO")) << c.typed;
    EXPECT_FALSE(m.has_pending_keys()) << c.typed;
  }
}

TEST_F(Save, OnlyWritingPagesOutAndTheKanaTextAskBeforeOverwritingByDefault) {
  cfg.check_file = 0;
  EXPECT_EQ(ask_check_file(sv_file), 1) << "no question (none is scripted)";
  for (int kind : {wr_file, ka_file}) {
    press('n');
    EXPECT_EQ(ask_check_file(kind), 0) << kind;
    press('y');
    EXPECT_EQ(ask_check_file(kind), 1) << kind;
  }
  cfg.check_file = 1;
  press('n');
  EXPECT_EQ(ask_check_file(sv_file), 0);
}

TEST_F(Save, AReadOnlyDocumentIsNotSavedAndQuittingAsksNothing) {
  cfg.read_only = 1;
  EXPECT_EQ(save_all_file(), 1);
  EXPECT_EQ(save_file(), 1);
  press('x');  // the read-only message waits
  edit_file_save();
  EXPECT_FALSE(m.has_pending_keys());
  expect_untouched();
  cfg.read_only = 0;
}

TEST(SafeName, ControlCharactersBecomeUnderscoresAndABrokenCharacterEndsTheName) {
  struct Case { std::string in, out; } cases[] = {
      {"A\x01" "B", "A_B"},
      {"\x7F", "_"},
      {"表ソ", "表ソ"},
      {"AB\x81", "AB"},  // a lead byte with nothing after it
      {"AB\x81" " CD", "AB"},
  };
  for (auto& c : cases) {
    std::string name = c.in;
    set_sname(name);
    EXPECT_EQ(name, c.out) << c.in;
  }
}

TEST(SaveScenario, OpenEditSaveReopenIsByteExact) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "ABC"}));
  {
    Editor e;
    e.start({dir.file("DOC.TVO")});
    e.cells("G");  // editing starts on line 2
    e.key(Key::F1);
    e.ch('y');
    e.settle();
    EXPECT_EQ(tavo::doc.update, 0);
    e.key(Key::Escape);
    e.ch('q');
    e.ch('y');
    e.settle();
    EXPECT_TRUE(e.finished());
  }
  EXPECT_EQ(dir.read("DOC.TVO"), tvo_file({"  #A", "GABC", "  "}));
  EXPECT_EQ(dir.read("DOC.BAK"), tvo_file({"  #A", "ABC"}));
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"DOC.BAK", "DOC.TVO"}));
}

TEST(SaveScenario, EscAtTheSaveQuestionCancelsQuitting) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "ABC"}));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  e.cells("G");
  e.key(Key::Escape);
  e.ch('q');
  e.key(Key::Escape);  // at "save the text?"
  e.settle();
  EXPECT_FALSE(e.finished());
  e.key(Key::Escape);  // leave the menu
  e.key(Key::Escape);
  e.ch('q');
  e.ch('n');           // do not save
  e.ch('y');           // end editing
  e.settle();
  EXPECT_TRUE(e.finished());
  EXPECT_EQ(dir.read("DOC.TVO"), tvo_file({"  #A", "ABC"}));
}

TEST(SaveScenario, ACancelledSaveAsKeepsTheName) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "ABC"}));
  dir.write("OTHER.TVO", tvo_file({"X"}));
  Editor e;
  e.start({dir.file("DOC.TVO")});
  cfg.check_file = 1;
  e.key(Key::F1);
  e.ch('n');  // another name
  for (int i = 0; i < 70; ++i) e.key(Key::Delete);
  e.text(dir.file("OTHER"));
  e.key(Key::Enter);
  e.ch('n');  // do not overwrite OTHER.TVO
  e.key(Key::Escape);
  e.settle();
  EXPECT_EQ(tavo::doc.path_native, dir.file("DOC.TVO"));
  EXPECT_EQ(dir.read("OTHER.TVO"), tvo_file({"X"}));
}

}  // namespace
}  // namespace tavo::test
