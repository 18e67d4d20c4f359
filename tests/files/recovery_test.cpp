// The recovery copy of a document with unsaved changes: written once typing
// stops, the same bytes a save writes, gone when the document is saved or
// given up, offered when that document (and only that one) is opened again.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "base/file_kind.h"
#include "base/settings.h"
#include "files/document_io.h"
#include "files/files_fixture.h"
#include "files/open_save.h"
#include "files/recovery.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

// The state directory pointed somewhere of the test's own.
struct StateHome {
  TempDir dir;
  std::string saved;
  bool had;
  StateHome() {
    const char* x = std::getenv("XDG_STATE_HOME");
    had = x != nullptr;
    if (x) saved = x;
    ::setenv("XDG_STATE_HOME", dir.path().c_str(), 1);
  }
  ~StateHome() {
    if (had)
      ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
  }
  std::string copy_of(const std::string& path, bool partial = false) const {
    return dir.path() + "/tavo/" + recovery_name(path, partial);
  }
  // A copy left by an earlier run, newer than the document's file.
  void leave(const std::string& path, const std::string& bytes, const std::string& owner = {}) const {
    ::mkdir((dir.path() + "/tavo").c_str(), 0700);
    dir.write("tavo/" + recovery_name(path, false), bytes);
    const std::string& o = owner.empty() ? path : owner;
    ::setxattr(copy_of(path).c_str(), OWNER_ATTR, o.data(), o.size(), 0);
    set_age(path, 60);
  }
  // The document's file made `seconds` older than now (its copy is newer).
  static void set_age(const std::string& path, int seconds) {
    struct timespec t[2];
    clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= seconds;
    t[1] = t[0];
    ::utimensat(AT_FDCWD, path.c_str(), t, 0);
  }
  bool has(const std::string& path) const { return ::access(copy_of(path).c_str(), F_OK) == 0; }
  std::string read(const std::string& path) const { return dir.read("tavo/" + recovery_name(path, false)); }
};

const std::string kFile = tvo_file({"  #A", "AAA"});
const std::string kEdited = tvo_file({"  #A", "GAAA", "  "});  // as a save writes it

class RecoveryCopy : public ::testing::Test, public Session {
 protected:
  void SetUp() override { dir.write("A.TVO", kFile); }
  // The machine clock runs on without a key: every timed wait ends.
  void quiet() {
    e.m.idle_grace_us = 60'000'000;
    e.settle();
    e.m.idle_grace_us = 1'000'000;
  }
  std::string a() const { return dir.file("A.TVO"); }
  bool asked() const { return comment().find(u8(u8"保管されていない変更があります")) != std::string::npos; }
  // A.TVO opened again after a run that ended with it changed.
  void reopen() {
    state.leave(a(), kEdited);
    start({"A.TVO"});
    EXPECT_TRUE(asked()) << comment();
  }
  StateHome state;
};

TEST_F(RecoveryCopy, AnEditIsCopiedOnceTypingStopsAndASaveRemovesTheCopy) {
  start({"A.TVO"});
  e.cells("G");
  e.settle();
  EXPECT_FALSE(state.has(a())) << "not while typing may go on";
  quiet();
  ASSERT_TRUE(state.has(a()));
  const std::string copy = state.read(a());
  EXPECT_EQ(copy, kEdited);
  struct stat st;
  ASSERT_EQ(::stat(state.copy_of(a()).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((state.dir.path() + "/tavo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(dir.read("A.TVO"), kFile) << "the copy never replaces the document";

  e.key(Key::F1);
  e.ch('y');
  e.settle();
  EXPECT_EQ(tavo::doc.update, 0);
  EXPECT_EQ(dir.read("A.TVO"), copy) << "the copy holds what a save writes";
  EXPECT_FALSE(state.has(a()));
  EXPECT_EQ(TempDir::entries(state.dir.file("tavo")), std::vector<std::string>{}) << "no temporary file is left";
}

TEST_F(RecoveryCopy, WhileTypingGoesOnTheCopyIsRefreshedBetweenKeys) {
  start({"A.TVO"});
  for (int i = 0; i < 25; ++i) {
    e.cells("G");
    e.wait_ms(1500);  // never two seconds without a key
  }
  e.settle();
  ASSERT_TRUE(state.has(a())) << "at most half a minute behind";
  std::string copied = state.read(a());
  size_t typed = copied.find("AAA") - copied.find("\r\nG") - 2;
  EXPECT_GT(typed, 10u);
  EXPECT_LT(typed, 25u);
  quiet();
  EXPECT_NE(state.read(a()).find(std::string(25, 'G') + "AAA"), std::string::npos);
}

TEST_F(RecoveryCopy, ACursorMoveWritesNothingNew) {
  start({"A.TVO"});
  e.cells("G");
  quiet();
  ASSERT_TRUE(state.has(a()));
  ASSERT_EQ(::truncate(state.copy_of(a()).c_str(), 10), 0);  // told apart from a new copy
  e.key(Key::Right);
  quiet();
  EXPECT_EQ(state.read(a()).size(), 10u) << "the same text is not written again";
  e.cells("G");
  quiet();
  EXPECT_NE(state.read(a()).find("GAGAA"), std::string::npos);
}

TEST_F(RecoveryCopy, ReopenedYesOpensTheRecoveredTextAsTheChangedDocument) {
  reopen();
  e.ch('y');
  e.settle();
  EXPECT_EQ(e.line(2), "GAAA");
  EXPECT_EQ(tavo::doc.path_native, a());
  EXPECT_EQ(tavo::doc.update, 1);
  EXPECT_EQ(dir.read("A.TVO"), kFile) << "not saved by itself";
  EXPECT_TRUE(state.has(a())) << "kept until the document is saved";
  e.key(Key::Escape);
  e.ch('q');
  e.ch('y');  // save
  e.ch('y');  // and end
  e.settle();
  ASSERT_TRUE(e.finished());
  EXPECT_NE(dir.read("A.TVO").find("\r\nGAAA\r\n"), std::string::npos);
  EXPECT_FALSE(state.has(a()));
}

TEST_F(RecoveryCopy, ReopenedNoKeepsTheFileAndRemovesTheCopy) {
  reopen();
  e.ch('n');
  e.settle();
  EXPECT_EQ(e.line(2), "AAA");
  EXPECT_EQ(tavo::doc.update, 0);
  EXPECT_FALSE(state.has(a()));
}

TEST_F(RecoveryCopy, ReopenedEscOpensNothingAndKeepsTheCopy) {
  reopen();
  e.key(Key::Escape);
  e.settle();
  EXPECT_EQ(tavo::doc.max_edit, 0);
  EXPECT_EQ(comment().substr(0, 24), u8(u8"編集ファイル名：")) << comment();
  EXPECT_TRUE(state.has(a()));
}

TEST_F(RecoveryCopy, ANewDocumentIsCopiedUnderTheNameItWillBeSavedTo) {
  start({"NEW"});
  e.ch('y');  // a new document
  e.key(Key::Enter);  // 32 cells, 22 lines
  e.key(Key::Enter);  // below the page line
  e.settle();
  e.cells("G");
  quiet();
  ASSERT_TRUE(state.has(dir.file("NEW.TVO")));
  EXPECT_FALSE(dir.exists("NEW.TVO"));
  EXPECT_NE(state.read(dir.file("NEW.TVO")).find("\r\nG"), std::string::npos);
}

TEST_F(RecoveryCopy, ACopyUnderANameWithNoFileIsOfferedBeforeTheNewDocumentQuestion) {
  state.leave(dir.file("NEW.TVO"), tvo_file({"G"}));
  start({"NEW"});
  EXPECT_TRUE(asked()) << comment();
  e.ch('y');
  e.settle();
  EXPECT_EQ(e.line(1), "G");
  EXPECT_EQ(tavo::doc.path_native, dir.file("NEW.TVO"));
  EXPECT_EQ(tavo::doc.new_file, 1) << "still never saved: it replaces no file that appears meanwhile";
  EXPECT_EQ(tavo::doc.update, 1);
}

// A document saved as braille text is edited under that name; its copy is
// offered when that file is opened again, which otherwise opens as a
// document of its own name.
TEST_F(RecoveryCopy, ACopyOfADocumentKeptInAnotherFormatIsOfferedForThatFile) {
  dir.write("X.BRF", "AAA\r\n");
  state.leave(dir.file("X.BRF"), kEdited);
  start({"X.BRF"});
  EXPECT_TRUE(asked()) << comment();
  e.ch('y');
  e.settle();
  EXPECT_EQ(tavo::doc.path_native, dir.file("X.BRF"));
  EXPECT_EQ(e.line(2), "GAAA");
  EXPECT_EQ(dir.read("X.BRF"), "AAA\r\n");
}

TEST_F(RecoveryCopy, EndingWithoutSavingAfterTheQuestionRemovesTheCopy) {
  start({"A.TVO"});
  e.cells("G");
  quiet();
  ASSERT_TRUE(state.has(a()));
  e.key(Key::Escape);
  e.ch('q');
  e.ch('n');  // do not save
  e.ch('y');  // end
  e.settle();
  ASSERT_TRUE(e.finished());
  EXPECT_FALSE(state.has(a()));
  EXPECT_EQ(dir.read("A.TVO"), kFile);
}

TEST_F(RecoveryCopy, ChangesGivenUpAtOpeningAnotherDocumentAreNotOfferedAgain) {
  dir.write("B.TVO", tvo_file({"  #A", "BBB"}));
  start({"A.TVO"});
  e.cells("G");
  quiet();
  ASSERT_TRUE(state.has(a()));
  e.key(Key::Escape);
  e.ch('o');
  e.ch('n');  // do not save A
  e.settle();
  EXPECT_FALSE(state.has(a()));
  e.text("A.TVO");
  e.key(Key::Enter);
  e.settle();
  EXPECT_FALSE(asked()) << comment();
  EXPECT_EQ(e.line(2), "AAA");
  EXPECT_EQ(tavo::doc.update, 0);
}

TEST_F(RecoveryCopy, AReadOnlyDocumentKeepsNoCopy) {
  start({"-O", "A.TVO"});
  e.cells("G");
  quiet();
  EXPECT_EQ(tavo::doc.update, 1);
  EXPECT_FALSE(state.has(a()));
}

// Copies that must not be taken for the document being opened: each leaves
// the document's own text open, asks nothing and stays where it is.
struct Foreign {
  const char* what;
  // Leaves the copy (for the document A.TVO in the directory) and says
  // where it is.
  std::string (*make)(const StateHome&, const std::string& dir);
  bool hold = false;  // a running editor holds it
};

class NotOffered : public RecoveryCopy, public ::testing::WithParamInterface<Foreign> {};

TEST_P(NotOffered, TheDocumentOpensAsItsFileIs) {
  const std::string copy = GetParam().make(state, dir.path());
  int held = -1;
  if (GetParam().hold) {
    held = ::open(copy.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
  }
  start({"A.TVO"});
  EXPECT_FALSE(asked()) << comment();
  EXPECT_EQ(e.line(2), "AAA");
  EXPECT_EQ(tavo::doc.update, 0);
  EXPECT_EQ(::access(copy.c_str(), F_OK), 0);
  if (held >= 0) ::close(held);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, NotOffered,
    ::testing::Values(
        Foreign{"of_another_document",
                [](const StateHome& s, const std::string& d) {
                  s.leave(d + "/B.TVO", kEdited);
                  return s.copy_of(d + "/B.TVO");
                }},
        Foreign{"recorded_for_another_path",
                [](const StateHome& s, const std::string& d) {
                  s.leave(d + "/A.TVO", kEdited, d + "/B.TVO");
                  return s.copy_of(d + "/A.TVO");
                }},
        Foreign{"older_than_its_file",
                [](const StateHome& s, const std::string& d) {
                  s.leave(d + "/A.TVO", kEdited);
                  StateHome::set_age(s.copy_of(d + "/A.TVO"), 120);
                  return s.copy_of(d + "/A.TVO");
                }},
        Foreign{"held_by_a_running_editor",
                [](const StateHome& s, const std::string& d) {
                  s.leave(d + "/A.TVO", kEdited);
                  return s.copy_of(d + "/A.TVO");
                },
                true}),
    [](const auto& info) { return std::string(info.param.what); });

// Directly on the program's state.
class RecoveryState : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    dir.write("D.TVO", tvo_file({"OLD"}));
    ASSERT_EQ(file_set(dir.file("D.TVO"), ed_file), 1);
    tavo::doc.root->m_buf[0] = 'N';
    tavo::doc.update = 1;
  }
  std::string d() const { return dir.file("D.TVO"); }
  TempDir dir;
  StateHome state;
};

// A hang-up while pages are inserted or written out: the edited document is
// the parked one.
TEST_F(RecoveryState, TheEndingCopyIsOfTheEditedDocumentAlsoWhileItIsParked) {
  file_id[0] = tavo::doc;
  set_document_path(dir.file("OUT.TVO"));
  recovery_write_now();
  EXPECT_FALSE(state.has(dir.file("OUT.TVO")));
  ASSERT_TRUE(state.has(d()));
  EXPECT_EQ(state.read(d()), tvo_file({"NLD", "  "}));
  tavo::doc = file_id[0];
  file_id[0].new_file = -1;
}

TEST_F(RecoveryState, ADocumentReadInPartStaysUnsavableOverItsFileWhenRecovered) {
  dfile.truncated_path = d();
  recovery_write_now();
  ASSERT_EQ(::access(state.copy_of(d(), true).c_str(), F_OK), 0) << "marked as the copy of a part";
  EXPECT_FALSE(state.has(d()));
  recovery_reset();  // as a later run
  dfile.truncated_path.clear();
  press('y');
  RecoveredCopy found;
  ASSERT_EQ(recovery_offer({d()}, d(), found), 1);
  EXPECT_TRUE(found.partial);
  ASSERT_EQ(recovery_open(found), 1);
  EXPECT_EQ(line(1), "NLD");
  press('x');  // the cannot-save message
  EXPECT_EQ(save_file(), 0);
  EXPECT_EQ(dir.read("D.TVO"), tvo_file({"OLD"}));
}

TEST_F(RecoveryState, ALongPathGetsAHashedNameThatOnlyItsOwnDocumentTakes) {
  std::string deep = dir.path();
  for (char c : std::string("abc")) {
    deep += "/" + std::string(90, c);
    ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0);
  }
  const std::string p = deep + "/D.TVO", q = deep + "/E.TVO";
  ASSERT_EQ(recovery_name(p, false)[0], '#');
  set_document_path(p);
  recovery_write_now();
  ASSERT_TRUE(state.has(p));
  // The same name put where another path's copy would be is not that one's.
  ASSERT_EQ(::rename(state.copy_of(p).c_str(), state.copy_of(q).c_str()), 0);
  recovery_reset();
  RecoveredCopy found;
  EXPECT_EQ(recovery_offer({q}, "", found), 0) << "no question (none is scripted)";
  ASSERT_EQ(::rename(state.copy_of(q).c_str(), state.copy_of(p).c_str()), 0);
  press('y');
  EXPECT_EQ(recovery_offer({p}, "", found), 1);
}

TEST(RecoveryName, NamesAreSafeFileNamesDistinctForDistinctPathsAndTellThePathBack) {
  const std::vector<std::string> paths = {
      "/home/me/book.TVO", "/home/me/book%2ETVO", "/home/me_book.TVO", "/home/me/book.TVO~part",
      "/home/me/book.TVO.part", "/home/me/ book.TVO", "/home/me/点字/表紙.TVO", "/a/b", "/a%2Fb", "/.x"};
  std::set<std::string> names;
  for (const auto& p : paths) {
    for (bool partial : {false, true}) {
      SCOPED_TRACE(p);
      const std::string n = recovery_name(p, partial);
      EXPECT_TRUE(names.insert(n).second) << n;
      EXPECT_EQ(n.find('/'), std::string::npos);
      EXPECT_NE(n[0], '.');
      EXPECT_LE(n.size(), 255u);
      std::string back;
      bool part = !partial;
      ASSERT_TRUE(recovery_name_path(n, back, part));
      EXPECT_EQ(back, p);
      EXPECT_EQ(part, partial);
    }
  }
  EXPECT_EQ(recovery_name("/home/me/点字.TVO", false), "%2Fhome%2Fme%2F点字.TVO") << "readable where it may be";
}

TEST(RecoveryDue, TheRefreshWaitsForAPauseButNeverLongerThanTheLag) {
  EXPECT_EQ(recovery_due_us(tavo::Recovery{}), 0u);
  tavo::Recovery r;
  r.owed_from_us = 1'000'000;
  r.quiet_from_us = 5'000'000;
  EXPECT_EQ(recovery_due_us(r), 5'000'000 + RECOVERY_QUIET_US);
  r.quiet_from_us = 1'000'000 + RECOVERY_MAX_LAG_US;
  EXPECT_EQ(recovery_due_us(r), 1'000'000 + RECOVERY_MAX_LAG_US);
}

}  // namespace
}  // namespace tavo::test
