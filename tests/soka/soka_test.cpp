// The header viewer: catalogs read from document headers, the listings of
// a directory, the fields spoken one by one, and its errors.
#include "soka/soka.h"

#include <gtest/gtest.h>

#include "app/sibling.h"
#include "files/files_fixture.h"
#include "speech/voice.h"
#include "support/world.h"

namespace tavo::test {
namespace {

// A document whose catalog has a title and an author (CP932).
std::string catalogued(const std::string& title, const std::string& author) {
  std::string f = tvo_file({"", "AB"}, 30, 20);
  f.replace(10, title.size(), title);
  f.replace(110, author.size(), author);
  return f;
}

class Viewer : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    sibling = SiblingState{};
    sibling.on_terminal = true;
    here.dir.write("A.TVO", catalogued("Book A", "ﾁｮｼｬ 著"));
    here.dir.write("B.tvo", catalogued("Book B", "X"));
    here.dir.write("notes.txt", "not a document");
    // Keys come when the program waits for one: speech on its way takes
    // keys that are already there.
    m.idle_hook = [this] {
      if (answers.empty()) throw std::runtime_error("a wait the test did not script");
      press(answers.front());
      answers.erase(answers.begin());
    };
  }
  void TearDown() override {
    cfg.voice_flg = 0;
    sibling = SiblingState{};
    World::TearDown();
  }
  void speech_on() {
    cfg.voice_flg = vsu;
    voice_reset();
  }
  InTempDir here;
  SpeechLog speech;
  std::vector<Key> answers;
};

TEST_F(Viewer, ReadsCatalogsAndListsADirectory) {
  HeaderInfo a = read_header_info(here.dir.file("A.TVO"));
  ASSERT_TRUE(a.valid);
  EXPECT_EQ(a.fields[0], "Book A");
  EXPECT_EQ(a.fields[2], "ﾁｮｼｬ 著");
  EXPECT_EQ(a.geometry.page_col, 30);
  EXPECT_FALSE(read_header_info(here.dir.file("notes.txt")).valid);
  std::vector<std::string> docs = documents_in(here.dir.path());
  EXPECT_EQ(docs, (std::vector<std::string>{here.dir.file("A.TVO"), here.dir.file("B.tvo")})) << "documents only, by name";
  std::vector<HeaderInfo> infos = {a, read_header_info(here.dir.file("B.tvo"))};
  std::vector<std::string> dir = soka_text(infos, SokaView::dir), titles = soka_text(infos, SokaView::titles);
  ASSERT_EQ(dir.size(), 2u);
  EXPECT_EQ(dir[0].find("Book A"), std::string::npos) << "DIR alone has no titles";
  EXPECT_NE(dir[0].find("30桁"), std::string::npos) << dir[0];
  EXPECT_NE(titles[1].find("Book B"), std::string::npos) << titles[1];
  std::vector<std::string> cat = soka_text({a}, SokaView::catalog);
  ASSERT_EQ(cat.size(), 13u) << "the name, eleven fields, the geometry";
  EXPECT_EQ(cat[1], "【書    名】 Book A");
}

TEST_F(Viewer, SpeaksTheFieldsOneByOneAndGoesFromDocumentToDocument) {
  speech_on();
  answers = {Key::Down, Key::Down, Key::PageDown, Key::Escape};  // the next document of the directory
  ASSERT_EQ(soka_run({"/P", here.dir.path()}), 0);
  EXPECT_TRUE(speech.heard(u8(u8"ﾀﾞｲﾒｲ"))) << speech.all();
  EXPECT_TRUE(speech.heard("BOOK A")) << speech.all();
  EXPECT_TRUE(speech.all().find(u8(u8"ﾁｮｼｬ | ﾁｮｼｬ")) != std::string::npos) << "the field's name, then its single-byte part: " << speech.all();
  EXPECT_EQ(speech.all().find(u8(u8"著")), std::string::npos) << "kanji are not spoken, as in the catalog form";
  EXPECT_TRUE(speech.heard("BOOK B")) << speech.all();
  EXPECT_NE(screen_row(3).find("Book B"), std::string::npos) << screen_row(3);
  EXPECT_NE(sibling.report.find("== A.TVO"), std::string::npos) << "what was seen stays on the terminal";
}

TEST_F(Viewer, ErrorsAreSaid) {
  press(Key::Enter);
  EXPECT_EQ(soka_run({"/P", here.dir.file("none.TVO")}), 2);
  EXPECT_NE(screen_row(23).find(u8(u8"見つかりません")), std::string::npos) << screen_row(23);
  TempDir empty;
  press(Key::Enter);
  EXPECT_EQ(soka_run({"/P", "/D", empty.path()}), 2);
  EXPECT_NE(screen_row(23).find(u8(u8"点字文書がありません")), std::string::npos) << screen_row(23);
  press(Key::Enter);
  EXPECT_EQ(soka_run({"/P", here.dir.file("notes.txt")}), 2);
  EXPECT_NE(screen_row(23).find(u8(u8"ヘッダーが異常")), std::string::npos) << screen_row(23);
}

}  // namespace
}  // namespace tavo::test
