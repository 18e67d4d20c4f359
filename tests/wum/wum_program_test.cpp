// The conversion program's paths: named files from a shell, the questions
// when it is started without names (as the editor starts it), and its
// errors, each said the editor's way.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/sibling.h"
#include "files/files_fixture.h"
#include "store/pool.h"
#include "support/world.h"
#include "wum/wum.h"
#include "wum/wum_fixture.h"

namespace tavo::test {
namespace {

class WumProgram : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    sibling = SiblingState{};
    sibling.on_terminal = true;
    here.dir.write("in.txt", u8(u8"第一章\n\n　吾輩は猫である。名前はまだ無い。𪚲の字は読めない。\n"));
  }
  void TearDown() override {
    sibling = SiblingState{};
    World::TearDown();
  }
  void type(const std::string& s) {
    for (char c : s) press(c);
  }
  std::string comment() const { return screen_row(23); }
  InTempDir here;
  TempDir config;
  ConfigHome home{config.path()};
};

TEST_F(WumProgram, ConvertsNamedFilesAndTellsWhereTheMarksAre) {
  ASSERT_NE(mecab(), nullptr);
  TempDir tell;
  ::setenv("TAVO_RESULT", tell.file("made").c_str(), 1);
  press(Key::Escape);  // the list of unreadable characters
  int status = wum_run({"in.txt", "out.TVO"});
  ::unsetenv("TAVO_RESULT");
  ASSERT_EQ(status, 0);
  const std::string f = here.dir.read("out.TVO");
  ASSERT_GT(f.size(), 514u);
  EXPECT_EQ(f.substr(10, 2), "in") << "the catalog's title is the text's name";
  EXPECT_NE(f.find(cp932_from_utf8(u8(u8"原文 in.txt"))), std::string::npos);
  EXPECT_EQ(f.substr(508, 4), "3222") << "the new-document geometry";
  // The first page line, the title from the fifth cell, the paragraph.
  EXPECT_NE(f.find("\r\n    \"OB#A@W3\r\n"), std::string::npos) << f.substr(514, 200);
  EXPECT_NE(f.find("  '\"*UB' P[\"QAD4  KZF' Z\"O KB4"), std::string::npos);
  EXPECT_EQ(tell.read("made"), here.dir.file("out.TVO")) << "the editor learns which document was made";
  EXPECT_NE(sibling.report.find(cp932_from_utf8(u8(u8"読めない文字 1 個"))), std::string::npos);
  EXPECT_NE(sibling.report.find("U+2A6B2 3"), std::string::npos) << sibling.report;
}

TEST_F(WumProgram, AnExistingDocumentIsReplacedOnlyWhenAsked) {
  ASSERT_NE(mecab(), nullptr);
  here.dir.write("out.TVO", "mine");
  EXPECT_EQ(wum_run({"in.txt", "out.TVO"}), 2);
  EXPECT_EQ(here.dir.read("out.TVO"), "mine");
  EXPECT_NE(comment().find(u8(u8"はもうあります")), std::string::npos) << comment();
  press(Key::Escape);
  EXPECT_EQ(wum_run({"--force", "in.txt", "out.TVO"}), 0);
  EXPECT_EQ(here.dir.read("out.BAK"), "mine") << "the old document is the backup";
}

TEST_F(WumProgram, ErrorsNameWhatIsMissing) {
  here.dir.write("bin.txt", std::string("a\0b", 3));
  struct Case {
    std::vector<std::string> args;
    int status;
    const char8_t* said;
  } cases[] = {
      {{"nothing.txt", "o.TVO"}, 2, u8"がありません"},
      {{"bin.txt", "o.TVO"}, 2, u8"テキストファイルではありません"},
      {{"--mecab-library", "libno-such-mecab.so.9", "in.txt", "o.TVO"}, 3, u8"libmecab2"},
      {{"--dictionary", "/no/such/dic", "in.txt", "o.TVO"}, 3, u8"mecab-ipadic-utf8"},
      {{"in.txt", "o.TVO", "--cols", "70"}, 2, u8"範囲"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    press(Key::Enter);  // the key each report waits for
    EXPECT_EQ(wum_run(c.args), c.status);
    EXPECT_NE(comment().find(u8(c.said)), std::string::npos) << comment();
    EXPECT_FALSE(here.dir.exists("o.TVO"));
  }
}

TEST_F(WumProgram, WithoutNamesItAsksForThemAsTheEditorDoes) {
  ASSERT_NE(mecab(), nullptr);
  type("in.txt");     // the text file
  press(Key::Enter);
  press(Key::Enter);  // the document: the text's name with .TVO
  type("2010");       // 20 cells, 10 lines
  press(Key::Enter);
  press(Key::Down);   // the list of unreadable characters: moved through
  press(Key::Escape);
  ASSERT_EQ(wum_run({}), 0);
  const std::string f = here.dir.read("in.TVO");
  EXPECT_EQ(f.substr(508, 4), "2010");
  EXPECT_NE(screen_row(3).find("U+2A6B2"), std::string::npos) << "the list shows where the mark is";
  press(Key::Escape);
  EXPECT_EQ(wum_run({}), 1) << "Esc at the first question: nothing is made";
}

TEST_F(WumProgram, ATextTooLongForTheEditorIsRefusedOnce) {
  std::vector<std::string> lines(static_cast<size_t>(pool.max_line) + 10, "AB");
  EXPECT_FALSE(sibling_document(lines, 32, 22, here.dir.file("long.TVO"))) << "no overflow question on the way";
  EXPECT_TRUE(sibling_document({"AB"}, 32, 22, here.dir.file("short.TVO")));
}

}  // namespace
}  // namespace tavo::test
