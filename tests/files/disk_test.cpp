#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "base/settings.h"
#include "files/disk.h"
#include "docfile/drives.h"
#include "base/file_kind.h"
#include "files/files_fixture.h"
#include "files/selector.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Disk : public World {
 protected:
  void type(const std::string& s) {
    for (char c : s) press(c);
  }
  // Runs `body` in a child process as an ordinary user (root passes every
  // permission check); the child's exit status is what body returns.
  template <class F>
  static void as_user(const std::string& dir, F body) {
    if (::geteuid() == 0) {
      ::chmod(dir.c_str(), 0555);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(10);
    } else {
      ::chmod(dir.c_str(), 0555);
    }
    std::_Exit(body());
  }
  InTempDir here;
};

TEST_F(Disk, ProbeErrorsReadAsTheDriveMessagesTell) {
  struct Case {
    int err, sts, code;
  } cases[] = {
      {EROFS, 1, 0},  {EACCES, 1, 0}, {EPERM, 1, 0},   // write-protected
      {ENOENT, 0, 2}, {ENOTDIR, 1, 2}, {ENOMEDIUM, 0, 2},  // not ready
      {EIO, 1, 10},   {ENOSPC, 1, 10}, {EIO, 0, 11}, {EACCES, 0, 11},  // write and read faults
      {EINVAL, 0, 12},
  };
  for (const auto& c : cases) EXPECT_EQ(probe_error_code(c.err, c.sts), c.code) << c.err << " " << c.sts;
}

TEST_F(Disk, AMissingDirectoryIsNotReadyUntilItIsThere) {
  std::string d = here.dir.file("later");
  // The first probe fails and waits; by the key the directory is there.
  m.idle_hook = [&] {
    ::mkdir(d.c_str(), 0755);
    press('x');
  };
  EXPECT_EQ(disk_sts_check_dir(d, 1), 1);
  EXPECT_EQ(screen_row(23), u8(u8" [C:] ドライブの準備ができていません キーを押して下さい [ESC]中止"));
  EXPECT_EQ(disk.error_sts, 2);
}

TEST_F(Disk, ALetterOutsideTheTableIsNotConnected) {
  press('x');
  EXPECT_EQ(disk_sts_check(1, 0), 0);
  EXPECT_EQ(screen_row(23), u8(u8"[B:]ドライブが接続されていません"));
  drive_table_set("B=" + here.dir.path());
  EXPECT_EQ(disk_sts_check(1, 0), 1);
  EXPECT_EQ(drive_letter_of(here.dir.file("x.TVO")), 'B');
  drive_table_set("");
}

TEST_F(Disk, AReadOnlyDirectoryIsWriteProtectedForTheUser) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string d = here.dir.path();
  EXPECT_EXIT(as_user(d,
                      [&] {
                        press(Key::Escape);
                        int r = disk_sts_check_dir(d, 1);
                        bool shown = screen_row(23) == u8(u8" [C:] 書込み禁止です キーを押して下さい [ESC]中止");
                        return r == 0 && disk.error_sts == 0 && shown ? 0 : 1;
                      }),
              ::testing::ExitedWithCode(0), "");
  ::chmod(d.c_str(), 0755);
}

TEST_F(Disk, DeletingATypedNameAsksFirst) {
  here.dir.write("X.TVO", "x");
  here.dir.write("Y.TVO", "y");
  type("X.TVO");
  press(Key::Enter);
  press('y');
  delete_file_main();
  EXPECT_FALSE(here.dir.exists("X.TVO"));
  EXPECT_TRUE(here.dir.exists("Y.TVO"));
  EXPECT_EQ(screen_row(23), u8(u8"    1 個のファイルを削除しました"));
  EXPECT_EQ(sel.multi_sele, 0);
}

TEST_F(Disk, EscAtTheSecondOfThreeMarkedFilesDeletesOnlyTheFirst) {
  here.dir.write("A.TVO", "a");
  here.dir.write("B.TVO", "b");
  here.dir.write("C.TVO", "c");
  type("*");
  press(Key::Enter);
  press(' ');
  press(Key::Right);
  press(' ');
  press(Key::Right);
  press(' ');
  press(Key::Enter);
  press('y');
  press(Key::Escape);
  delete_file_main();
  EXPECT_EQ(here.dir.list(), (std::vector<std::string>{"B.TVO", "C.TVO"}));
  EXPECT_EQ(screen_row(23), u8(u8"    1 個のファイルを削除しました"));
}

TEST_F(Disk, AFileThatCannotBeRemovedIsSaidSo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  here.dir.write("A.TVO", "a");
  std::string d = here.dir.path();
  EXPECT_EXIT(as_user(d,
                      [&] {
                        press('y');
                        press(Key::Escape);  // the write probe fails
                        press('x');          // the cannot-delete message
                        int r = delete_file(d + "/A.TVO");
                        bool shown = screen_row(23) == "\"" + d + u8(u8"/A.TVO\" 削除できません");
                        return r == 0 && shown ? 0 : 1;
                      }),
              ::testing::ExitedWithCode(0), "");
  ::chmod(d.c_str(), 0755);
  EXPECT_TRUE(here.dir.exists("A.TVO"));
}

}  // namespace
}  // namespace tavo::test
