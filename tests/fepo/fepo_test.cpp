// The set-up program: a definition file read and written back without
// losing a line, every setting of the form written as the editor's reader
// reads it back, and the form's keys.
#include "fepo/fepo.h"

#include <gtest/gtest.h>

#include "app/sibling.h"
#include "files/files_fixture.h"
#include "support/world.h"

namespace tavo::test {
namespace {

// A file with all a user may have put there: comments before the
// sections, an unknown section, lines the editor ignores, both line ends,
// no line end at the very end.
const std::string kUsers =
    "; my set-up, " + std::string("日本語のコメント") +
    "\r\n"
    "*0\r\n"
    "BG\r\n"
    "N3020\n"
    "*1\r\n"
    "3 07\r\n"
    "12 07\r\n"
    "x not a colour\r\n"
    "*9\r\n"
    "whatever this is\r\n"
    "*2\r\n"
    "5,10 70\r\n"
    "*3\r\n"
    "5 0\r\n"
    "3 20";

TEST(FormFile, ReadAndWrittenByteForByte) {
  for (const std::string& f : {kUsers, std::string(), std::string("\n\n"), std::string("*0\rB\r"), std::string("A")})
    EXPECT_EQ(def_bytes(read_def(f)), f);
  DefFile d = read_def(kUsers);
  DefFile copy = d;
  ASSERT_TRUE(apply_values(copy, evaluate_definition(d), evaluate_definition));
  EXPECT_EQ(def_bytes(copy), kUsers) << "settings as they are: nothing is rewritten";
}

TEST(FormFile, TheEditorsReaderGivesTheSettings) {
  DefValues v = evaluate_definition(read_def(kUsers));
  EXPECT_EQ(v.back_up, 0) << "B toggled the default";
  EXPECT_EQ(v.line_no_flg, 0);
  EXPECT_EQ(v.n_page_col, 30);
  EXPECT_EQ(v.n_page_row, 20);
  EXPECT_EQ(v.colors[3], 7);
  EXPECT_EQ(v.tabs[4] + v.tabs[9], 2);
  EXPECT_EQ(v.print_margin, 20);
  EXPECT_EQ(v.print_busuu, 1) << "0 copies is out of range: ignored";
}

// Each setting of the form changed on its own reaches the file, read back
// by the editor's reader, and every line that does not hold it stays.
TEST(FormFile, EverySettingOfTheFormIsWrittenAsItIsRead) {
  const DefFile d = read_def(kUsers);
  const DefValues before = evaluate_definition(d);
  const std::vector<FepoRow> rows = fepo_rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(utf8_from_cp932(rows[r].label));
    DefValues want = before;
    if (rows[r].label == "タブ位置")
      ASSERT_TRUE(fepo_type(static_cast<int>(r), want, "3 33"));
    else
      fepo_step(static_cast<int>(r), want, +1);
    // Settings that count only with another one: that one on too.
    if (rows[r].label.rfind("ブレイルノート", 0) == 0) want.j_com = 1;
    if (rows[r].label == "音声速度") want.voice_flg = 3;
    if (rows[r].label == "データドライブ") continue;  // no drive is mapped here
    ASSERT_FALSE(same_settings(want, before)) << "the step changed nothing";
    DefFile f = d;
    ASSERT_TRUE(apply_values(f, want, evaluate_definition)) << def_bytes(f);
    EXPECT_TRUE(same_settings(evaluate_definition(f), want));
    const std::string out = def_bytes(f);
    for (const char* kept : {"; my set-up", "*9\r\nwhatever this is\r\n", "x not a colour\r\n", "12 07\r\n"})
      EXPECT_NE(out.find(kept), std::string::npos) << kept << " lost from\n" << out;
  }
}

TEST(FormFile, ChangesAreSmall) {
  DefFile f = read_def(kUsers);
  DefValues want = evaluate_definition(f);
  want.back_up = 1;       // B given once more turns it back: the B goes
  want.colors[3] = 16;    // the colour line that set role 3 is rewritten
  want.print_busuu = 2;   // a print line is added to its section
  ASSERT_TRUE(apply_values(f, want, evaluate_definition));
  std::string out = def_bytes(f);
  EXPECT_NE(out.find("*0\r\nG\r\nN3020\n"), std::string::npos) << out;
  EXPECT_NE(out.find("*1\r\n3 16\r\n12 07\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("*3\r\n5 0\r\n3 20\r\n5 2\r\n"), std::string::npos) << out;
  // A file with nothing in it gets the sections it needs.
  DefFile empty = read_def("");
  DefValues w = evaluate_definition(empty);
  w.voice_flg = 3;
  w.v_speed = '5';
  w.speed_set = 1;
  ASSERT_TRUE(apply_values(empty, w, evaluate_definition));
  EXPECT_EQ(def_bytes(empty), "*0\r\nVVV5\r\n");
}

TEST(FormFile, TypedValuesAreChecked) {
  const std::vector<FepoRow> rows = fepo_rows();
  int cols = -1, tabs = -1;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].label == "新規文書の桁数") cols = static_cast<int>(r);
    if (rows[r].label == "タブ位置") tabs = static_cast<int>(r);
  }
  ASSERT_GE(cols, 0);
  ASSERT_GE(tabs, 0);
  DefValues v = evaluate_definition(read_def(""));
  EXPECT_TRUE(fepo_type(cols, v, "40"));
  EXPECT_EQ(v.n_page_col, 40);
  EXPECT_FALSE(fepo_type(cols, v, "70"));
  EXPECT_FALSE(fepo_type(cols, v, "4x"));
  EXPECT_EQ(v.n_page_col, 40);
  EXPECT_TRUE(fepo_type(tabs, v, "5, 10 65"));
  EXPECT_EQ(fepo_value_shown(tabs, v), "5 10 65");
  EXPECT_FALSE(fepo_type(tabs, v, "66"));
}

class SetUpForm : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    sibling = SiblingState{};
    sibling.on_terminal = true;
    here.dir.write("TAVO.DEF", "; mine\r\n*0\r\nB\r\n");
    m.idle_hook = [this] {
      if (answers.empty()) throw std::runtime_error("a wait the test did not script: " + screen_row(23));
      answers.front().first ? press(answers.front().first) : press(answers.front().second);
      answers.erase(answers.begin());
    };
  }
  void TearDown() override {
    sibling = SiblingState{};
    World::TearDown();
  }
  InTempDir here;
  std::vector<std::pair<char, Key>> answers;
};

TEST_F(SetUpForm, TheLettersKeyFindsItsSettingAndTheArrowsChangeIt) {
  // B: back to backups on; C: key click on; then leave and write.
  answers = {{'B', {}}, {0, Key::Right}, {'C', {}}, {0, Key::Right}, {0, Key::Escape}, {'Y', {}}};
  ASSERT_EQ(fepo_run({"--file", "TAVO.DEF"}), 0);
  const std::string f = here.dir.read("TAVO.DEF");
  EXPECT_EQ(f, "; mine\r\n*0\r\nC\r\n") << "the comment stays, B went, C came";
  EXPECT_NE(screen_row(23).find(u8(u8"に書き込みました")), std::string::npos) << screen_row(23);
  answers = {{0, Key::Down}, {0, Key::Right}, {0, Key::Escape}, {'N', {}}};
  EXPECT_EQ(fepo_run({"--file", "TAVO.DEF"}), 1);
  EXPECT_EQ(here.dir.read("TAVO.DEF"), f) << "not written when the user says no";
  answers = {{0, Key::Escape}, {'Y', {}}};
  EXPECT_EQ(fepo_run({"--file", "TAVO.DEF"}), 0);
  EXPECT_NE(screen_row(23).find(u8(u8"変更はありません")), std::string::npos) << screen_row(23);
}

}  // namespace
}  // namespace tavo::test
