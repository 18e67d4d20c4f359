#include <gtest/gtest.h>
#include <stdlib.h>

#include "docfile/paths.h"
#include "files/selector.h"
#include "files/files_fixture.h"

namespace tavo::test {
namespace {

TEST(Paths, EveryFileHasABackupOfItsOwn) {
  struct Case {
    const char* path;
    const char* bak;
  } cases[] = {
      {"/d/DOC.TVO", "/d/DOC.BAK"},
      {"/d/book.tvo", "/d/book.bak"},
      {"/d/Book.Tvo", "/d/Book.BAK"},
      {"/d/DOC.TXT", "/d/DOC.TXT.BAK"},  // not DOC.BAK: that is DOC.TVO's
      {"/d/doc.txt", "/d/doc.txt.bak"},
      {"/d/x.y/DOC", "/d/x.y/DOC.BAK"},
  };
  for (const auto& c : cases) EXPECT_EQ(bak_path(c.path), c.bak) << c.path;
}

TEST(Paths, AbsolutePathsTakeOutDotSteps) {
  EXPECT_EQ(absolute_path("/a/./b//c/../d.TVO"), "/a/b/d.TVO");
  EXPECT_EQ(absolute_path("/.."), "/");
  EXPECT_EQ(absolute_path("/a/b/"), "/a/b/");
  InTempDir t;
  EXPECT_EQ(absolute_path("x/../y.TVO"), current_dir() + "/y.TVO");
}

TEST(Paths, HomeIsExpandedAtTheStartOnly) {
  const char* old = std::getenv("HOME");
  std::string saved = old ? old : "";
  ::setenv("HOME", "/home/tenji", 1);
  EXPECT_EQ(expand_home("~"), "/home/tenji");
  EXPECT_EQ(expand_home("~/books/a.TVO"), "/home/tenji/books/a.TVO");
  EXPECT_EQ(expand_home("a~b"), "a~b");
  EXPECT_EQ(expand_home("~no-such-user-here/a"), "~no-such-user-here/a");
  if (old) ::setenv("HOME", saved.c_str(), 1);
}

TEST(Paths, TheProgramDirectoryIsTheExecutablesWhateverArgv0Says) {
  // The test binary runs from the build tree; argv[0] plays no part.
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  ASSERT_GT(n, 0);
  std::string exe(buf, static_cast<size_t>(n));
  EXPECT_EQ(program_dir(), exe.substr(0, exe.rfind('/') + 1));
}

TEST(DisplayForm, LongAndJapaneseNamesAreCutToTheGridButKeptWhole) {
  struct Case {
    std::string real;
    bool dir;
    std::string shown;  // UTF-8
  } cases[] = {
      {"BOOK.TVO", false, "BOOK    .TVO "},
      {"a_very_long_name.TVO", false, "a_very_l.TVO "},
      {"noext", false, "noext        "},
      {u8(u8"点字の本.TVO"), false, u8(u8"点字の本.TVO ")},
      {u8(u8"点字の練習帳.TVO"), false, u8(u8"点字の練.TVO ")},  // cut between characters
      {"sub", true, "<sub>        "},
      {"a_long_directory", true, "<a_long_direc"},
      {"..", true, "<..>         "},
  };
  for (const auto& c : cases) {
    std::string form = display_form(c.real, c.dir);
    EXPECT_EQ(form.size(), 13u) << c.real;
    EXPECT_EQ(utf8_from_cp932(form), c.shown) << c.real;
  }
}

TEST(Wildcards, MatchLettersInEitherCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "BOOK.TVO", true},      {"*.TVO", "book.tvo", true}, {"b?ok*", "Book.TVO", true},
      {"*.*", "README", true},      {"*.TXT", "BOOK.TVO", false}, {"a*z", "abc", false},
      {"*x*", "abxcd", true},       {"?", "ab", false},
  };
  for (const auto& c : cases) EXPECT_EQ(name_matches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace
}  // namespace tavo::test
