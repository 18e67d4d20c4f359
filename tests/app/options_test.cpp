#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <functional>

#include "app/app.h"
#include "app/options.h"
#include "base/settings.h"
#include "display/pin.h"
#include "edit/char_entry.h"
#include "docfile/drives.h"
#include "help/help_pages.h"
#include "commands/command_table.h"
#include <cstddef>
#include <cstring>
#include <set>
#include "files/files_fixture.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Options : public World {};

TEST_F(Options, EachLetterDoesWhatItSays) {
  struct Case {
    const char* arg;
    std::function<bool()> holds;
  } cases[] = {
      {"-B", [] { return cfg.back_up == 0; }},
      {"-BB", [] { return cfg.back_up == 1; }},  // given twice: as it was
      {"-bgs", [] { return cfg.back_up == 0 && cfg.line_no_flg == 0 && cfg.one_space == 1; }},  // either case, combined
      {"/BGS", [] { return cfg.back_up == 0 && cfg.line_no_flg == 0 && cfg.one_space == 1; }},
      {"-DD", [] { return cfg.disp_type == 2 && cfg.kana_type == 2; }},
      {"-DDDDDDDDD", [] { return cfg.disp_type == 1 && cfg.kana_type == 1; }},  // nine times
      {"-DDDD", [] { return cfg.disp_type == 4 && cfg.no_edit == 1; }},
      {"-L", [] { return run.jump_line == 1; }},
      {"-L0", [] { return run.jump_line == 1; }},
      {"-L120", [] { return run.jump_line == 120; }},
      {"-V3", [] { return cfg.voice_flg == 1 && cfg.v_speed == '3' && run.speed_set == 1; }},
      {"-VV5", [] { return cfg.voice_flg == 2 && cfg.v_speed == '5'; }},
      {"-V9", [] { return cfg.voice_flg == 1 && cfg.v_speed == '3' && run.speed_set == 0; }},
      {"-VVVVVVVV", [] { return cfg.voice_flg == 0; }},  // past the seventh device: none
      {"-(3", [] { return cfg.rs_speed == 4; }},         // 1200 baud
      {"-(0", [] { return cfg.rs_speed == 0; }},
      {"-(9", [] { return cfg.rs_speed == 7; }},
      {"-(", [] { return cfg.rs_speed == 4; }},
      {"-N2810", [] { return cfg.n_page_col == 28 && cfg.n_page_row == 10; }},
      {"-N0910", [] { return cfg.n_page_col == 32 && cfg.n_page_row == 22; }},
      {"-Q1", [] { return cfg.key_kr6_flg == 1 && cfg.key_kr_flg == 1; }},
      {"-Q23", [] { return cfg.key_kr6_flg == 1 && cfg.key_kr_flg == 2 && cfg.osekkai == 3; }},
      {"-Q3", [] { return cfg.key_kr6_flg == 0 && cfg.key_kr_flg == 1; }},
      {"-Q", [] { return cfg.key_kr6_flg == 0 && cfg.key_kr_flg == 2 && cfg.osekkai == 2; }},
      {"-j2", [] { return cfg.j_com == 1 && cfg.pin_di_mode == 0 && pin.link.bn_kisyu == 2; }},
      {"-J4", [] { return cfg.j_com == 1 && cfg.pin_di_mode == 1 && pin.link.bn_kisyu == 3; }},
      {"-R", [] { return cfg.totumen == 0 && cfg.kytype == 1; }},
      {"-KK", [] { return cfg.kytype == 2; }},
      {"-TT", [] { return cfg.y_row == 17; }},
      {"-YYY", [] { return cfg.yomi == 2; }},
      {"-.20", [] { return cfg.beep_pos == 20; }},
      {"-[c", [] { return run.set_drv == 2; }},
      {"-[Z", [] { return run.set_drv == -1; }},  // no such drive
      {"-__", [] { return cfg.spc_masu == 2; }},
      {"-W#%", [] { return cfg.profile == 1 && cfg.check_file == 1 && cfg.v_cancel == 0; }},
      {"-\xB3\xC1", [] { return cfg.check_uon == 1 && cfg.check_cyoon == 1; }},  // ｳ ﾁ
      {"-O", [] { return cfg.read_only == 1; }},
      {"-x^&*", [] { return true; }},  // unknown characters are passed over
  };
  for (const auto& c : cases) {
    ASSERT_EQ(world_init(), 0);
    option_set(c.arg);
    EXPECT_TRUE(c.holds()) << c.arg;
  }
}

TEST_F(Options, ASlashStartsOptionsUnlessTheArgumentIsAPath) {
  InTempDir here;
  here.dir.write("B.TVO", "x");
  EXPECT_TRUE(is_option_arg("-W"));
  EXPECT_TRUE(is_option_arg("/BGS"));
  EXPECT_FALSE(is_option_arg("/home/me/book.TVO"));  // a further slash
  EXPECT_FALSE(is_option_arg("/tmp"));               // an existing path
  EXPECT_FALSE(is_option_arg("book.TVO"));
}

TEST_F(Options, AHelpOptionEndsTheScanAfterItsOwnArgument) {
  char prog[] = "tavo", a[] = "-BHG", b[] = "-P";
  char* argv[] = {prog, a, b};
  get_cmdlin_option(3, argv);
  EXPECT_EQ(run.help_flg, 1);
  EXPECT_EQ(run.exit_flg, 1);
  EXPECT_EQ(run.nif_guide, 0);
  EXPECT_EQ(cfg.line_no_flg, 0) << "options after it in the same argument still count";
  EXPECT_EQ(cfg.p_gyou_flg, 1) << "later arguments do not";
}

// What the options can change, to tell which characters are options.
struct OptionEffect {
  Settings cfg_ = cfg;
  RunState run_ = run;
  int menu_mode = cmds.menu_mode, kisyu = pin.link.bn_kisyu;
  bool operator==(const OptionEffect& o) const {
    // The settings byte for byte but the padding (before the one string,
    // after the tab stops and at the end); the string by its text.
    const size_t head = offsetof(Settings, print_dpr) + sizeof cfg_.print_dpr;
    const size_t text_end = offsetof(Settings, print_target) + sizeof cfg_.print_target;
    const size_t tabs_end = offsetof(Settings, tab_tbl) + sizeof cfg_.tab_tbl, rest = offsetof(Settings, profile);
    const size_t end = offsetof(Settings, no_edit) + sizeof cfg_.no_edit;
    const char *a = reinterpret_cast<const char*>(&cfg_), *b = reinterpret_cast<const char*>(&o.cfg_);
    return std::memcmp(a, b, head) == 0 && cfg_.print_target == o.cfg_.print_target &&
           std::memcmp(a + text_end, b + text_end, tabs_end - text_end) == 0 &&
           std::memcmp(a + rest, b + rest, end - rest) == 0 &&
           run_.help_flg == o.run_.help_flg &&
           run_.exit_flg == o.run_.exit_flg && run_.nif_guide == o.run_.nif_guide &&
           run_.set_drv == o.run_.set_drv && run_.speed_set == o.run_.speed_set &&
           run_.jump_line == o.run_.jump_line && menu_mode == o.menu_mode && kisyu == o.kisyu;
  }
};

// Page 0 of the help lists exactly the characters the options react to: a
// character is an option when what follows it does something else with it
// in front (so value options are found by the values they take).
TEST_F(Options, TheHelpPageListsEveryOptionAndNoOther) {
  std::set<int> listed;
  for (int i = 0; i < help_option_count; ++i) {
    const char* l = help_options[i].letters;
    listed.insert(static_cast<unsigned char>(l[0]));
    if (l[1] && !(l[1] >= 'a' && l[1] <= 'z')) listed.insert(static_cast<unsigned char>(l[1]));
  }
  auto effect = [](const std::string& arg) {
    EXPECT_EQ(world_init(), 0);
    run.first = 0;
    option_chars(arg.c_str());
    return OptionEffect{};
  };
  std::set<int> acting;
  for (int c = 0x21; c <= 0xFE; ++c) {
    if (c >= 'a' && c <= 'z') continue;  // the same as the capitals
    for (const char* value : {"", "9", "C", "4010"})
      if (!(effect(std::string(1, static_cast<char>(c)) + value) == effect(value))) acting.insert(c);
  }
  EXPECT_EQ(listed, acting);
}

TEST(OptionScenario, TheHelpIsPrintedAndTheProgramEnds) {
  Session s;
  s.start({"-h", "-B"});
  EXPECT_TRUE(s.e.finished());
  EXPECT_EQ(pending_help(), 1) << "the help is printed once the terminal is back";
}

TEST(OptionScenario, AStartLineBeyondTheDocumentEndsAtItsEnd) {
  Session s;
  std::vector<std::string> lines(99, "A");
  s.dir.write("D.TVO", tvo_file(lines));
  s.start({"-L500", "D.TVO"});
  EXPECT_EQ(tavo::doc.m_line, 100);
  EXPECT_EQ(tavo::doc.now_line, 99) << "the line before the empty last line";
}

TEST(OptionScenario, TheDriveTableComesFromTheEnvironmentAndTheDataDriveIsEntered) {
  Session s;
  ::mkdir(s.dir.file("data").c_str(), 0755);
  s.dir.write("data/D.TVO", tvo_file({"  #A", "ON D"}));
  ::setenv("TAVO_DRIVES", ("D=" + s.dir.file("data")).c_str(), 1);
  s.start({"-[d", "D.TVO"});
  ::unsetenv("TAVO_DRIVES");
  EXPECT_EQ(run.set_drv, 3);
  EXPECT_EQ(tavo::doc.path_native, s.dir.file("data/D.TVO")) << "the name is read on the data drive";
  EXPECT_EQ(drive_letter_of(tavo::doc.path_native), 'D');
}

TEST(OptionScenario, ASlashPathOpensTheDocument) {
  Session s;
  s.dir.write("book.TVO", tvo_file({"  #A", "BOOK"}));
  s.start({s.dir.file("book.TVO")});
  EXPECT_EQ(tavo::doc.path_native, s.dir.file("book.TVO"));
  EXPECT_EQ(s.e.line(2), "BOOK");
}

}  // namespace
}  // namespace tavo::test
