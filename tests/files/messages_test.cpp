#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "app/app.h"
#include "programs/external.h"
#include "base/settings.h"
#include "files/disk.h"
#include "base/file_kind.h"
#include "files/files_fixture.h"
#include "files/open_save.h"
#include "files/pages.h"
#include "files/document_io.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

// Each message and question of the file commands as the user meets it:
// what is spoken and what the comment line shows while the program waits
// for the answer. (The braille display form goes to the display link.)
class Messages : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    cfg.voice_flg = vsu;
    voice_reset();
    doc({"  #A", "TEXT"});
    here.dir.write("DOC.TVO", tvo_file({"TEXT"}));
    set_document_path(here.dir.file("DOC.TVO"));
    // Whenever the program waits with nothing typed: note what it shows,
    // then answer a second later, when the speech has gone out.
    m.idle_hook = [this] {
      shown.push_back(screen_row(23));
      if (answers.empty()) throw std::runtime_error("no answer left for: " + shown.back());
      KeyEvent ev = answers.front();
      answers.erase(answers.begin());
      ev.t_us = m.now_us() + 1'000'000;
      m.push(ev);
    };
  }
  void TearDown() override {
    cfg.voice_flg = 0;
    World::TearDown();
  }
  static KeyEvent key(char c) {
    if (c == '\x1b') return KeyEvent{Key::Escape, KeyKind::Press, 0, 0, 0, 0};
    if (c == '\r') return KeyEvent{Key::Enter, KeyKind::Press, 0, 0, 0, 0};
    return KeyEvent{Key::Char, KeyKind::Press, 0, static_cast<uint32_t>(c), static_cast<uint32_t>(c), 0};
  }
  void answer(const std::string& keys) {
    for (char c : keys) answers.push_back(key(c));
  }
  InTempDir here;
  SpeechLog speech;
  std::vector<KeyEvent> answers;
  std::vector<std::string> shown;
};

TEST_F(Messages, EachComesSpokenAndShown) {
  struct Case {
    const char* what;
    std::function<void()> run;
    std::string keys;    // the answers, one a wait
    std::string spoken;  // heard (UTF-8, without the speech marks)
    std::string screen;  // the comment line at a wait
    size_t at = 0;       // which wait
  };
  const std::string doc_tvo = "\"" + here.dir.file("DOC.TVO") + "\"";
  const std::string new_tvo = "\"" + here.dir.file("NEW.TVO") + "\"";
  std::vector<Case> cases = {
      {"not found, named", [&] { not_find_msg(cp932_from_utf8(here.dir.file("X.TVO")), 1); }, "x",
       u8(u8"ﾜ ﾐﾂｶﾘﾏｾﾝ"), "\"" + here.dir.file("X.TVO") + u8(u8"\"は見つかりません")},
      {"not found", [] { not_find_msg("", 0); }, "x", u8(u8"ﾌｧｲﾙｶﾞ ﾐﾂｶﾘﾏｾﾝ"), u8(u8"ファイルが見つかりません")},
      {"new document?", [&] { file_set(here.dir.file("NEW"), ed_file); }, "n",
       u8(u8"ﾜ ﾐﾂｶﾘﾏｾﾝ ｱﾀﾗｼｲ ﾌｧｲﾙ ﾃﾞｽｶ？"), new_tvo + u8(u8"は見つかりません。新しいファイルですか？ [Y/N]")},
      {"read-only", [] { cfg.read_only = 1; edit_file_save(); cfg.read_only = 0; }, "y", u8(u8"ﾘｰﾄﾞｵﾝﾘｰ ﾎｶﾝ ﾃﾞｷﾏｾﾝ"),
       u8(u8"読み込み専用モードです。保管できません。[Y]")},
      {"save with this name?", [] { edit_file_save(); }, "\x1b", u8(u8" ﾃﾞ ﾎｶﾝ ｼﾏｽｶ？"),
       doc_tvo + u8(u8"で保管しますか？ [Y/N]")},
      {"save before closing?", [] { tavo::doc.update = 1; edit_file_close(); tavo::doc.update = 0; }, "\x1b", u8(u8" ｦ ﾎｶﾝ ｼﾏｽｶ？"),
       doc_tvo + u8(u8"を保管しますか？ [Y/N]")},
      {"save the text?", [] { tavo::doc.update = 1; save_all_file(); tavo::doc.update = 0; }, "\x1b", u8(u8"ﾃｷｽﾄｦ ﾎｶﾝ ｼﾏｽｶ？"),
       u8(u8"編集テキストを保管しますか [Y/N]")},
      {"bad name", [] { ask_out_file_name(ed_file); }, "A+B\rx\x1b", u8(u8"ﾌｧｲﾙﾒｲｶﾞ ﾌﾃｷﾄｰ ﾃﾞｽ Y"),
       u8(u8"ファイル名が不適当です [Y]"), 4},
      {"overwrite?", [] { ask_check_file(wr_file); }, "n", u8(u8"ｶﾞ ｱﾘﾏｽ ｳﾜｶﾞｷｼﾏｽｶ？"),
       doc_tvo + u8(u8" がすでにあります。上書きしますか [Y/N]")},
      {"cannot save", [] { tavo::doc.new_file = 1; tavo::doc.update = 1; save_file(); tavo::doc.new_file = tavo::doc.update = 0; }, "x",
       u8(u8"ﾜ ﾎｶﾝ ﾃﾞｷﾏｾﾝ ｷｰｦ ｵｼﾃ"), doc_tvo + u8(u8" は保管出来ません")},
      {"not connected", [] { disk_sts_check(1, 0); }, "x", u8(u8"ﾄﾞﾗｲﾌﾞｶﾞ ｾﾂｿﾞｸｻﾚﾃﾏｾﾝ"),
       u8(u8"[B:]ドライブが接続されていません")},
      {"delete?", [&] { delete_file(here.dir.file("DOC.TVO")); }, "n", u8(u8"ｻｸｼﾞｮ ｼﾏｽｶ？"),
       doc_tvo + u8(u8" 削除しますか [Y/N]")},
      {"other lines per page", [] { tavo::doc.page_row = 22, tavo::doc.page_col = 32, file_id[0].page_row = 18, file_id[0].page_col = 32; append_file_check(); },
       "n", u8(u8"ｷﾞｮｰｽｰｶﾞ ﾁｶﾞｲﾏｽ、 ｼﾞｯｺｰ ｼﾏｽｶ？"), u8(u8"行数が一致しません。実行しますか [Y/N]")},
      {"other cells per line", [] { tavo::doc.page_row = 22, tavo::doc.page_col = 32, file_id[0].page_row = 22, file_id[0].page_col = 30; append_file_check(); },
       "n", u8(u8"ｹﾀｽｰｶﾞ ﾁｶﾞｲﾏｽ、 ｼﾞｯｺｰ ｼﾏｽｶ？"), u8(u8"桁数が一致しません。実行しますか [Y/N]")},
      {"lines per page", [] { conv_line(); }, "\x1b", u8(u8"ｷﾞｮｰｽｰ ﾍﾝｶﾝ 22"), u8(u8"行数変換 新行数 [22] ESC:中止")},
      {"set-up?", [] { environment_offer(); }, "n", u8(u8"ｶﾝｷｮｰ ｾｯﾃｲｦ ｼﾏｽｶ YN"), u8(u8"環境設定を行いますか [Y/N]")},
  };
  for (auto& c : cases) {
    speech.said.clear();
    shown.clear();
    answers.clear();
    answer(c.keys);
    c.run();
    EXPECT_TRUE(speech.heard(c.spoken)) << c.what << ": " << speech.all();
    ASSERT_GT(shown.size(), c.at) << c.what;
    EXPECT_EQ(shown[c.at], c.screen) << c.what;
    EXPECT_TRUE(answers.empty()) << c.what << ": a wait fewer than thought";
  }
  tavo::doc.page_row = 22;
  tavo::doc.page_col = 32;
  file_id[0] = F_ID{};
  file_id[0].new_file = -1;
}

TEST_F(Messages, ASaveThatCannotReachItsDirectoryIsStopped) {
  set_document_path(here.dir.file("gone/DOC.TVO"));
  tavo::doc.update = 1;
  answer("\x1b" "x");
  EXPECT_EQ(save_file(), 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], u8(u8" [C:] ドライブの準備ができていません キーを押して下さい [ESC]中止"));
  EXPECT_EQ(shown[1], u8(u8"保管を中止します"));
  EXPECT_TRUE(speech.heard(u8(u8"ｴﾗｰ、 ﾄﾞﾗｲﾌﾞﾉ ｼﾞｭﾝﾋﾞｶﾞ ﾃﾞｷﾃﾏｾﾝ"))) << speech.all();
  EXPECT_TRUE(speech.heard(u8(u8"ﾎｶﾝｦ ﾁｭｰｼ ｼﾏｽ Y"))) << speech.all();
  EXPECT_EQ(tavo::doc.update, 1);
}

TEST_F(Messages, AMissingSiblingProgramIsNamed) {
  do_user_cmd(PRG_WUM);
  std::string path = cp932_from_utf8(sibling_path(PRG_WUM));
  EXPECT_EQ(screen_row(23), utf8_from_cp932(path) + u8(u8" が見つかりません"));
  EXPECT_TRUE(speech.heard(u8(u8"ｶﾞﾐﾂｶﾘﾏｾﾝ"))) << speech.all();
}

}  // namespace
}  // namespace tavo::test
