#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/settings.h"
#include "docfile/drives.h"
#include "base/file_kind.h"
#include "files/files_fixture.h"
#include "files/open_save.h"
#include "docfile/paths.h"
#include "files/selector.h"
#include "keyboard/key_codes.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Selector : public World {
 protected:
  // Speech on: keys then come a second apart on the machine clock, as
  // keys typed while speech is still being sent are taken by the speech.
  void speech_on() {
    cfg.voice_flg = vsu;
    voice_reset();
    spaced = true;
  }
  void TearDown() override {
    cfg.voice_flg = 0;
    World::TearDown();
  }
  void key_event(Key k, uint32_t ch) {
    KeyEvent ev{k, KeyKind::Press, 0, ch, ch, 0};
    if (spaced) {
      at = std::max(at, m.now_us()) + 1'000'000;
      ev.t_us = at;
    }
    m.push(ev);
  }
  bool spaced = false;
  uint64_t at = 0;
  void files(std::initializer_list<const char*> names) {
    for (const char* n : names) here.dir.write(n, tvo_file({"A"}));
  }
  void subdir(const char* name) { ::mkdir(here.dir.file(name).c_str(), 0755); }
  std::vector<std::string> listed() const {
    std::vector<std::string> out;
    for (const auto& e : sel.dir_file) out.push_back(e.real);
    return out;
  }
  // Presses keys (characters; \x1b ESC, \r Enter, \t TAB) and the arrow
  // keys named by R L U D.
  void keys(const std::string& k) {
    for (char c : k) {
      switch (c) {
        case 'R': key_event(Key::Right, 0); break;
        case 'L': key_event(Key::Left, 0); break;
        case 'U': key_event(Key::Up, 0); break;
        case 'D': key_event(Key::Down, 0); break;
        case '\r': key_event(Key::Enter, 0); break;
        case '\x1b': key_event(Key::Escape, 0); break;
        case '\t': key_event(Key::Tab, 0); break;
        default: key_event(Key::Char, static_cast<uint8_t>(c)); break;
      }
    }
  }
  std::string full(const std::string& name) const { return here.dir.path() + "/" + name; }
  InTempDir here;
  SpeechLog speech;
};

TEST_F(Selector, ATypedNameIsResolvedWithoutTheList) {
  files({"A.TVO", "B.tvo", "C.NAB", "D.TXT", "E.BAK", ".hidden.TVO"});
  subdir("sub");
  struct Case {
    std::string typed;
    int result;
    std::string path;  // what buf holds afterwards
  } cases[] = {
      {"A.TVO", 2, full("A.TVO")},
      {"A.tvo", 2, full("A.TVO")},       // the extension in either case
      {"a.TVO", 1, full("a.TVO")},       // but the name as it is: a new one
      {"B", 2, full("B.tvo")},           // a document of that name
      {"C", 2, full("C.NAB")},
      {"D", 1, full("D")},               // not a document: a new name
      {"NEW", 1, full("NEW")},
      {full("D.TXT"), 2, full("D.TXT")},
      {"sub/../A.TVO", 2, full("A.TVO")},
      {"nowhere/A.TVO", 0, ""},          // a directory that is not there has nothing
  };
  for (const auto& c : cases) {
    std::string buf = c.typed;
    ASSERT_TRUE(set_current_dir(here.dir.path()));
    EXPECT_EQ(get_dir(buf, ed_file), c.result) << c.typed;
    if (c.result) {
      EXPECT_EQ(buf, c.path) << c.typed;
    }
  }
}

TEST_F(Selector, TheListHasDirectoriesFirstThenDocumentsByKind) {
  files({"B.TVO", "A.TVO", "C.NAB", "D.TXT", "E.BAK", ".hidden.TVO"});
  subdir("zdir");
  subdir("adir");
  std::string buf = "*";
  EXPECT_EQ(get_dir(buf, ed_file), 3);
  EXPECT_EQ(listed(), (std::vector<std::string>{"..", "adir", "zdir", "A.TVO", "B.TVO", "C.NAB"}));
  EXPECT_EQ(sel.start_cnt, 3);
  buf = "*";
  EXPECT_EQ(get_dir(buf, dl_file), 3) << "deleting also lists backups, first";
  EXPECT_EQ(listed(), (std::vector<std::string>{"..", "adir", "zdir", "E.BAK", "A.TVO", "B.TVO", "C.NAB"}));
  buf = "*.TXT";
  EXPECT_EQ(get_dir(buf, ed_file), 3) << "one file for a wildcard is still shown";
  EXPECT_EQ(listed().back(), "D.TXT");
}

TEST_F(Selector, ArrowKeysWrapAsTheRowsOfFiveAllow) {
  files({"F1.TVO", "F2.TVO", "F3.TVO", "F4.TVO", "F5.TVO", "F6.TVO"});
  // The parent entry and six files: rows of 5 and 2 entries, the cursor
  // starting on F1 (entry 1).
  struct Case {
    const char* keys;
    const char* chosen;
  } cases[] = {
      {"LL", "F6"},       // before the first entry: the last
      {"RRRRRRR", "F1"},  // past the last: the first (the parent), then F1
      {"U", "F6"},        // UP from entry 1: the last row, same column
      {"RRU", "F3"},      // the last row has no entry in column 3: stays
      {"D", "F6"},        {"RRD", "F3"},  // below the last entry of the column: the first row
      {"DD", "F1"},       {"RRRR", "F5"},  // past column 4: column 0 of the next row
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(set_current_dir(here.dir.path()));
    std::string buf = "*";
    keys(std::string(c.keys) + "\r");
    ASSERT_EQ(select_file(buf, ed_file), 1) << c.keys;
    EXPECT_EQ(buf, full(std::string(c.chosen) + ".TVO")) << c.keys;
  }
}

TEST_F(Selector, EveryEntryIsSpokenAsTheCursorMoves) {
  files({"AB.TVO", "a_very_long_name.TVO"});
  subdir("sub");
  speech_on();
  std::string buf = "*";
  keys("RL\x1b");
  select_file(buf, ed_file);
  EXPECT_TRUE(speech.heard(u8(u8"ﾌｧｲﾗｰ")));
  EXPECT_TRUE(speech.heard(u8(u8"ｴｰ ﾋﾞｰ "))) << speech.all();  // spelled, then its extension
  EXPECT_TRUE(speech.heard(u8(u8"ｴｰ ｱﾝﾀﾞｰｽｺｱｰ ﾌﾞｲ ｲｰ ｱｰﾙ ﾜｲ"))) << "the whole name, not the cut one: " << speech.all();
}

TEST_F(Selector, LongNamesThatLookAlikeOpenTheFileChosen) {
  files({"a_very_long_name_one.TVO", "a_very_long_name_two.TVO"});
  std::string buf = "*";
  keys("R\r");
  ASSERT_EQ(select_file(buf, ed_file), 1);
  EXPECT_EQ(buf, full("a_very_long_name_two.TVO"));
  EXPECT_EQ(std::string(sel.dir_file[1].f_name), std::string(sel.dir_file[2].f_name)) << "both show the same cut form";
}

TEST_F(Selector, MarksAreForFilesAndOnlyWhereTheCallerAllowsThem) {
  files({"A.TVO", "B.TVO"});
  subdir("sub");
  sel.multi_sele = 1;
  std::string buf = "*";
  keys(" R LL \x1b");  // mark A, mark B, then SPACE on the directory
  EXPECT_EQ(select_file(buf, dl_file), 0);
  ASSERT_EQ(listed(), (std::vector<std::string>{"..", "sub", "A.TVO", "B.TVO"}));
  EXPECT_EQ(sel.dir_file[2].flg, 1);
  EXPECT_EQ(sel.dir_file[3].flg, 1);
  EXPECT_EQ(sel.dir_file[1].flg, 2) << "SPACE on a directory does nothing";
  sel.multi_sele = 0;
  buf = "*";
  keys(" \x1b");
  select_file(buf, ed_file);
  EXPECT_EQ(sel.dir_file[2].flg, 0);
  EXPECT_EQ(current_dir(), here.dir.path()) << "a cancelled choice goes back to the directory before";
}

TEST_F(Selector, TheParentEntryLeadsUpAndTheCursorStartsOnAFile) {
  files({"TOP.TVO"});
  subdir("sub");
  here.dir.write("sub/IN.TVO", tvo_file({"A"}));
  std::string buf = "sub/*";
  keys("L\r\r");  // from IN.TVO left to <..>, enter it, take its first file
  ASSERT_EQ(select_file(buf, ed_file), 1);
  EXPECT_EQ(buf, full("TOP.TVO"));
  EXPECT_EQ(current_dir(), here.dir.path()) << "the choice's directory is current";
}

TEST_F(Selector, AListLongerThanTheScreenScrolls) {
  for (int i = 0; i < 150; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.TVO", i);
    here.dir.write(name, tvo_file({"A"}));
  }
  std::string buf = "*";
  keys(std::string(25, 'D') + "\r");
  ASSERT_EQ(select_file(buf, ed_file), 1);
  EXPECT_EQ(sel.dir_file_count, 151) << "every file is there, after the parent entry";
  EXPECT_EQ(buf, full("F125.TVO"));
  buf = "*";
  keys(std::string(25, 'D') + "\x1b");
  select_file1(buf, ed_file);  // the list as it stands when the cursor is there
  EXPECT_NE(screen_row(21).find("F125"), std::string::npos) << "the last row of the window shows the cursor's row";
  EXPECT_NE(screen_row(22).find("[TAB]"), std::string::npos) << "the bottom bar stays above the comment line";
}

TEST_F(Selector, TheDriveBarShowsTheTableAndChangesDrive) {
  ::mkdir(here.dir.file("floppy").c_str(), 0755);
  ::mkdir(here.dir.file("data").c_str(), 0755);
  here.dir.write("data/ON_D.TVO", tvo_file({"A"}));
  drive_table_set("A=" + here.dir.file("floppy") + ";D=" + here.dir.file("data"));
  EXPECT_EQ(drives.max_disk, 4);
  std::string buf = "*";
  keys("R");       // C to D (B is not in the table)
  keys("\r");      // drive D: its list
  keys("\r");      // its only file
  std::string name = "*";
  ASSERT_EQ(chenge_drive(name, ed_file), 1);
  EXPECT_EQ(current_dir(), here.dir.file("data"));
  EXPECT_EQ(name, here.dir.file("data") + "/*");
  ASSERT_EQ(select_file(name, ed_file), 1);
  EXPECT_EQ(name, here.dir.file("data/ON_D.TVO"));
  // Once more, looked at while it waits: the letters of the table at 18 + 3i.
  keys("LLL");
  m.bells.clear();
  std::string bar;
  uint8_t at[80][2];
  m.idle_hook = [&] {
    bar = screen_row(23);
    for (int x = 0; x < 80; ++x) at[x][0] = con.vram.cell[22][x].ch, at[x][1] = con.vram.cell[22][x].attr;
    key_event(Key::Escape, 0);
  };
  chenge_drive(name, ed_file);
  EXPECT_EQ(m.bells, (std::vector<int>{1})) << "LEFT at A beeps once";
  EXPECT_EQ(bar.find(u8(u8"== ドライブ選択  Ａ")), 0u) << "the text from column 3, as on the other bars: " << bar;
  EXPECT_EQ(at[17][0], 0x82);
  EXPECT_EQ(at[18][0], 0x60) << "Ａ";
  EXPECT_EQ(at[20][0], '=') << "B is not in the table";
  EXPECT_EQ(at[24][0], 0x62) << "Ｃ";
  EXPECT_EQ(at[27][0], 0x63) << "Ｄ";
  EXPECT_NE(at[17][1], at[23][1]) << "the cursor drive (A) stands out";
  drive_table_set("");
}

TEST_F(Selector, HelpThenEscAtTheCatalogChoicesRunsNothingAndEndsAsAfterADisplay) {
  files({"A.TVO"});
  cfg.beep_msg = 1;
  std::string buf = "*";
  key_event(Key::End, 0);  // HELP: the six choices
  std::string asked;
  m.idle_hook = [&] {
    asked = screen_row(23);
    m.idle_hook = nullptr;
    keys("\x1b\x1b");  // no choice; then leave the list
  };
  m.bells.clear();
  EXPECT_EQ(select_file(buf, ed_file), 0);
  cfg.beep_msg = 0;
  EXPECT_NE(asked.find("1:DIR 2:DIR+"), std::string::npos) << asked;
  // The entry's comment, the catalog guide, the six choices, the end beep
  // (no header program ran), the entry's comment again.
  EXPECT_EQ(m.bells, (std::vector<int>{1, 1, 1, 2, 1}));
  EXPECT_EQ(m.suspends, 0) << "the terminal was never handed over";
}

TEST_F(Selector, AJapaneseNameIsShownSpokenAndOpened) {
  const std::string name = u8(u8"点字の本.TVO");
  here.dir.write(name, tvo_file({"ABC"}));
  speech_on();
  std::string buf = "*";
  keys("\r");
  ASSERT_EQ(select_file(buf, ed_file), 1);
  EXPECT_TRUE(speech.heard(u8(u8"点字の本"))) << speech.all();
  EXPECT_EQ(buf, full(name));
  ASSERT_EQ(file_set(buf, ed_file), 1);
  EXPECT_EQ(tavo::doc.path_native, full(name));
  EXPECT_EQ(utf8_from_cp932(tavo::doc.path_name), full(name)) << "shown and spoken as the same characters";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(tavo::doc.root->m_buf)), "ABC");
}

}  // namespace
}  // namespace tavo::test
