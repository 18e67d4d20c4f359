// The batch converter, run in the test's process: what it writes, that it
// writes what the editor would, and that a failure writes nothing and says
// one line.
#include "app/convert.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "base/file_kind.h"
#include "base/settings.h"
#include "files/exchange_io.h"
#include "files/files_fixture.h"
#include "files/open_save.h"
#include "files/pages.h"
#include "formats/braille_files.h"
#include "formats/formats_fixture.h"
#include "formats/tvo_text.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Convert : public World {
 protected:
  // Runs `tavo args...`; the exit status, standard error in `err`.
  int run_tavo(std::vector<std::string> args) {
    args.insert(args.begin(), "tavo");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_TRUE(convert_asked(static_cast<int>(args.size()), argv.data()));
    ::testing::internal::CaptureStderr();
    int status = convert_main(static_cast<int>(args.size()), argv.data());
    err = ::testing::internal::GetCapturedStderr();
    return status;
  }
  // The editor as a test drives it, after a conversion reset the program.
  void editor_again() {
    world_init();
    run.first = 0;
  }
  std::string file(const std::string& n) const { return here.dir.file(n); }
  InTempDir here;
  ConfigHome home{here.dir.path()};
  std::string err;
};

TEST_F(Convert, TheSampleGoesToEachFormatAndBack) {
  const std::string sample = repo_file("samples/sample.TVO");
  here.dir.write("s.TVO", sample);
  BrailleText text = read_tvo(sample).text;
  text.lines.pop_back();  // its empty last record: the formats keep no empty lines at the end
  struct Case { const char* name; DocFormat f; } cases[] = {
      {"s.brf", DocFormat::brf}, {"s.BRL", DocFormat::brf}, {"s.pef", DocFormat::pef}, {"s.txt", DocFormat::unicode}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(run_tavo({"--convert", file("s.TVO"), file(c.name)}), 0) << err;
    EXPECT_EQ(err, "");
    ReadResult r = read_braille_file(c.name, here.dir.read(c.name));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.text.lines, text.lines);
    ASSERT_EQ(run_tavo({"--convert", file(c.name), file("back.TVO")}), 0) << err;
    BrailleText kept = text;
    if (c.f != DocFormat::pef) kept.catalog = {};
    else for (int i = 0; i < CATALOG_FIELDS; ++i) if (i != CATALOG_TITLE && i != CATALOG_AUTHOR) kept.catalog[i].clear();
    EXPECT_EQ(here.dir.read("back.TVO"), write_tvo(kept).bytes);
  }
}

// Converting writes what opening the file in the editor and saving it
// writes: a paged BRF with a line wider than 65 cells, and a Unicode text
// without pages in the new-document geometry.
TEST_F(Convert, TheConverterWritesWhatTheEditorWrites) {
  here.dir.write("s.TVO", repo_file("samples/sample.TVO"));
  std::string brf = "  #A\r\n" + std::string(30, 'A') + " " + std::string(40, 'B') + "\r\nC\r\n\f  #B\r\nD\r\n";
  BrailleText plain;
  plain.lines = {"AB CD", std::string(50, 'E'), "F"};
  here.dir.write("w.brf", brf);
  here.dir.write("p.txt", write_unicode_braille(plain).bytes);
  for (const char* in : {"w.brf", "p.txt", "s.TVO"}) {
    SCOPED_TRACE(in);
    ASSERT_EQ(run_tavo({"-N2010", "--convert", file(in), file("conv.TVO")}), 0) << err;
    if (std::string(in) != "s.TVO")
      EXPECT_NE(err.find(u8(u8"注意: 1行に入らない 1 行を折り返しました")), std::string::npos) << err;
    editor_again();
    if (std::string(in) == "p.txt") {
      for (int i = 0; i < 4; ++i) press(Key::Delete);
      for (char c : std::string("2010")) press(c);
      press(Key::Enter);
    }
    if (std::string(in) != "s.TVO")
      for (int i = 0; i < 3; ++i) press('x');  // the reports (what is left over goes at the end of the open)
    ASSERT_EQ(file_set(file(in), ed_file), 1);
    tavo::doc.update = 1;
    ASSERT_EQ(save_file(), 1);
    std::string tvo = std::string(in).substr(0, 1) + ".TVO";  // s.TVO is saved over itself
    EXPECT_EQ(here.dir.read("conv.TVO"), here.dir.read(tvo));
  }
}

// The kana text the converter writes is the export command's for all
// pages, in the kana display when the dot-pattern display is set.
TEST_F(Convert, TheKanaTextIsTheExportCommands) {
  here.dir.write("s.TVO", repo_file("samples/sample.TVO"));
  ASSERT_EQ(run_tavo({"--convert", file("s.TVO"), file("c.kana.txt")}), 0) << err;
  editor_again();
  ASSERT_EQ(file_set(file("s.TVO"), ed_file), 1);
  cfg.disp_type = cfg.kana_type;
  for (char c : std::string("e.utf8.txt")) press(c);
  press(Key::Enter);
  for (int i = 0; i < 3; ++i) press(Key::Delete);
  press('1');
  press(Key::Enter);
  press(Key::Enter);
  press('y');
  save_kana_file();
  EXPECT_EQ(here.dir.read("c.kana.txt"), here.dir.read("e.utf8.txt"));
  EXPECT_NE(here.dir.read("c.kana.txt").find(u8(u8"れんしゅー")), std::string::npos);
}

TEST_F(Convert, AFailureWritesNothingAndSaysOneLine) {
  here.dir.write("nul.brf", std::string("AB\r\nC\0D\r\n", 9));
  here.dir.write("ok.brf", "AB\r\n");
  here.dir.write("big.brf", "");
  ASSERT_EQ(::truncate(file("big.brf").c_str(), 100 << 20), 0);
  here.dir.write("cut.pef", write_pef(read_tvo(repo_file("samples/sample.TVO")).text).bytes.substr(0, 300));
  here.dir.write("old.TVO", "what was there");
  struct Case { std::vector<std::string> args; const char8_t* says; const char* out; } cases[] = {
      {{"--convert", "ok.brf"}, u8"tavo: 使い方: tavo [オプション] --convert 入力ファイル 出力ファイル", nullptr},
      {{"--convert", "none.brf", "x.TVO"}, u8"tavo: none.brf: 開けません: No such file or directory", "x.TVO"},
      {{"--convert", "ok.brf", "x.doc"}, u8"tavo: x.doc: 出力の形式が分かりません", "x.doc"},
      {{"--convert", "nul.brf", "old.TVO"}, u8"tavo: nul.brf: 2行目 2マス目: NUL文字があります", "old.TVO"},
      {{"--convert", "big.brf", "x.pef"}, u8"tavo: big.brf: ファイルが大き過ぎます (16MBまで)", "x.pef"},
      {{"--convert", "cut.pef", "x.brf"}, u8"tavo: cut.pef: ", "x.brf"},
      {{"--convert", "ok.brf", "nodir/x.TVO"}, u8"tavo: nodir/x.TVO: 書けません", nullptr},
      {{"--convert", "ok.brf", "ok.kana.txt", "extra"}, u8"tavo: 使い方", "ok.kana.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    EXPECT_EQ(run_tavo(c.args), 1);
    EXPECT_EQ(err.rfind(u8(c.says), 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    if (c.out && std::string(c.out) == "old.TVO")
      EXPECT_EQ(here.dir.read("old.TVO"), "what was there");
    else if (c.out)
      EXPECT_FALSE(here.dir.exists(c.out));
  }
  EXPECT_EQ(here.dir.list(), (std::vector<std::string>{"big.brf", "cut.pef", "nul.brf", "ok.brf", "old.TVO"}))
      << "no temporary file left";
  // A conversion onto a file that is there replaces it.
  EXPECT_EQ(run_tavo({"--convert", "ok.brf", "old.TVO"}), 0) << err;
  EXPECT_EQ(read_tvo(here.dir.read("old.TVO")).text.lines, (std::vector<std::string>{"AB", ""}));
}

}  // namespace
}  // namespace tavo::test
