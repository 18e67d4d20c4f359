// Braille files of other formats in the editor: opening BRF, PEF and
// Unicode braille as a new document, refusing what cannot be read without
// touching the open document, and saving or writing pages out in them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/feedback.h"
#include "base/file_kind.h"
#include "base/settings.h"
#include "files/catalog.h"
#include "files/document_io.h"
#include "files/exchange_io.h"
#include "files/files_fixture.h"
#include "files/open_save.h"
#include "files/pages.h"
#include "formats/formats_fixture.h"
#include "formats/braille_files.h"
#include "formats/tvo_text.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using Lines = std::vector<std::string>;

// Pages of `rows` lines of 20 cells: a page line with the page number at
// the right, then text lines.
BrailleText pages_text(int pages, int rows) {
  BrailleText t;
  t.cols = 20;
  t.rows = rows;
  for (int p = 0; p < pages; ++p) {
    t.lines.push_back(std::string(18, ' ') + "#" + static_cast<char>('A' + p));
    for (int l = 1; l < rows; ++l) t.lines.push_back(l == 1 ? "  AB CD" : std::string(1, static_cast<char>('E' + l)) + "FG");
  }
  t.lines.back() = std::string(20, 'Z');  // the longest line gives the width
  return t;
}

class Exchange : public World {
 protected:
  void type(const std::string& s) {
    for (char c : s) press(c);
  }
  void enter() { press(Key::Enter); }
  // The document open before the one that is opened.
  void open_old() {
    here.dir.write("OLD.TVO", tvo_file({"  #A", "OLD TEXT"}));
    ASSERT_EQ(file_set(here.dir.file("OLD.TVO"), ed_file), 1);
  }
  std::string comment() const { return screen_row(23); }
  InTempDir here;
  ConfigHome home{here.dir.path()};
};

TEST_F(Exchange, EachFormatOpensAsANewDocumentNamedTvoBesideIt) {
  BrailleText t = pages_text(3, 5);
  t.catalog[CATALOG_TITLE] = "点字の本";
  struct Case { const char* name; DocFormat f; const char8_t* label; } cases[] = {
      {"BOOK.BRF", DocFormat::brf, u8"BRF"},
      {"book.brl", DocFormat::brf, u8"BRF"},
      {"Book.Pef", DocFormat::pef, u8"PEF"},
      {"book.txt", DocFormat::unicode, u8"Unicode点字"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    here.dir.write(c.name, write_braille(c.f, t).bytes);
    press('x');  // the report of what was read waits for a key
    ASSERT_EQ(file_set(here.dir.file(c.name), ed_file), 1);
    std::string base = std::string(c.name).substr(0, 4);
    EXPECT_EQ(tavo::doc.path_native, here.dir.file(base + ".TVO"));
    EXPECT_EQ(tavo::doc.page_col, 20);
    EXPECT_EQ(tavo::doc.page_row, 5);
    BrailleText kept = t;
    if (c.f != DocFormat::pef) kept.catalog[CATALOG_TITLE].clear();
    EXPECT_EQ(document_text(), kept);
    EXPECT_EQ(lines().back(), " ") << "the empty last line";
    EXPECT_EQ(tavo::doc.m_line, 3 * 5 + 2) << "and one more: the last line never begins a page";
    EXPECT_EQ(tavo::doc.update, 1) << "not saved as a document yet";
    EXPECT_EQ(tavo::doc.new_file, 1);
    EXPECT_EQ(comment(), u8(c.label) + u8(u8" から読み込みました。保管は .TVO です"));
    EXPECT_FALSE(here.dir.exists(base + ".TVO"));
  }
  // A document file of that name is there: saving it replaces it (with its
  // backup), as saving any opened document does.
  here.dir.write("BOOK.TVO", tvo_file({"  #A", "X"}));
  press('x');
  ASSERT_EQ(file_set(here.dir.file("BOOK.BRF"), ed_file), 1);
  EXPECT_EQ(tavo::doc.new_file, 0);
  // A document file under a braille name opens as a document file.
  here.dir.write("DATA.BRF", tvo_file({"  #A", "DATA"}));
  ASSERT_EQ(file_set(here.dir.file("DATA.BRF"), ed_file), 1);
  EXPECT_EQ(line(2), "DATA");
  EXPECT_EQ(dfile.exchange_opened, 0);
}

TEST_F(Exchange, AFileWithoutPagesAsksTheGeometryAndWrapsTheLinesTooLong) {
  std::string text;
  for (const char* l : {"AB CD", "EFGH IJKL MNOP QRST UVWX", "YZ"}) {
    BrailleText one;
    one.lines = {l};
    text += write_unicode_braille(one).bytes;
  }
  here.dir.write("plain.txt", text);
  SaidIds said;
  for (int i = 0; i < 4; ++i) press(Key::Delete);
  type("1005");  // 10 cells, 5 lines
  enter();
  press('x');  // after the report of the wrapped line
  press('x');  // and of what was read
  ASSERT_EQ(file_set(here.dir.file("plain.txt"), ed_file), 1);
  EXPECT_EQ(tavo::doc.page_col, 10);
  EXPECT_EQ(tavo::doc.page_row, 5);
  EXPECT_EQ(document_text().lines, (Lines{"AB CD", "EFGH IJKL", "MNOP QRST", "UVWX", "YZ"}));
  EXPECT_TRUE(said.has(MSG_LINES_WRAPPED, "1"));
  // Esc at the question opens nothing.
  open_old();
  press(Key::Escape);
  EXPECT_EQ(file_set(here.dir.file("plain.txt"), ed_file), 0);
  EXPECT_EQ(line(2), "OLD TEXT");
}

// A PEF from elsewhere: several volumes and sections, duplex; every page
// comes in, and what the document cannot keep is told, one note a key.
TEST_F(Exchange, APefFromElsewhereLoadsAndWhatIsDroppedIsTold) {
  const std::string row = "<row>\xE2\xA0\x81\xE2\xA0\x83</row>";
  auto volume = [&](const char* attrs) {
    return std::string("<volume cols=\"20\" rows=\"5\" rowgap=\"0\" ") + attrs + "><section><page>" + row +
           "</page></section><section><page>" + row + row + "</page></section></volume>";
  };
  const std::string pef = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                          "<pef xmlns=\"http://www.daisy.org/ns/2008/pef\" version=\"2008-1\"><head>"
                          "<meta xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:format>application/x-pef+xml</dc:format>"
                          "<dc:identifier>x</dc:identifier><dc:title>T</dc:title><dc:publisher>P</dc:publisher></meta></head><body>" +
                          volume("duplex=\"true\"") + volume("duplex=\"false\"") + "</body></pef>";
  here.dir.write("else.pef", pef);
  const ReadResult r = read_pef(pef);
  ASSERT_TRUE(r.ok());
  ASSERT_GE(r.report.notes.size(), 3u);
  SaidIds said;
  for (size_t i = 0; i <= r.report.notes.size(); ++i) press('x');
  ASSERT_EQ(file_set(here.dir.file("else.pef"), ed_file), 1);
  for (const std::string& n : r.report.notes) EXPECT_TRUE(said.has(MSG_EXCHANGE_NOTE, n)) << utf8_from_cp932(n);
  EXPECT_EQ(document_text().pages(), 4);
  EXPECT_EQ(std::string(catalog.catalog_value[CATALOG_TITLE]).substr(0, 2), "T ");
}

// What cannot be read is refused whole with its place; the open document
// stays as it was.
TEST_F(Exchange, RefusedFilesReplaceNothing) {
  std::string pef = write_pef(pages_text(2, 5)).bytes;
  struct Case { const char* name; std::string bytes; const char8_t* message; } cases[] = {
      {"nul.brf", std::string("AB\r\nCD\0EF\r\n", 11), u8"2行目 3マス目: NUL文字があります (点字のファイルではありません)"},
      {"ctl.brf", "AB\r\nC\x01\r\n", u8"2行目 2マス目: 制御文字があります"},
      {"long.brf", std::string(10000, 'A') + "\r\n", u8"1行目: 4000マスを超える行は読み込めません"},
      {"dots.txt", "\xE2\xA0\x81\xE2\xA3\xBF\n", u8"1行目 2マス目: 8点の点字は読み込めません"},
      {"mixed.txt", "\xE2\xA0\x81\xE3\x81\x82\xE2\xA0\x81\n", u8"1行目 2マス目: 点字でない文字があります"},
      {"kana.txt", "\xE3\x81\x82\xE3\x81\x84\n", u8"1行目 1マス目: 点字でない文字があります"},
      {"cut.pef", pef.substr(0, pef.size() / 2), nullptr},
      {"nul.pef", pef.substr(0, 100) + std::string(1, '\0') + pef.substr(100), nullptr},
  };
  open_old();
  const Lines old = lines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    here.dir.write(c.name, c.bytes);
    press('x');  // the report waits for a key
    EXPECT_EQ(file_set(here.dir.file(c.name), ed_file), 0);
    if (c.message) EXPECT_EQ(comment(), u8(c.message));
    EXPECT_EQ(tavo::doc.path_native, here.dir.file("OLD.TVO"));
    EXPECT_EQ(lines(), old);
  }
  // One line more than the line store holds at the file's width.
  std::string over;
  for (int i = 0; i < 12543; ++i) over += (i > 0 && i % 22 == 0 ? "\f" : "") + std::string(32, 'A') + "\r\n";
  here.dir.write("over.brf", over);
  press('x');
  EXPECT_EQ(file_set(here.dir.file("over.brf"), ed_file), 0);
  EXPECT_EQ(comment(), u8(u8"12541行を超えるので読み込めません"));
  EXPECT_EQ(lines(), old);
  // 100 MB: refused before it is read.
  ASSERT_EQ(::truncate(here.dir.file("long.brf").c_str(), 100 << 20), 0);
  press('x');
  EXPECT_EQ(file_set(here.dir.file("long.brf"), ed_file), 0);
  EXPECT_EQ(comment(), u8(u8"ファイルが大き過ぎます (16MBまで)"));
  // Through the open command: the name is asked again, and Esc keeps the
  // document.
  type("nul.brf");
  enter();
  press('x');
  press(Key::Escape);
  EXPECT_EQ(new_file_load(), 0);
  EXPECT_EQ(tavo::doc.path_native, here.dir.file("OLD.TVO"));
  EXPECT_EQ(line(2), "OLD TEXT");
}

TEST_F(Exchange, SavingUnderABrailleNameWritesThatFormatThroughTheSaveSequence) {
  BrailleText t = pages_text(2, 5);
  t.catalog[CATALOG_TITLE] = "ﾃﾝｼﾞ";
  ASSERT_EQ(set_document_text(t, here.dir.file("DOC.TVO")), 1);
  struct Case { const char* name; DocFormat f; } cases[] = {
      {"OUT.brf", DocFormat::brf}, {"out.PEF", DocFormat::pef}, {"out.txt", DocFormat::unicode}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press('n');  // not under its name: another one
    for (int i = 0; i < 70; ++i) press(Key::Delete);
    type(c.name);
    enter();
    edit_file_save();
    EXPECT_EQ(tavo::doc.path_native, here.dir.file(c.name));
    EXPECT_EQ(tavo::doc.update, 0);
    std::string written = here.dir.read(c.name);
    PefOptions o;
    o.date = today_iso();
    EXPECT_EQ(written, write_braille(c.f, t, o).bytes);
    ReadResult r = read_braille_file(c.name, written);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.text.lines, t.lines);
  }
  // Saved again under its name: the backup of a file other than a document
  // file is its whole name with .BAK.
  set_document_path(here.dir.file("OUT.brf"));
  tavo::doc.new_file = 0;
  const std::string first = here.dir.read("OUT.brf");
  press('y');
  edit_file_save();
  EXPECT_EQ(here.dir.read("OUT.brf.bak"), first);
  // A document that cannot be written as BRF (a byte that is no cell)
  // leaves the file and no temporary file.
  tavo::doc.root->nxt_p->m_buf[0] = 'a';
  tavo::doc.update = 1;
  press('x');
  EXPECT_EQ(save_file(), 0);
  EXPECT_EQ(comment(), u8(u8"2行目 1マス目: 点字でないデータがあります"));
  EXPECT_EQ(here.dir.read("OUT.brf"), first);
  EXPECT_EQ(tavo::doc.update, 1);
  for (const std::string& f : here.dir.list()) EXPECT_EQ(f.find("$T$"), std::string::npos) << f;
}

TEST_F(Exchange, AKanaTextNameIsNoNameToSaveUnder) {
  doc({"  #A", "AB"});
  set_document_path(here.dir.file("DOC.TVO"));
  for (int i = 0; i < 70; ++i) press(Key::Delete);
  type("DOC.kana.txt");
  enter();
  press('x');              // the refusal
  press(Key::Escape);      // the name again: cancelled
  SaidIds said;
  EXPECT_EQ(ask_out_file_name(sv_file), 0);
  EXPECT_TRUE(said.has(MSG_KANA_NAME_NOT_FOR_SAVE, ""));
  EXPECT_FALSE(here.dir.exists("DOC.kana.txt"));
  EXPECT_EQ(tavo::doc.path_native, here.dir.file("DOC.TVO"));
}

TEST_F(Exchange, WritingPagesOutAsPefWritesThoseOnly) {
  BrailleText t = pages_text(3, 5);
  ASSERT_EQ(set_document_text(t, here.dir.file("DOC.TVO")), 1);
  type("P2.pef");
  enter();
  for (int i = 0; i < 3; ++i) press(Key::Delete);
  type("2");
  enter();
  for (int i = 0; i < 3; ++i) press(Key::Delete);
  type("2");
  enter();
  press('y');
  write_plus();
  ReadResult r = read_pef(here.dir.read("P2.pef"));
  ASSERT_TRUE(r.ok()) << r.error.message;
  EXPECT_EQ(r.text.lines, Lines(t.lines.begin() + 5, t.lines.begin() + 10));
  EXPECT_EQ(tavo::doc.path_native, here.dir.file("DOC.TVO")) << "the edited document keeps its name";
}

// The pure codec and the editor agree: opening a document file gives what
// read_tvo gives, saving one writes what write_tvo writes.
TEST_F(Exchange, TheEditorLoadsAndSavesWhatTheCodecReadsAndWrites) {
  BrailleText nine, full_page, next_page_line;
  for (BrailleText* t : {&nine, &full_page, &next_page_line}) t->cols = 32, t->rows = 22;
  nine.lines = Lines(9, "AB");
  full_page.lines = Lines(22, "CD");
  next_page_line.lines = Lines(23, "EF");
  BrailleText sample = read_tvo(repo_file("samples/sample.TVO")).text;
  for (const BrailleText* t : {&nine, &full_page, &next_page_line, &sample}) {
    ASSERT_EQ(set_document_text(*t, here.dir.file("A.brf")), 1);
    tavo::doc.new_file = 1;
    ASSERT_EQ(save_file(), 1);
    const std::string saved = here.dir.read("A.TVO");
    EXPECT_EQ(saved, write_tvo(*t).bytes);
    ASSERT_EQ(file_set(here.dir.file("A.TVO"), ed_file), 1);
    BrailleText read = read_tvo(saved).text;
    Lines held = lines();
    for (auto& l : held)
      if (l == " " || l == "  ") l.clear();
    EXPECT_EQ(static_cast<int>(held.size()), document_line_count(read));
    held.resize(read.lines.size());
    EXPECT_EQ(held, read.lines);
    // And saved again, it is what the codec writes for what it read.
    tavo::doc.update = 1;
    ASSERT_EQ(save_file(), 1);
    EXPECT_EQ(here.dir.read("A.TVO"), write_tvo(read).bytes);
    ::unlink(here.dir.file("A.TVO").c_str());
  }
}

}  // namespace
}  // namespace tavo::test
