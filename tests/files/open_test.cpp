#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/settings.h"
#include "base/file_kind.h"
#include "files/files_fixture.h"
#include "files/open_save.h"
#include "files/document_io.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"
#include "support/world.h"

namespace tavo::test {
namespace {

// Opening documents: at start-up, with the open command, and what stays
// when opening another one fails.
class Open : public ::testing::Test, public Session {
 protected:
  void SetUp() override {
    dir.write("A.TVO", tvo_file({"  #A", "AAA"}));
    dir.write("B.TVO", tvo_file({"  #A", "BBB"}));
    dir.write("BAD.TVO", "not a document\r\n");
  }
  void open_command() {
    e.key(Key::Escape);
    e.ch('o');
  }
  // The edited document's text line (line 2) after typing a cell into it.
  void change_it() {
    e.cells("G");
    e.settle();
    ASSERT_EQ(tavo::doc.update, 1);
  }
};

TEST_F(Open, WithoutADocumentTheNameIsAskedAndADocumentOfThatNameFound) {
  start({});
  ASSERT_FALSE(e.finished());
  EXPECT_EQ(row(22), u8(u8"[ESC]:環境設定"));
  EXPECT_EQ(comment(), u8(u8"編集ファイル名："));
  e.text("A");
  e.key(Key::Enter);
  e.settle();
  EXPECT_EQ(tavo::doc.path_native, dir.file("A.TVO")) << "A.TVO found for A";
  EXPECT_EQ(e.line(2), "AAA");
}

TEST_F(Open, EscAtTheFirstPromptOffersTheSetUpAndEnds) {
  start({});
  e.key(Key::Escape);
  e.settle();
  EXPECT_EQ(comment(), u8(u8"環境設定を行いますか [Y/N]"));
  e.ch('n');
  e.settle();
  EXPECT_TRUE(e.finished());
  EXPECT_EQ(e.exit_status(), 0);
}

TEST_F(Open, AMissingNameIsANewDocumentNamedTvoOnlyWhenTheUserSaysSo) {
  start({});
  e.text("NEW");
  e.key(Key::Enter);
  e.settle();
  EXPECT_EQ(comment(), "\"" + dir.file("NEW.TVO") + u8(u8"\"は見つかりません。新しいファイルですか？ [Y/N]"));
  e.ch('n');  // no: the name is asked again
  e.settle();
  EXPECT_EQ(comment().substr(0, 24), u8(u8"編集ファイル名：")) << comment();
  EXPECT_EQ(tavo::doc.max_edit, 0);
}

TEST_F(Open, AFileThatIsThereButCannotBeReadIsNotANewOne) {
  ASSERT_EQ(::symlink(dir.file("nowhere").c_str(), dir.file("LINK.TVO").c_str()), 0);
  start({"LINK.TVO"});
  EXPECT_EQ(comment(), "\"" + dir.file("LINK.TVO") + u8(u8"\" をオープンできません"));
  e.ch('x');
  e.settle();
  EXPECT_EQ(comment().substr(0, 24), u8(u8"編集ファイル名：")) << "then the name prompt";
}

// A FIFO or a terminal named as the document would block the reading for
// ever; it is refused with its name.
TEST_F(Open, WhatIsNotAnOrdinaryFileIsRefusedWithoutWaitingOnIt) {
  ASSERT_EQ(::mkfifo(dir.file("PIPE.TVO").c_str(), 0644), 0);
  start({"PIPE.TVO"});
  EXPECT_EQ(comment(), "\"" + dir.file("PIPE.TVO") + u8(u8"\" は通常のファイルではありません"));
  e.ch('x');
  e.settle();
  EXPECT_EQ(comment().substr(0, 24), u8(u8"編集ファイル名：")) << "then the name prompt";
  e.text("/dev/null");
  e.key(Key::Enter);
  e.settle();
  EXPECT_EQ(comment(), u8(u8"\"/dev/null\" は通常のファイルではありません"));
}

TEST_F(Open, AnEmptyFileIsSaidSoThenTheNameIsAskedAgain) {
  dir.write("EMPTY.TVO", "");
  start_speaking({"EMPTY.TVO"});
  EXPECT_EQ(comment(), "\"" + dir.file("EMPTY.TVO") + u8(u8"\" は空のファイルです"));
  EXPECT_TRUE(speech.heard(u8(u8"ｶﾗﾉ ﾌｧｲﾙﾃﾞｽ"))) << speech.all();
  step();
  e.ch('x');
  e.settle();
  EXPECT_EQ(comment().substr(0, 24), u8(u8"編集ファイル名：")) << "then the name prompt";
}

TEST_F(Open, ASelectorThatFindsNothingSaysSoUntilAKey) {
  start({});
  e.text("NODIR/ZZ*");
  e.key(Key::Enter);
  e.settle();
  EXPECT_EQ(comment(), u8(u8"ファイルが見つかりません")) << "the message stays until a key";
  e.ch('x');
  e.settle();
  EXPECT_EQ(comment().substr(0, 24), u8(u8"編集ファイル名：")) << "then the name is asked again";
}

TEST_F(Open, AFailedOpenLeavesTheEditedDocumentAsItWas) {
  start({"A.TVO"});
  change_it();
  LINE_* first = tavo::doc.root;
  open_command();
  e.ch('n');  // do not save A
  e.text("BAD.TVO");
  e.key(Key::Enter);
  e.settle();
  EXPECT_EQ(comment(), "\"" + dir.file("BAD.TVO") + u8(u8"\" ヘッダーが異常です"));
  e.ch('x');
  e.key(Key::Escape);  // and no other document either
  e.settle();
  EXPECT_EQ(tavo::doc.root, first);
  EXPECT_EQ(tavo::doc.path_native, dir.file("A.TVO"));
  EXPECT_EQ(e.line(2), "GAAA");
  EXPECT_EQ(tavo::doc.update, 1) << "still to be saved";
  EXPECT_EQ(tavo::doc.page_row, 22);
}

TEST_F(Open, AFailedSaveStopsTheSwitch) {
  ::mkdir(dir.file("sub").c_str(), 0755);
  dir.write("sub/S.TVO", tvo_file({"  #A", "SSS"}));
  start({"sub/S.TVO"});
  change_it();
  // The document's directory goes away under it.
  ASSERT_EQ(::rename(dir.file("sub").c_str(), dir.file("gone").c_str()), 0);
  open_command();
  e.ch('y');  // save S.TVO
  e.settle();
  EXPECT_NE(comment().find(u8(u8"キーを押して下さい [ESC]中止")), std::string::npos) << comment();
  e.key(Key::Escape);  // give up the probe
  e.settle();
  EXPECT_EQ(comment(), u8(u8"保管を中止します"));
  e.ch('x');
  e.settle();
  EXPECT_EQ(comment().find(u8(u8"編集ファイル名")), std::string::npos) << "no other document is asked for";
  e.key(Key::Escape);  // out of the menu, back in the document
  e.cells("H");
  e.settle();
  EXPECT_EQ(tavo::doc.path_native, dir.file("sub/S.TVO"));
  EXPECT_EQ(e.line(2), "GHSSS");
  EXPECT_EQ(tavo::doc.update, 1);
}

TEST_F(Open, AfterASwitchTheEndOfEditingAsksAboutTheNewDocument) {
  start({"A.TVO"});
  change_it();
  open_command();
  e.ch('n');  // A is not saved
  e.text("B.TVO");
  e.key(Key::Enter);
  e.settle();
  ASSERT_EQ(tavo::doc.path_native, dir.file("B.TVO"));
  EXPECT_EQ(e.line(2), "BBB");
  EXPECT_EQ(tavo::doc.update, 0);
  e.cells("H");
  e.key(Key::Escape);
  e.ch('q');
  e.settle();
  EXPECT_EQ(comment(), u8(u8"編集テキストを保管しますか [Y/N]"));
  e.ch('y');
  e.ch('y');
  e.settle();
  EXPECT_TRUE(e.finished());
  EXPECT_EQ(dir.read("B.TVO").substr(514, 4 + 2 + 4), "  #A\r\nHBBB");
  EXPECT_EQ(dir.read("A.TVO"), tvo_file({"  #A", "AAA"}));
}

TEST_F(Open, ReadOnlyByOptionHoldsForTheNextDocumentToo) {
  start({"-O", "A.TVO"});
  ASSERT_EQ(cfg.read_only, 1);
  open_command();
  e.text("B.TVO");
  e.key(Key::Enter);
  e.settle();
  ASSERT_EQ(tavo::doc.path_native, dir.file("B.TVO"));
  EXPECT_EQ(cfg.read_only, 1);
  e.key(Key::F1);
  e.settle();
  EXPECT_EQ(comment(), u8(u8"読み込み専用モードです。保管できません。[Y]"));
}

TEST_F(Open, ADocumentReadInPartDoesNotMakeTheNextOneReadOnly) {
  int wanted = pool.mem_pages_wanted;
  pool.mem_pages_wanted = 4;
  std::vector<std::string> many(3000, "ABC");
  dir.write("BIG.TVO", tvo_file(many));
  start({"BIG.TVO"});
  e.ch('x');  // the lines ran out
  e.ch('x');  // "cannot read it to the end"
  e.settle();
  ASSERT_EQ(cfg.read_only, 1);
  open_command();
  e.text("B.TVO");
  e.key(Key::Enter);
  e.settle();
  pool.mem_pages_wanted = wanted;
  ASSERT_EQ(tavo::doc.path_native, dir.file("B.TVO"));
  EXPECT_EQ(cfg.read_only, 0);
  EXPECT_EQ(pool.mem_full, 0);
}

// What a document file holds that cannot be cells is said once, where and
// what it is, and the document opens read-only: a save cannot lose it.
TEST_F(Open, WhatCannotBeKeptIsSaidOnceAndTheFileCannotBeSavedOver) {
  std::string body = std::string("  #A\r\n") + "AB\x01" "C\r\n" + std::string(40, 'D') + "\r\n" + "\x82\xA0\r\n" + "\x1A" "MORE";
  std::string file = tvo_file({}).substr(0, 514) + body;
  dir.write("L.TVO", file);
  start_speaking({"L.TVO"});
  EXPECT_EQ(comment(), u8(u8"1 頁 2 行 3 桁に点字でない文字など 15 個。読み込み専用で開きます"));
  EXPECT_TRUE(speech.heard(u8(u8"1 ﾍﾟｰｼﾞ 2 ｷﾞｮｰ 3"))) << speech.all();
  EXPECT_TRUE(speech.heard(u8(u8"ﾃﾝｼﾞﾃﾞﾅｲ ﾓｼﾞﾅﾄﾞ 15"))) << speech.all();
  EXPECT_TRUE(speech.heard(u8(u8"ﾘｰﾄﾞｵﾝﾘｰﾃﾞ ﾋﾗｷﾏｽ"))) << speech.all();
  step();
  e.ch('x');
  e.settle();
  EXPECT_EQ(e.lines(), (std::vector<std::string>{"  #A", "AB C", std::string(32, 'D'), "  ", "  "}));
  EXPECT_EQ(cfg.read_only, 1);
  e.cells("G");
  e.key(Key::F1);
  e.settle();
  EXPECT_EQ(dir.read("L.TVO"), file) << "the file keeps what the document lost";
}

// With the line memory holding as many lines as the pool has for a wider
// document, that document cannot get its first line: the open one stays.
class OpenWithoutMemory : public World {};

TEST_F(OpenWithoutMemory, TheOpenDocumentIsNotFreedForOneThatCannotBeSetUp) {
  InTempDir here;
  here.dir.write("WIDE.TVO", tvo_file({"AB"}, 65, 22));
  doc({"  #A", "KEEP"});
  set_document_path(here.dir.file("A.TVO"));
  LINE_* first = tavo::doc.root;
  int saved_u = undo.u_line;
  undo.u_line = pool.max_line - 5;  // the line memory, as far as the pool counts
  for (char c : std::string("WIDE.TVO")) press(c);
  press(Key::Enter);
  press('x');          // the overflow message
  press(Key::Escape);  // the prompt again: no other document
  EXPECT_EQ(new_file_load(), 0);
  undo.u_line = saved_u;
  EXPECT_EQ(tavo::doc.root, first);
  EXPECT_EQ(line(2), "KEEP");
  EXPECT_EQ(tavo::doc.page_col, 32);
  EXPECT_EQ(tavo::doc.path_native, here.dir.file("A.TVO"));
}

class OpenOne : public World {};

TEST_F(OpenOne, ATypedNameKeepsItsSpaces) {
  InTempDir here;
  here.dir.write("My Book.TVO", tvo_file({"  #A", "MINE"}));
  for (char c : std::string("My Book")) press(c);
  press(Key::Enter);
  std::string name;
  ASSERT_EQ(set_file_name(name, ed_file), 1);
  EXPECT_EQ(name, here.dir.file("My Book.TVO"));
}

TEST_F(OpenOne, AFileThatFailsToReadIsSaidSoNotTakenAsEmpty) {
  doc({"  #A", "KEEP"});
  LINE_* first = tavo::doc.root;
  press('x');
  // Reading this process's own memory from its start fails with an I/O error.
  EXPECT_EQ(file_set("/proc/self/mem", ed_file), 0);
  EXPECT_EQ(screen_row(23), u8(u8"[C:] 読込みエラー \"/proc/self/mem\""));
  EXPECT_EQ(tavo::doc.root, first);
  EXPECT_EQ(line(2), "KEEP");
}

}  // namespace
}  // namespace tavo::test
