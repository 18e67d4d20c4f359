#include <gtest/gtest.h>

#include <cstring>

#include "support/conv.h"
#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "base/file_kind.h"
#include "files/files_fixture.h"
#include "files/open_save.h"
#include "files/pages.h"
#include "files/document_io.h"
#include "store/phrases.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"
#include "support/world.h"

namespace tavo::test {
namespace {

// Lines of pages: page p holds a page line "  #p" (the digit as its cell)
// and text lines "p.l" written in cells ("P" then letters).
std::vector<std::string> pages_of(int pages, int rows, char tag = 'S') {
  std::vector<std::string> out;
  for (int p = 1; p <= pages; ++p) {
    out.push_back(std::string("  #") + static_cast<char>('A' + p - 1));
    for (int l = 2; l <= rows; ++l) out.push_back(std::string(1, tag) + static_cast<char>('A' + p - 1) + static_cast<char>('A' + l - 1));
  }
  return out;
}

class Pages : public World {
 protected:
  void type(const std::string& s) {
    for (char c : s) press(c);
  }
  void enter() { press(Key::Enter); }
  // A page field: its old value goes, the new one comes.
  void page_field(int v) {
    for (int i = 0; i < 3; ++i) press(Key::Delete);
    type(std::to_string(v));
    enter();
  }
  // The dialog of insert and write-out: the file, the pages, yes.
  void dialog(const std::string& file, int from, int to) {
    type(file);
    enter();
    page_field(from);
    page_field(to);
    press('y');
  }
  void open_doc(const std::vector<std::string>& lines, int cols = 32, int rows = 22) {
    here.dir.write("DOC.TVO", tvo_file(lines, cols, rows));
    ASSERT_EQ(file_set(here.dir.file("DOC.TVO"), ed_file), 1);
    run.first = 0;
  }
  std::string records(const std::string& name, int from, int n) {
    std::string data = here.dir.read(name).substr(514);
    std::string out;
    size_t at = 0;
    for (int i = 1; at < data.size() && i < from + n; ++i) {
      size_t end = data.find("\r\n", at);
      if (i >= from) out += data.substr(at, end - at) + "|";
      at = end + 2;
    }
    return out;
  }
  InTempDir here;
};

TEST_F(Pages, InsertingBeforePageOneAddsWholePagesAtTheTop) {
  here.dir.write("SRC.TVO", tvo_file(pages_of(5, 22)));
  open_doc(pages_of(1, 22, 'D'));
  int before = tavo::doc.m_line;
  dialog("SRC.TVO", 2, 3);
  ASSERT_EQ(read_plus_main(), 1);
  EXPECT_EQ(tavo::doc.m_line, before + 44);
  EXPECT_EQ(line(1), "  #B") << "page 2 of the file is page 1 now";
  EXPECT_EQ(line(2), "SBB");
  EXPECT_EQ(line(44), "SCV");
  EXPECT_EQ(line(45), "  #A") << "the old first page follows";
  EXPECT_EQ(line(46), "DAB");
  EXPECT_EQ(file_id[0].new_file, -1) << "nothing stays parked";
  EXPECT_EQ(tavo::doc.path_native, here.dir.file("DOC.TVO"));
  EXPECT_EQ(tavo::doc.update, 1);
  EXPECT_EQ(tavo::doc.scrn_top, tavo::doc.root) << "the current page shown from its head";
}

TEST_F(Pages, InsertingInTheMiddleKeepsThePagesAroundIt) {
  here.dir.write("SRC.TVO", tvo_file(pages_of(2, 22)));
  open_doc(pages_of(3, 22, 'D'));
  go(30, 1);  // on page 2
  dialog("SRC.TVO", 1, 1);
  ASSERT_EQ(read_plus_main(), 1);
  EXPECT_EQ(line(22), "DAV");
  EXPECT_EQ(line(23), "  #A") << "the inserted page";
  EXPECT_EQ(line(44), "SAV");
  EXPECT_EQ(line(45), "  #B") << "the old page 2";
  EXPECT_EQ(line(67), "  #C");
}

TEST_F(Pages, ALastPageThatIsNotFullIsCompletedWithEmptyLines) {
  std::vector<std::string> src = pages_of(2, 22);
  src.resize(30);  // page 2 holds 8 lines
  here.dir.write("SRC.TVO", tvo_file(src));
  open_doc(pages_of(2, 22, 'D'));
  dialog("SRC.TVO", 1, 999);
  ASSERT_EQ(read_plus_main(), 1);
  EXPECT_EQ(line(30), "SBH");
  EXPECT_EQ(line(31), " ");
  EXPECT_EQ(line(44), " ");
  EXPECT_EQ(line(45), "  #A") << "the document's pages keep their boundaries";
  EXPECT_EQ(line(67), "  #B");
}

TEST_F(Pages, ADifferentGeometryIsAskedAboutAndRegroupedIntoTheDocumentsPages) {
  here.dir.write("SRC.TVO", tvo_file(pages_of(3, 18), 32, 18));
  open_doc(pages_of(1, 22, 'D'));
  int before = tavo::doc.m_line;
  dialog("SRC.TVO", 1, 2);
  press('n');  // not with other lines per page
  EXPECT_EQ(read_plus_main(), 0);
  EXPECT_EQ(screen_row(23), u8(u8"行数が一致しません。実行しますか [Y/N] n"));
  EXPECT_EQ(tavo::doc.m_line, before);
  EXPECT_EQ(line(1), "  #A");
  dialog("SRC.TVO", 1, 2);
  press('y');
  ASSERT_EQ(read_plus_main(), 1);
  EXPECT_EQ(tavo::doc.page_row, 22);
  EXPECT_EQ(tavo::doc.m_line, before + 44) << "two pages of 22 lines";
  EXPECT_EQ(line(19), "  #B") << "the file's lines run on in 22-line pages";
  EXPECT_EQ(line(45), "  #A");
}

TEST_F(Pages, AStartPageBeyondTheFileInsertsNothing) {
  here.dir.write("SRC.TVO", tvo_file(pages_of(2, 22)));
  open_doc(pages_of(1, 22, 'D'));
  int before = tavo::doc.m_line;
  dialog("SRC.TVO", 5, 999);
  press('x');
  EXPECT_EQ(read_plus_main(), 0);
  EXPECT_EQ(screen_row(23), "\"" + here.dir.file("SRC.TVO") + u8(u8"\" 開始頁が大き過ぎます"));
  EXPECT_EQ(tavo::doc.m_line, before);
  EXPECT_EQ(tavo::doc.path_native, here.dir.file("DOC.TVO"));
}

TEST_F(Pages, WritingPagesThreeOnOfAFivePageDocumentWritesThreePages) {
  open_doc(pages_of(5, 22, 'D'));
  go(50, 1);  // page 3 is proposed
  here.dir.write("OUT.TVO", "old");
  type("OUT.TVO");
  enter();
  press('y');  // OUT.TVO is there: the write-out always asks
  enter();     // from page 3
  page_field(999);
  press('y');
  write_plus();
  std::string out = here.dir.read("OUT.TVO");
  EXPECT_EQ(out.substr(504, 8), "00033222");
  EXPECT_EQ(records("OUT.TVO", 1, 2), "  #C|DCB|");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1 + 66);
  EXPECT_EQ(here.dir.read("OUT.BAK"), "old");
  EXPECT_EQ(tavo::doc.path_native, here.dir.file("DOC.TVO"));
  EXPECT_EQ(tavo::doc.update, 0) << "the edited document is not changed by writing it out";
  EXPECT_EQ(file_id[0].new_file, -1);
}

TEST_F(Pages, ANewDocumentWritesOverAFileTheUserAgreedToReplace) {
  doc(pages_of(1, 22, 'D'));
  set_document_path(here.dir.file("NEW.TVO"));
  tavo::doc.new_file = 1;  // never saved
  here.dir.write("OUT.TVO", "old");
  type("OUT.TVO");
  enter();
  press('y');
  enter();
  enter();
  press('y');
  write_plus();
  EXPECT_EQ(records("OUT.TVO", 1, 2), "  #A|DAB|");
  EXPECT_EQ(tavo::doc.new_file, 1) << "the edited document is still new";
}

TEST_F(Pages, AStartPageBeyondTheDocumentIsAskedAgain) {
  open_doc(pages_of(2, 22, 'D'));
  type("OUT.TVO");
  enter();
  page_field(9);
  page_field(999);
  press('y');
  press('x');          // the start-page message
  page_field(2);       // the start page again
  page_field(2);
  press('y');
  write_plus();
  EXPECT_EQ(records("OUT.TVO", 1, 1), "  #B|");
}

TEST_F(Pages, TheEndPageMayNotComeBeforeTheStartPage) {
  int s = 5, e = 3;
  for (int i = 0; i < 3; ++i) press(Key::Delete);
  enter();  // 3 < 5: refused
  for (int i = 0; i < 3; ++i) press(Key::Delete);
  type("7");
  enter();
  m.bells.clear();
  EXPECT_EQ(ask_begin_end(3, &s, &e), 5);
  EXPECT_EQ(e, 7);
  EXPECT_EQ(m.bells, (std::vector<int>{3})) << "the error beep for the refused end page";
}

TEST_F(Pages, TheKanaExportWritesItsHeaderAndNumbersLinesWhenTheScreenDoesNot) {
  open_doc({"  #A", "A", "AB"});
  cfg.line_no_flg = 0;
  cfg.disp_type = kana;
  type("KANA");
  enter();
  enter();
  enter();
  press('y');
  save_kana_file();
  ASSERT_TRUE(here.dir.exists("KANA.TXT")) << "a name without extension gets .TXT";
  std::string out = here.dir.read("KANA.TXT");
  kana_state_reset();
  conv.no_end_line = 1;
  dfile.write_sts = ka_file;
  conv2kana(reinterpret_cast<const uint8_t*>("A "), test_conv_options(), kana_state, conv);
  std::string a = reinterpret_cast<char*>(conv.ten_buf);
  conv2kana(reinterpret_cast<const uint8_t*>("AB"), test_conv_options(), kana_state, conv);
  std::string ab = reinterpret_cast<char*>(conv.ten_buf);
  conv2kana(reinterpret_cast<const uint8_t*>("  "), test_conv_options(), kana_state, conv);
  std::string empty = reinterpret_cast<char*>(conv.ten_buf);
  conv.no_end_line = 0;
  dfile.write_sts = 0;
  std::string expected = ".FILE " + cp932_from_utf8(here.dir.file("KANA.TXT")) + "\r\n" +
                         ".type TEXT PG 0 LN 1 DT 1 DK 0 KT 2 L2 0 TO 1 GM 2 UL 1 EL 1\r\n" +
                         ".rc   COL 32 ROW 22\r\n" + "   2: " + a + "\r\n" + "   3: " + ab + "\r\n" + "   4: " + empty + "\r\n\x1A";
  EXPECT_EQ(out, expected) << "the page line is not text; each line has its number in the page";
  EXPECT_EQ(dfile.write_sts, 0);
  EXPECT_EQ(conv.no_end_line, 0);
}

TEST_F(Pages, MirroredBrailleIsNumberedAfterTheText) {
  open_doc({"  #A", "A"});
  cfg.line_no_flg = 0;
  cfg.totumen = 0;
  cfg.p_gyou_flg = 0;
  type("M.TXT");
  enter();
  enter();
  enter();
  press('y');
  save_kana_file();
  std::string out = here.dir.read("M.TXT");
  size_t body = out.find("ROW 22\r\n") + 8;
  std::string first = out.substr(body, out.find("\r\n", body) - body);
  EXPECT_EQ(first.substr(first.size() - 6), " :1   ") << "the page line is text with protection off";
  EXPECT_EQ(first.find("   1: "), std::string::npos);
}

TEST_F(Pages, TheExportNeverTakesTheDocumentsBackup) {
  open_doc({"  #A", "A"});
  here.dir.write("DOC.BAK", "the document's backup");
  for (int round = 0; round < 2; ++round) {
    type("DOC");
    enter();
    if (round == 1) press('y');  // DOC.TXT is there now
    enter();
    enter();
    press('y');
    save_kana_file();
  }
  EXPECT_EQ(here.dir.read("DOC.BAK"), "the document's backup");
  EXPECT_TRUE(here.dir.exists("DOC.TXT.BAK")) << "the export's own backup";
  EXPECT_EQ(here.dir.list(), (std::vector<std::string>{"DOC.BAK", "DOC.TVO", "DOC.TXT", "DOC.TXT.BAK"}));
}

class LineCount : public Pages {
 protected:
  int conv(const std::string& answers) {
    for (char c : answers) {
      if (c == '\r')
        enter();
      else if (c == '\x7f')
        press(Key::Delete);
      else if (c == '\x1b')
        press(Key::Escape);
      else
        press(c);
    }
    conv_line();
    return tavo::doc.page_row;
  }
};

TEST_F(LineCount, From22To25KeepsTheTextAndPutsPageLinesAt1_26_51) {
  std::vector<std::string> text = pages_of(3, 22, 'D');
  for (int p = 1; p < 3; ++p) text[p * 22] = "";  // page lines without numbers
  doc(text);
  EXPECT_EQ(conv("\x7f\x7f" "25\ry"), 25);
  EXPECT_EQ(line(1), "  #A");
  EXPECT_EQ(line(2), "DAB");
  EXPECT_EQ(line(23), "DBB") << "the text runs on without the old page line";
  EXPECT_EQ(line(25), "DBD");
  EXPECT_EQ(line(26), " ");
  EXPECT_EQ(line(27), "DBE");
  EXPECT_EQ(line(51), " ");
  EXPECT_EQ(tavo::doc.lin_update, 1);
}

TEST_F(LineCount, TheRefusals) {
  doc(pages_of(2, 22, 'D'));
  int lines = tavo::doc.m_line;
  EXPECT_EQ(conv("\x7f\x7f" "22\r"), 22) << "the same number: nothing";
  m.bells.clear();
  EXPECT_EQ(conv("\x7f\x7f" "4\r\x1b"), 22);
  EXPECT_EQ(m.bells, (std::vector<int>{3})) << "4 lines: the error beep, and asked again";
  EXPECT_EQ(conv("\x7f\x7f" "30\rn\x1b"), 22) << "no: asked again, then cancelled";
  pool.mem_full = 1;
  EXPECT_EQ(conv(""), 22);
  EXPECT_EQ(screen_row(23), u8(u8"編集不可のため変換できません。"));
  pool.mem_full = 0;
  EXPECT_EQ(tavo::doc.m_line, lines);
}

TEST_F(LineCount, APageLineWithTextIsNotThrownAway) {
  std::vector<std::string> text = pages_of(2, 22, 'D');
  text[22] = "TITLE  #B";  // typed on page 2's page line with protection off
  doc(text);
  int lines = tavo::doc.m_line;
  EXPECT_EQ(conv("\x7f\x7f" "25\ry"), 22);
  EXPECT_EQ(screen_row(23), u8(u8"変換不可、2 頁の頁行に文字があります。"));
  EXPECT_EQ(line(23), "TITLE  #B");
  EXPECT_EQ(tavo::doc.m_line, lines);
  text[22] = "      #B";  // a page number alone may go: it no longer fits the page anyway
  doc(text);
  EXPECT_EQ(conv("\x7f\x7f" "25\ry"), 25);
}

TEST_F(LineCount, ADocumentThatWouldNotFitIsNotConverted) {
  doc(pages_of(1, 22, 'D'));
  int saved = undo.u_line;
  undo.u_line = pool.max_line - tavo::doc.m_line - 1;
  EXPECT_EQ(conv("\x7f\x7f" "5\r"), 22);
  undo.u_line = saved;
  EXPECT_EQ(screen_row(23), u8(u8"変換不可、行があふれます。"));
}

}  // namespace
}  // namespace tavo::test
