#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>

#include "app/app.h"
#include "app/definition.h"
#include "base/settings.h"
#include "display/pin.h"
#include "files/files_fixture.h"
#include "platform/console.h"
#include "store/phrases.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Definition : public World {
 protected:
  InTempDir here;
  TempDir config;
  ConfigHome home{config.path()};
};

// The same file with DOS and with Unix line ends.
std::string sections(const char* eol) {
  std::string lines[] = {"B",      "*0",   "G",      "*1",   "3 07",   "4\t31", "12 07", "x 07", "*2",
                         "5,10 70", "*7",  "20",     "*3",   "5 0",    "3\t20", "9 1",
                         "6 cups:embosser"};
  std::string s;
  for (auto& l : lines) s += l + eol;
  return s;
}

TEST_F(Definition, SectionsSetOptionsColoursTabsAndPrintOptions) {
  for (const char* eol : {"\r\n", "\n"}) {
    ASSERT_EQ(world_init(), 0);
    here.dir.write("TAVO.DEF", sections(eol));
    std::memset(cfg.tab_tbl, 0, sizeof cfg.tab_tbl);
    read_def_files(0);
    EXPECT_EQ(cfg.back_up, 1) << "a line before the first section counts for nothing";
    EXPECT_EQ(cfg.line_no_flg, 0) << "section 0: option letters";
    EXPECT_EQ(con.color_code[c_sts_lin], 7) << "role 3, code 07: the status line white on black";
    EXPECT_EQ(con.color_type[c_sts_lin], 0xE1);
    EXPECT_EQ(con.color_code[4], 31) << "the code is the two decimal digits, 3 = reverse and blink";
    EXPECT_EQ(con.color_type[4], 0x40 | ATR_REVERSE | ATR_BLINK | 1) << "red";
    for (int i = 0; i < 66; ++i)
      EXPECT_EQ(cfg.tab_tbl[i], i == 4 || i == 9 ? 1 : 0) << "stops at 5 and 10 only, cell " << i + 1;
    EXPECT_EQ(cfg.print_busuu, 1) << "0 copies are refused";
    EXPECT_EQ(cfg.print_margin, 20);
    EXPECT_EQ(cfg.print_target, "cups:embosser") << "where print runs go, as TAVO_PRINTER names it";
  }
}

// Numbers too long for an int are not read as small or negative ones (a
// negative option number once chose a print option outside the table).
TEST_F(Definition, OverlongNumbersChooseNothing) {
  const int margin = cfg.print_margin, colour = con.color_code[1];
  here.dir.write("TAVO.DEF", "*3\r\n4294967299 20\r\n99999999999 1\r\n3 4294967300\r\n*1\r\n4294967297 07\r\n");
  read_def_files(0);
  EXPECT_EQ(cfg.print_margin, margin);
  EXPECT_EQ(con.color_code[1], colour);
}

TEST_F(Definition, AColourOfOneDigitIsTheColourAloneAndAValueWithoutDigitsIsPassedOver) {
  const int before = con.color_code[6];
  here.dir.write("TAVO.DEF", "*1\r\n5 7\r\n6 x7\r\n");
  read_def_files(0);
  EXPECT_EQ(con.color_code[5], 7) << "white, not the code of '7' and a missing digit";
  EXPECT_EQ(con.color_code[6], before);
}

TEST_F(Definition, TheLinuxSectionAsksForTheDisplayBrlttyDrives) {
  here.dir.write("TAVO.DEF", "*L\r\nBRAILLE=brlapi\r\n*0\r\nBRAILLE=serial\r\n");
  read_def_files(0);
  EXPECT_TRUE(pin.brlapi_wanted) << "a name=value line of another section is no setting";
  here.dir.write("TAVO.DEF", "*l\n  braille = Serial \nnonsense\n");
  read_def_files(0);
  EXPECT_FALSE(pin.brlapi_wanted);
}

TEST_F(Definition, TheCurrentDirectoryComesFirstThenTheUsersConfiguration) {
  ::mkdir(config.file("tavo").c_str(), 0755);
  config.write("tavo/tavo.def", "*0\r\nC\r\n");
  read_def_files(0);
  EXPECT_EQ(cfg.click, 1) << "found in the configuration directory, in lower case";
  ASSERT_EQ(world_init(), 0);
  here.dir.write("TAVO.DEF", "*0\r\nA\r\n");
  read_def_files(0);
  EXPECT_EQ(cfg.beep_msg, 1);
  EXPECT_EQ(cfg.click, 0) << "only the first file found is read";
}

TEST_F(Definition, KanaInputOnTheJisKanaLayout) {
  here.dir.write("TAVO.DEF", "*0\r\nQ12+\r\n");
  read_def_files(0);
  EXPECT_EQ(cfg.key_kr6_flg, 1);
  EXPECT_EQ(cfg.key_kr_flg, 1);
  EXPECT_EQ(cfg.osekkai, 2);
  EXPECT_EQ(cfg.jis_kana, 1);
}

TEST_F(Definition, AMissingFileLeavesTheDefaults) {
  EXPECT_EQ(read_def_files(0), 0);
  EXPECT_EQ(cfg.back_up, 1);
  EXPECT_EQ(con.color_code[c_sts_lin], 16);
}

TEST(DefinitionScenario, TheCommandLineActsOnTopOfTheFile) {
  Session s;
  s.dir.write("TAVO.DEF", "*0\r\nB\r\n");
  s.dir.write("D.TVO", tvo_file({"A"}));
  s.start({"D.TVO"});
  EXPECT_EQ(cfg.back_up, 0);
  s.e.key(Key::Escape);
  s.e.ch('q');
  s.e.ch('y');
  s.e.settle();
  Session t;
  t.dir.write("TAVO.DEF", "*0\r\nB\r\n");
  t.dir.write("D.TVO", tvo_file({"A"}));
  t.start({"-B", "D.TVO"});
  EXPECT_EQ(cfg.back_up, 1);
}

class Phrases : public Definition {
 protected:
  std::string phrase(int n) const { return reinterpret_cast<const char*>(phrases.tango_buf[n].buf); }
};

TEST_F(Phrases, LinesGiveThePhrasesOfTheirKeys) {
  std::string file = std::string("\xB1 ABC\r\n") +  // ｱ: phrase 1
                     "\xB2\r\n" +                   // ｲ, no text
                     "\xB3 " + std::string(40, 'A') + "\r\n" + "\xB4 a\x80#\r\n" + "X not a key\r\n" + "\xB0 FIRST";
  here.dir.write("TAVO.TDF", file);
  phrases.tango_buf[2].buf[0] = 'Q';
  read_def_files(1);
  EXPECT_EQ(phrase(1), "ABC");
  EXPECT_EQ(phrase(2), "") << "a line for a key without text leaves the phrase empty";
  EXPECT_EQ(phrase(3), std::string(32, 'A')) << "at most 32 cells";
  EXPECT_EQ(phrase(4), "A #") << "lower case is the same cell; what is not a cell becomes an empty one";
  EXPECT_EQ(phrase(0), "FIRST");
  EXPECT_EQ(phrases.tango_path, here.dir.file("TAVO.TDF"));
}

TEST_F(Phrases, SavingWritesAll48ThroughATemporaryFile) {
  read_def_files(1);
  for (int i = 0; i < TANGO_COUNT; ++i) phrases.tango_buf[i].buf[0] = 0;
  std::strcpy(reinterpret_cast<char*>(phrases.tango_buf[1].buf), "ABC");
  phrases.tango_path = here.dir.file("TAVO.TDF");
  EXPECT_EQ(save_tango_data(), 1) << "nothing changed: nothing written";
  EXPECT_FALSE(here.dir.exists("TAVO.TDF"));
  phrases.tango_chg_flg = 1;
  EXPECT_EQ(save_tango_data(), 1);
  EXPECT_EQ(phrases.tango_chg_flg, 0);
  std::string out = here.dir.read("TAVO.TDF");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 48);
  EXPECT_EQ(out.substr(0, 11), "\xB0 \r\n\xB1 ABC\r\n");
  EXPECT_EQ(here.dir.list(), (std::vector<std::string>{"TAVO.TDF"})) << "no temporary file is left";
}

TEST_F(Phrases, AFailedSaveSaysSoAndKeepsThePhrasesToSave) {
  here.dir.write("TAVO.TDF", "\xB1 OLD\r\n");
  config.write("file", "a file, not a directory");
  ConfigHome nowhere(config.file("file/sub"));
  phrases.tango_path = here.dir.file("gone/TAVO.TDF");  // its directory is not there
  phrases.tango_chg_flg = 1;
  press('x');
  EXPECT_EQ(save_tango_data(), 0);
  EXPECT_EQ(phrases.tango_chg_flg, 1);
  EXPECT_NE(screen_row(23).find(u8(u8"を保存できません")), std::string::npos) << screen_row(23);
  EXPECT_EQ(here.dir.read("TAVO.TDF"), "\xB1 OLD\r\n");
}

TEST_F(Phrases, APlaceThatCannotBeWrittenSendsThemToTheUsersConfiguration) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::chmod(config.path().c_str(), 0777);
  std::string ro = here.dir.path();
  std::string expect = config.file("tavo/TAVO.TDF");
  EXPECT_EXIT(
      {
        ::chmod(ro.c_str(), 0555);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(10);
        phrases.tango_path = ro + "/TAVO.TDF";
        phrases.tango_chg_flg = 1;
        int r = save_tango_data();
        std::_Exit(r == 1 && phrases.tango_path == expect && ::access(expect.c_str(), F_OK) == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(ro.c_str(), 0755);
}

}  // namespace
}  // namespace tavo::test

namespace tavo::test {
namespace {

class DefinitionFile : public World {
 protected:
  InTempDir here;
  TempDir config;
  ConfigHome home{config.path()};
};

// A definition file that is not an ordinary file, or one far too large, is
// reported and not read: a FIFO would block start-up for ever, /dev/zero
// would never end.
TEST_F(DefinitionFile, WhatCannotBeReadSafelyIsReportedAndPassedOver) {
  ASSERT_EQ(::mkfifo(here.dir.file("TAVO.DEF").c_str(), 0644), 0);
  press(Key::Enter);
  EXPECT_EQ(read_def_files(0), 0);
  EXPECT_NE(vram_row(cfg.y_row + 2).find("通常のファイルではない"), std::string::npos);
  ::unlink(here.dir.file("TAVO.DEF").c_str());

  here.dir.write("TAVO.DEF", "*0\r\nC\r\n" + std::string(2 << 20, 'x'));
  press(Key::Enter);
  EXPECT_EQ(read_def_files(0), 0);
  EXPECT_EQ(cfg.click, 0) << "nothing of a file too large is taken";
  EXPECT_NE(vram_row(cfg.y_row + 2).find("大きすぎる"), std::string::npos);
}

TEST_F(DefinitionFile, AnOverlongLineIsSkippedWholeAndTheRestRead) {
  // The long line would cut into pieces that read as option letters.
  here.dir.write("TAVO.DEF", "*0\r\n" + std::string(5001, 'C') + "\r\nA\r\n");
  press(Key::Enter);
  EXPECT_EQ(read_def_files(0), 1);
  EXPECT_EQ(cfg.beep_msg, 1) << "the line after it is read";
  EXPECT_EQ(cfg.click, 0) << "nothing of the long line is taken";
  EXPECT_NE(vram_row(cfg.y_row + 2).find("長すぎる行"), std::string::npos);
}

}  // namespace
}  // namespace tavo::test
