#include "files/document_io.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "files/catalog.h"
#include "base/file_kind.h"
#include "files/files_fixture.h"
#include "files/open_save.h"
#include "files/pages.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class DocFile : public World {
 protected:
  int load(const std::string& name) { return file_set(dir.file(name), ed_file); }
  int save() {
    tavo::doc.update = 1;
    return save_file();
  }
  // The records of a file, without header and end byte.
  std::vector<std::string> records(const std::string& name) {
    std::string f = dir.read(name);
    std::vector<std::string> out;
    size_t at = 514;
    for (size_t e; (e = f.find("\r\n", at)) != std::string::npos; at = e + 2) out.push_back(f.substr(at, e - at));
    EXPECT_EQ(f.substr(at), "\x1A");
    return out;
  }
  std::string header_tail(const std::string& name) { return dir.read(name).substr(504, 10); }
  TempDir dir;
};

std::vector<std::string> numbered(int n) {
  std::vector<std::string> r;
  for (int i = 1; i <= n; ++i) r.push_back("A" + std::string(1, static_cast<char>('A' + i % 26)));
  return r;
}

TEST_F(DocFile, WriteTenLines) {
  doc(numbered(9));  // 9 lines and the empty last line
  set_document_path(dir.file("D.TVO"));
  tavo::doc.new_file = 1;
  ASSERT_EQ(save(), 1);
  auto r = records("D.TVO");
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[9], "  ");
  EXPECT_EQ(header_tail("D.TVO"), "00013222\r\n");
}

TEST_F(DocFile, EachReadAndWriteAddsAnEmptyRecordUntilThePageIsFull) {
  auto text = numbered(9);
  text.push_back("  ");
  dir.write("D.TVO", tvo_file(text));
  size_t expect = 10;
  for (int round = 0; round < 14; ++round) {
    ASSERT_EQ(load("D.TVO"), 1);
    bool full = expect == 22;  // a full page reads with an empty next page line
    size_t lines = full ? 24 : expect + 1;
    EXPECT_EQ(static_cast<size_t>(tavo::doc.m_line), lines);
    EXPECT_EQ(tavo::doc.page_max, lines >= 22 ? 2 : 1);
    ASSERT_EQ(save(), 1);
    expect = std::min<size_t>(expect + 1, 22);
    EXPECT_EQ(records("D.TVO").size(), expect) << round;
  }
}

TEST_F(DocFile, AFullPageReadsAsTwentyFourLines) {
  dir.write("D.TVO", tvo_file(numbered(22)));
  ASSERT_EQ(load("D.TVO"), 1);
  EXPECT_EQ(tavo::doc.m_line, 24);
  ASSERT_EQ(save(), 1);
  EXPECT_EQ(records("D.TVO").size(), 22u);
}

TEST_F(DocFile, TextOnTheSecondPageLineIsWritten) {
  auto text = numbered(22);
  text.push_back("  #B");
  doc(text);  // line 23 has text, line 24 is the empty last line
  set_document_path(dir.file("D.TVO"));
  tavo::doc.new_file = 1;
  ASSERT_EQ(save(), 1);
  EXPECT_EQ(records("D.TVO").size(), 24u);
  EXPECT_EQ(header_tail("D.TVO").substr(0, 4), "0002");
}

// Line ends of other systems and BRF-style lower case are read as they
// are meant, without a word; the document stays editable and savable.
TEST_F(DocFile, OtherLineEndsAndLowerCaseAreReadWhole) {
  std::string body = std::string("AB\r") + "cd\n" + "Ef\r\n" + "\r" + "hello world\r\n" + "LAST";
  dir.write("D.TVO", tvo_file({}).substr(0, 514) + body);  // no end byte
  ASSERT_EQ(load("D.TVO"), 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"AB", "CD", "EF", "  ", "HELLO WORLD", "LAST", " "}));
  EXPECT_EQ(cfg.read_only, 0);
  EXPECT_EQ(save(), 1);
  EXPECT_EQ(records("D.TVO"), (std::vector<std::string>{"AB", "CD", "EF", "  ", "HELLO WORLD", "LAST", "  "}));
}

TEST_F(DocFile, BadHeadersAreRefusedAndTheFileIsLeftAlone) {
  std::string good = tvo_file({"AB"});
  struct Case { const char* what; std::string bytes; } cases[] = {
      {"513 bytes", good.substr(0, 503) + good.substr(504)},
      {"no CR at 512", good.substr(0, 512) + "\n\n" + good.substr(514)},
      {"4 lines a page", good.substr(0, 510) + "04" + good.substr(512)},
      {"66 cells", good.substr(0, 508) + "66" + good.substr(510)},
      {"a NUL in the header", good.substr(0, 100) + std::string(1, '\0') + good.substr(101)},
      {"binary garbage", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\xFF\xFE", 12)},
  };
  for (auto& c : cases) {
    dir.write("BAD.TVO", c.bytes);
    press('x');  // the header message waits for a key
    tavo::doc.page_row = 22;
    tavo::doc.page_col = 32;
    EXPECT_EQ(load("BAD.TVO"), 0) << c.what;
    EXPECT_EQ(tavo::doc.page_row, 22) << c.what;
    EXPECT_EQ(tavo::doc.page_col, 32) << c.what;
    EXPECT_EQ(dir.read("BAD.TVO"), c.bytes) << c.what;
    EXPECT_FALSE(m.has_pending_keys()) << c.what << ": the message was shown";
  }
  dir.write("EMPTY.TVO", "");
  press('x');
  EXPECT_EQ(load("EMPTY.TVO"), 0) << "an empty file fails, with its message";
  EXPECT_FALSE(m.has_pending_keys()) << "the message was shown";
  dir.write("ZERO.TVO", good.substr(0, 504) + "0000" + good.substr(508));
  EXPECT_EQ(load("ZERO.TVO"), 1) << "a page count of 0000 is accepted";
}

TEST_F(DocFile, PagesAskedBeyondWhatTheFileHoldsAreRefusedNamingIt) {
  std::string f = tvo_file({"  #A", "AB"});
  f.replace(504, 4, "0005");  // the header claims five pages
  dir.write("SRC.TVO", f);
  doc({"  #A", "DOC"});
  SpeechLog speech;
  cfg.voice_flg = vsu;
  voice_reset();
  m.idle_hook = [this] {  // a key once the speech has gone out
    m.push(KeyEvent{Key::Char, KeyKind::Press, 0, 'x', 'x', m.now_us() + 1'000'000});
  };
  save_data_sts();
  tavo::doc.root = nullptr;
  tavo::doc.m_line = 0;
  dfile.start_pge = 3;
  dfile.end_pge = 999;
  EXPECT_EQ(file_set(dir.file("SRC.TVO"), re_file), 1);
  EXPECT_EQ(tavo::doc.root, nullptr) << "nothing of the file stays";
  load_data_sts();
  cfg.voice_flg = 0;
  // The path is spelled ("... ﾃｨｰ ﾌﾞｲ ｵｰ") after the end of reading and before
  // the message; utterances may break anywhere, so they are joined without
  // their spaces.
  std::string said;
  for (const auto& u : speech.said)
    for (char c : u)
      if (c != ' ') said += c;
  const size_t done = said.find(u8(u8"ﾖﾐｺﾐｼｭｰﾘｮｰ"));
  const size_t msg = said.find(u8(u8"ｶｲｼﾍﾟｰｼﾞｶﾞ"));
  ASSERT_NE(done, std::string::npos) << said;
  ASSERT_NE(msg, std::string::npos) << said;
  EXPECT_NE(said.substr(done, msg - done).find(u8(u8"ﾃｨｰﾌﾞｲｵｰ")), std::string::npos) << said;
  EXPECT_EQ(screen_row(23), "\"" + dir.file("SRC.TVO") + u8(u8"\" 開始頁が大き過ぎます"));
  EXPECT_EQ(line(2), "DOC");
}

TEST_F(DocFile, ADocumentTooBigForThePoolKeepsWhatWasReadAndCannotReplaceItsFile) {
  clear_buff(tavo::doc, tavo::doc.root);
  tavo::doc.root = nullptr;
  pool.mem_pages_wanted = 4;
  ASSERT_EQ(mem_init(tavo::doc.page_col), 0);
  std::vector<std::string> many;
  for (int i = 1; i <= 3000; ++i) many.push_back("L" + std::to_string(i));
  dir.write("BIG.TVO", tvo_file(many));
  std::vector<std::string> shown;
  m.idle_hook = [&] {
    shown.push_back(screen_row(23));
    m.push(KeyEvent{Key::Char, KeyKind::Press, 0, 'x', 'x', 0});
  };
  EXPECT_EQ(load("BIG.TVO"), 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], u8(u8"行があふれました。これ以上の入力はできません")) << "the overflow comes first";
  EXPECT_EQ(shown[1], "\"" + dir.file("BIG.TVO") + u8(u8"\"を最後まで読み込めません"));
  EXPECT_EQ(tavo::doc.m_line, pool.max_line);
  EXPECT_EQ(line(pool.max_line - 1), "L" + std::to_string(pool.max_line - 1)) << "the lines read stay";
  EXPECT_EQ(line(pool.max_line), " ") << "the document ends with an empty line";
  EXPECT_EQ(cfg.read_only, 1);
  EXPECT_EQ(pool.mem_full, 1);
  cfg.read_only = 0;  // even when read-only is switched off, the file is not replaced
  tavo::doc.update = 1;
  EXPECT_EQ(save_file(), 0);
  EXPECT_EQ(dir.read("BIG.TVO"), tvo_file(many));
  clear_buff(tavo::doc, tavo::doc.root);
  tavo::doc.root = nullptr;
  pool.mem_pages_wanted = MEM_PAGES;
  mem_init(tavo::doc.page_col);
}

TEST_F(DocFile, LinesInMemoryTakeTheWidthOfTheDocumentLoaded) {
  doc({"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", "XY"});
  copy_to_u_buf(tavo::doc, tavo::doc.root);
  copy_to_u_buf(tavo::doc, tavo::doc.root->nxt_p);
  dir.write("N.TVO", tvo_file({"  #A", "NARROW"}, 28, 22));
  ASSERT_EQ(load("N.TVO"), 1);
  EXPECT_EQ(tavo::doc.page_col, 28);
  EXPECT_EQ(pool.max_line, (pool.mem_page_max + 1) * 256 / (256 + 4096 / 32) * (4096 / 32));
  ASSERT_EQ(undo.u_line, 2);
  EXPECT_EQ(pool.mem_page[undo.u_top->dt_pg].sts, 28);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(undo.u_top->m_buf)), "XY");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(undo.u_top->prv_p->m_buf)), "ABCDEFGHIJKLMNOPQRSTUVWXYZAB");
  for (int i = 0; i <= pool.mem_page_max; ++i) EXPECT_NE(pool.mem_page[i].sts, 32) << "page " << i << " of the old width";
  clear_u_buf();
}

TEST_F(DocFile, ADocumentReadFromAnotherKindOfFileIsSavedAsADocument) {
  dir.write("DATA.TXT", tvo_file({"AB"}));
  ASSERT_EQ(load("DATA.TXT"), 1);
  EXPECT_EQ(tavo::doc.path_native, dir.file("DATA.TVO"));
  dir.write("book.tvo", tvo_file({"AB"}));
  ASSERT_EQ(load("book.tvo"), 1);
  EXPECT_EQ(tavo::doc.path_native, dir.file("book.tvo")) << "the extension matches in either case";
}

TEST_F(DocFile, ANewDocumentKeepsTheCatalogAndGetsSaneGeometry) {
  std::string f = tvo_file({"AB"});
  f.replace(10, 5, "TITLE");
  dir.write("D.TVO", f);
  ASSERT_EQ(load("D.TVO"), 1);
  cfg.n_page_col = 70;
  cfg.n_page_row = 3;
  tavo::doc.new_file = 1;
  ASSERT_EQ(read_header(dir.file("NEW.TVO")), 1);
  EXPECT_EQ(tavo::doc.page_col, 32);
  EXPECT_EQ(tavo::doc.page_row, 22);
  EXPECT_EQ(std::string(catalog.catalog_value[0], 5), "TITLE");
}

TEST_F(DocFile, SavingTrimsLinesToTwoCells) {
  doc({"A   ", "", "ABC  "});
  set_document_path(dir.file("D.TVO"));
  tavo::doc.new_file = 1;
  ASSERT_EQ(save(), 1);
  EXPECT_EQ(line(1), "A ");
  EXPECT_EQ(line(2), "  ");
  EXPECT_EQ(line(3), "ABC");
  EXPECT_EQ(records("D.TVO")[0], "A ");
}

}  // namespace
}  // namespace tavo::test
