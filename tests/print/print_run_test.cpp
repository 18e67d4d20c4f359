// Print runs as the user gives them, through the headless machine: the
// questions answered by scripted keys, the bytes read where the printer is
// (the printer port, the serial port or a sink of the test's own).
#include "print/print_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "base/file_kind.h"
#include "base/settings.h"
#include "braille/cell_code.h"
#include "files/document_io.h"
#include "files/files_fixture.h"
#include "files/selector.h"
#include "platform/cp932.h"
#include "print/braille_font.h"
#include "print/cups_sink.h"
#include "print/print_menu.h"
#include "print/print_target.h"
#include "print_fixture.h"
#include "scripted.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "store/phrases.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using namespace printtest;

// The run's bytes in memory, and what speech was set to while they came.
class TestSink : public CaptureSink {
 public:
  bool port = false;  // behave like the printer port (speech must be quiet)
  std::vector<int> voice_while_writing;
  SinkResult write(std::string_view b, bool stoppable) override {
    voice_while_writing.push_back(cfg.voice_flg);
    return CaptureSink::write(b, stoppable);
  }
  bool pausable() const override { return port; }
};

// What the run is given: the test's sink, which outlives the run.
class Lent : public PrintSink {
 public:
  explicit Lent(TestSink& s) : s_(s) {}
  bool begin(std::string_view t) override { return s_.begin(t); }
  SinkResult write(std::string_view b, bool stoppable) override { return keep(s_.write(b, stoppable)); }
  bool paper_break() override { return s_.paper_break(); }
  bool end(bool c) override { return s_.end(c); }
  bool pausable() const override { return s_.pausable(); }

 private:
  SinkResult keep(SinkResult r) {
    error_ = s_.error();
    return r;
  }
  TestSink& s_;
};

class PrintRuns : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    ::unsetenv("TAVO_PRINTER");
    cfg.print_margin = 0;
    cfg.pr_font_set = 0;
    tavo::doc.path_name = "C:\\DOC.TVO";
    m.serial_is_open = true;  // opened at start-up
  }
  void TearDown() override {
    prn.sink_factory = nullptr;
    ::unsetenv("TAVO_PRINTER");
    ::unsetenv("CUPS_SERVER");
    World::TearDown();
  }

  void answers(std::vector<Step> steps) { script.answers(std::move(steps)); }
  bool all_answered() const { return script.all_answered(); }
  int times_asked(const std::string& text) const { return script.times_asked(text); }
  // The run's bytes go to a sink of the test.
  TestSink* test_sink() {
    sink_ = std::make_unique<TestSink>();
    TestSink* s = sink_.get();
    prn.sink_factory = [s] { return std::make_unique<Lent>(*s); };
    return s;
  }

  std::string port() const { return std::string(m.lpt_bytes.begin(), m.lpt_bytes.end()); }
  std::string serial() const { return std::string(m.serial_bytes.begin(), m.serial_bytes.end()); }

  Script script{m};
  std::vector<std::string>& asked = script.asked;

 private:
  std::unique_ptr<TestSink> sink_;
};

const std::vector<Step> kWholeDocument = {K(Key::Enter), K(Key::Enter), C('y')};  // the page range as offered

TEST_F(PrintRuns, TheEditedDocumentGoesToItsPrintersPortAsThePrinterTakesIt) {
  struct Case {
    int dpr;
    bool serial;
  } cases[] = {{P_SNTR, false}, {P_TBSA, false}, {P_ESA, true}, {P_RS, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpr);
    doc(file_lines(50));
    m.lpt_bytes.clear();
    m.serial_bytes.clear();
    cfg.print_src = P_MEMO;
    cfg.print_dpr = c.dpr;
    answers(kWholeDocument);
    print_main();
    std::string expected = print_run(setup(c.dpr, 22, P_MEMO), memo_lines(50));
    EXPECT_EQ(shown(c.serial ? serial() : port()), shown(expected));
    EXPECT_TRUE(c.serial ? m.lpt_bytes.empty() : m.serial_bytes.empty());
    EXPECT_TRUE(all_answered());
    EXPECT_EQ(lines(), memo_lines(50));
    EXPECT_EQ(cfg.j_com, 0);
  }
}

TEST_F(PrintRuns, ThePhrasesPrintAllFortyEightWithoutAQuestion) {
  for (int i = 0; i < TANGO_COUNT; ++i) std::snprintf(reinterpret_cast<char*>(phrases.tango_buf[i].buf), 34, "%s", line_text(i + 1).c_str());
  cfg.print_src = P_TANB;
  cfg.print_dpr = P_SNTR;
  answers({});
  print_main();
  std::string expected = print_run(setup(P_SNTR, PHRASE_PAGE_ROW, P_TANB), file_lines(48));
  EXPECT_EQ(shown(port()), shown(expected));
  // Phrase 0 is the first line, under the first key; the 48th the last.
  EXPECT_EQ(port().substr(0, phrase_prefix_cells(1).size() + 3), phrase_prefix_cells(1) + "A\r\n");
  EXPECT_NE(port().find(phrase_prefix_cells(48) + line_text(48) + "\r\n\f"), std::string::npos);
}

TEST_F(PrintRuns, ThreeDoubleSidedCopiesOnTheEsa721AskForPaperSixTimes) {
  doc(file_lines(72), 32, 18);  // four pages
  cfg.print_src = P_MEMO;
  cfg.print_dpr = P_ESA;
  cfg.print_bot = P_BOTH;
  cfg.print_busuu = 3;
  std::vector<Step> keys = kWholeDocument;
  // Copy 2's back side is left out; the others are printed.
  for (Step s : {K(Key::Enter), K(Key::Enter), K(Key::Enter), K(Key::Escape), K(Key::Enter), K(Key::Enter)})
    keys.push_back(s);
  answers(keys);
  print_main();
  EXPECT_TRUE(all_answered());
  EXPECT_EQ(times_asked("を印刷します"), 6);
  EXPECT_EQ(times_asked("\"C:\\DOC.TVO\" 表面 1部目を印刷します。[ﾘﾀｰﾝ]:実行 [ESC]:中止"), 1);
  EXPECT_EQ(times_asked("\"C:\\DOC.TVO\" 裏面 2部目を印刷します"), 1);
  auto side = [&](int s) {
    PassSetup p = setup(P_ESA, 18, P_MEMO);
    p.side = s;
    CaptureSink sink;
    PrintOut out(sink);
    std::vector<std::string> l = memo_lines(72);
    PrintPass pass(p, l, {}, out);
    pass.start();
    while (pass.more()) pass.print_page();
    pass.finish();
    return sink.bytes;
  };
  std::string front = side(P_OMOTE), back = side(P_URA);
  EXPECT_EQ(shown(serial()), shown(front + back + front + front + back));
}

TEST_F(PrintRuns, PauseStopAndTheProgressLineOnThePrinterPort) {
  doc(file_lines(66));  // three pages, and the empty last line on a fourth
  cfg.print_src = P_MEMO;
  cfg.print_dpr = P_SNTR;
  cfg.voice_flg = vsu;  // on the printer port: quiet while the printer has it
  std::vector<std::string> progress;
  // SPACE whenever page 2 is shown, twice.
  int pauses = 0;
  m.present_hook = [&] {
    std::string row = m.row_utf8(cfg.y_row + 2);
    if (row.find(u8(u8"印刷中")) == std::string::npos) return;
    if (progress.empty() || progress.back() != row) progress.push_back(row);
    if (pauses < 2 && row.size() > 3 && row.substr(row.size() - 3) == "P.2") {
      ++pauses;
      press(' ');
    }
  };
  std::vector<Step> keys = kWholeDocument;
  for (Step s : {K(Key::Escape), C('n'), K(Key::Escape), C('y'), C('x')}) keys.push_back(s);
  answers(keys);
  print_main();
  m.present_hook = nullptr;
  EXPECT_TRUE(all_answered());
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress[0], u8(u8"\"C:\\DOC.TVO\" [ESC]:中止 [SPACE]:停止 P.1- P.4 1部 印刷中 P.1"));
  EXPECT_EQ(progress[1], u8(u8"\"C:\\DOC.TVO\" [ESC]:中止 [SPACE]:停止 P.1- P.4 1部 印刷中 P.2"));
  // Paused; ESC asks; No goes on; paused again, ESC, Yes stops.
  EXPECT_EQ(times_asked("印刷  一時停止中  [SPACE]:再開 [ESC]:中止"), 2);
  EXPECT_EQ(times_asked("\"C:\\DOC.TVO\"印刷を中止しますか"), 2);
  EXPECT_EQ(asked.back(), "印刷中止。何かキーを押してください。");
  EXPECT_EQ(times_asked("印刷終了"), 0);
  // Page 1, the page change and the first byte of page 2 (the second pause
  // came after it), then the end of a stopped pass: CR LF and a form feed.
  // No speech byte among them.
  std::string printed = crlf_lines(1, 22) + "\f" + line_text(23).substr(0, 1) + CRLF + "\f";
  EXPECT_NE(port().find(printed), std::string::npos) << shown(port());
  EXPECT_EQ(port().find(crlf_lines(23, 23)), std::string::npos);
  EXPECT_EQ(cfg.voice_flg, vsu);
}

TEST_F(PrintRuns, SpeechIsQuietOnlyWhileThePrinterPortIsPrinting) {
  doc(file_lines(30));
  cfg.print_src = P_MEMO;
  cfg.print_dpr = P_SNTR;
  struct Case {
    int voice;
    bool port;
    int during;
  } cases[] = {{vsu, true, 0}, {vsu, false, vsu}, {aok, true, aok}, {vss300, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voice);
    cfg.voice_flg = c.voice;
    TestSink* sink = test_sink();
    sink->port = c.port;
    std::vector<Step> keys = kWholeDocument;
    if (voice_pr_type()) keys.push_back(C('x'));  // the report at the end
    answers(keys);
    print_main();
    ASSERT_FALSE(sink->voice_while_writing.empty());
    for (int v : sink->voice_while_writing) EXPECT_EQ(v, c.during);
    EXPECT_EQ(cfg.voice_flg, c.voice);
  }
}

TEST_F(PrintRuns, MarkedFilesGetOnePaperQuestionAndOneFontLoad) {
  InTempDir here;
  here.dir.write("A.TVO", tvo_file({"AAA", "AB"}));
  here.dir.write("B.TVO", tvo_file({"BBB"}));
  here.dir.write("C.TVO", tvo_file({"CCC", "CD", "CE"}, 40, 18));
  cfg.print_src = P_FILE;
  cfg.print_dpr = P_ESC;
  cfg.pr_font_set = 1;
  TestSink* sink = test_sink();
  // "*" opens the selector: A marked, B passed over, C marked.
  std::vector<Step> keys = {C('*'), K(Key::Enter), C(' '), K(Key::Right), K(Key::Right), C(' '), K(Key::Enter),
                            K(Key::Enter)};
  answers(keys);
  print_main();
  EXPECT_TRUE(all_answered());
  EXPECT_EQ(times_asked("を印刷します"), 1);
  PrintSource a, c;
  ASSERT_EQ(print_file_open(here.dir.file("A.TVO"), a), 1);
  ASSERT_EQ(print_file_open(here.dir.file("C.TVO"), c), 1);
  EXPECT_EQ(c.page_col, 40);
  EXPECT_EQ(c.lines, (std::vector<std::string>{"CCC", "CD", "CE"}));
  auto bytes = [](const PrintSource& s, bool first) {
    PassSetup p = setup(P_ESC, s.page_row, P_FILE);
    p.opt.font_set = true;
    p.page_col = s.page_col;
    p.view = current_ink_view();
    p.name_buf = s.name_buf;
    CaptureSink out_sink;
    PrintOut out(out_sink);
    print_source(RunSetup{p, false, first}, s.lines, {}, out);
    return out_sink.bytes;
  };
  std::string first = bytes(a, true), second = bytes(c, false);
  EXPECT_EQ(first.substr(0, setfont_prn(INK_ESCP, false).size()), setfont_prn(INK_ESCP, false));
  EXPECT_TRUE(sink->bytes == first + second);
  // Each finished file is handed on by itself (one job each on a queue).
  EXPECT_EQ(sink->breaks, (std::vector<size_t>{first.size(), first.size() + second.size()}));
  EXPECT_TRUE(sink->completed);
  EXPECT_EQ(sel.multi_sele, 0);
}

TEST_F(PrintRuns, PrintingAFileLeavesTheEditedDocumentAsItWas) {
  InTempDir here;
  here.dir.write("F.TVO", tvo_file(file_lines(40), 40, 18));
  doc(file_lines(5), 30, 25);
  tavo::doc.page_max = 7;
  tavo::doc.update = 1;
  tavo::doc.new_file = 1;
  const std::string read_buf(dfile.read_buf, sizeof dfile.read_buf);
  const int read_len = dfile.read_len, s_pge = dfile.start_pge, e_pge = dfile.end_pge;
  cfg.print_src = P_FILE;
  cfg.print_dpr = P_SNTR;
  std::vector<Step> keys = {};
  for (char ch : here.dir.file("F.TVO")) keys.push_back(C(ch));
  keys.push_back(K(Key::Enter));
  for (Step s : kWholeDocument) keys.push_back(s);
  answers(keys);
  print_main();
  EXPECT_TRUE(all_answered());
  PassSetup p = setup(P_SNTR, 18, P_FILE);
  p.page_col = 40;
  EXPECT_EQ(shown(port()), shown(print_run(p, file_lines(40))));
  EXPECT_EQ(tavo::doc.page_row, 25);
  EXPECT_EQ(tavo::doc.page_col, 30);
  EXPECT_EQ(tavo::doc.page_max, 7);
  EXPECT_EQ(tavo::doc.update, 1);
  EXPECT_EQ(tavo::doc.new_file, 1);
  EXPECT_FALSE(range_mode());
  EXPECT_TRUE(std::string(dfile.read_buf, sizeof dfile.read_buf) == read_buf);
  EXPECT_EQ(dfile.read_len, read_len);
  EXPECT_EQ(dfile.start_pge, s_pge);
  EXPECT_EQ(dfile.end_pge, e_pge);
  EXPECT_EQ(dfile.write_sts, 0);
  EXPECT_EQ(lines(), memo_lines(5));
}

TEST_F(PrintRuns, AFileThatIsNotADocumentIsToldAndTheNameAskedAgain) {
  InTempDir here;
  here.dir.write("EMPTY.TVO", "");
  here.dir.write("TEXT.TVO", "hello\r\n");
  cfg.print_src = P_FILE;
  cfg.print_dpr = P_SNTR;
  std::vector<Step> keys;
  for (const char* name : {"EMPTY.TVO", "TEXT.TVO", "NONE.TVO"}) {
    for (int i = 0; i < 70; ++i) keys.push_back(K(Key::Delete));  // the name before is offered again
    for (const char* p = name; *p; ++p) keys.push_back(C(*p));
    keys.push_back(K(Key::Enter));
    keys.push_back(C('x'));  // the message's key
  }
  keys.push_back(K(Key::Escape));  // no new name: nothing printed
  answers(keys);
  print_main();
  EXPECT_EQ(times_asked("ヘッダーが異常です"), 2);
  EXPECT_EQ(times_asked("/NONE.TVO\"は見つかりません"), 1);
  EXPECT_TRUE(all_answered());
  EXPECT_TRUE(m.lpt_bytes.empty());
}

TEST_F(PrintRuns, AFailingPrinterIsReportedAndNeverAsFinished) {
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {
      {"no port", "プリンターがつながっていません"},
      {"a port that never takes a byte", "プリンターが応答しません"},
      {"a device that refuses", "プリンターへの出力に失敗しました"},
      {"a bad TAVO_PRINTER", "印刷先の指定 TAVO_PRINTER が正しくありません"},
      {"a serial printer that holds XOFF", "プリンターが応答しません"},
      {"no print server", "印刷サーバーに接続できません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    if (name == "no print server" && !cups_available()) continue;
    doc(file_lines(30));
    cfg.print_src = P_MEMO;
    cfg.print_dpr = name == "a serial printer that holds XOFF" ? P_RS : P_SNTR;
    cfg.voice_flg = name == "a port that never takes a byte" ? 0 : vsu;
    m.lpt_attached = name != "no port";
    m.lpt_busy_polls = name == "a port that never takes a byte" ? INT_MAX : 0;
    // The printer says XOFF once the run has begun (the line's bytes wake
    // every wait, so none may wait for the questions).
    bool xoff = name == "a serial printer that holds XOFF";
    m.present_hook = [&] {
      if (xoff && prn.pg_bak > 0) {
        m.serial_in.push_back(0x13);
        xoff = false;
      }
    };
    if (name == "a device that refuses") test_sink()->fail_at = 10;
    if (name == "a bad TAVO_PRINTER") ::setenv("TAVO_PRINTER", "lp0", 1);
    if (name == "no print server") {
      ::setenv("TAVO_PRINTER", "cups:raw", 1);
      ::setenv("CUPS_SERVER", "127.0.0.1:1", 1);
    }
    std::vector<Step> keys = name == "a bad TAVO_PRINTER" ? std::vector<Step>{} : kWholeDocument;
    keys.push_back(C('x'));
    answers(keys);
    print_main();
    EXPECT_TRUE(all_answered());
    EXPECT_EQ(asked.back(), c.shown);
    EXPECT_EQ(times_asked("印刷終了"), 0);
    prn.sink_factory = nullptr;
    ::unsetenv("TAVO_PRINTER");
    m.lpt_busy_polls = 0;
    m.present_hook = nullptr;
  }
}

TEST_F(PrintRuns, ASerialPrinterNeedsTheSerialPort) {
  doc(file_lines(5));
  cfg.print_src = P_MEMO;
  cfg.print_dpr = P_ESA;
  cfg.rs_speed = 0;
  answers({C('x')});
  print_main();
  EXPECT_EQ(asked.back(), "RS232Cｽﾋﾟｰﾄﾞを設定してください");
  EXPECT_TRUE(m.serial_bytes.empty());
  // On a queue the serial port is not needed.
  TestSink* sink = test_sink();
  ::setenv("TAVO_PRINTER", "cups:embosser", 1);
  answers(kWholeDocument);
  print_main();
  EXPECT_EQ(sink->bytes, print_run(setup(P_ESA, 22, P_MEMO), memo_lines(5)));
}

TEST_F(PrintRuns, TheDefinitionFileNamesTheQueueUnlessTheEnvironmentDoes) {
  cfg.print_target = "cups:fromdef";
  bool ok = false;
  EXPECT_EQ(printer_target(&ok).queue, "fromdef");
  EXPECT_TRUE(ok);
  ::setenv("TAVO_PRINTER", "lpt", 1);
  EXPECT_EQ(printer_target(&ok).kind, PrinterTarget::Port);
  ::setenv("TAVO_PRINTER", "cups:fromenv", 1);
  EXPECT_EQ(printer_target(&ok).queue, "fromenv");
  ::unsetenv("TAVO_PRINTER");
  cfg.print_target = "cups:bad queue";
  printer_target(&ok);
  EXPECT_FALSE(ok);
}

TEST_F(PrintRuns, TheSerialOutputCommandSendsTheRangeWithTheEmptyLastLine) {
  doc(file_lines(30));
  answers(kWholeDocument);
  print_data();
  EXPECT_EQ(serial(), crlf_lines(1, 30) + " \r\n");
  EXPECT_TRUE(all_answered());
  // To the Braille Note (the link on): it is waited for after each 6000
  // bytes, and told at the end; the link is on again afterwards.
  std::vector<std::string> long_lines(250, std::string(30, 'A'));
  doc(long_lines);
  m.serial_bytes.clear();
  cfg.j_com = 1;
  answers(kWholeDocument + std::vector<Step>{K(Key::Enter), C('x')});
  print_data();
  EXPECT_TRUE(all_answered());
  EXPECT_EQ(times_asked("送信待ち。読み終れば、ﾘﾀｰﾝｷｰを押してください。"), 1);
  EXPECT_EQ(times_asked("送信終了。"), 1);
  EXPECT_EQ(m.serial_bytes.size(), 250u * 32 + 3);
  EXPECT_EQ(cfg.j_com, 1);
  cfg.j_com = 0;
  // The port unused: the message, nothing sent.
  m.serial_bytes.clear();
  cfg.rs_speed = 0;
  answers({});
  print_data();
  EXPECT_EQ(vram_text(cfg.y_row + 2), "RS232C の設定が未使用になっているので出力できません");
  EXPECT_TRUE(m.serial_bytes.empty());
}

}  // namespace
}  // namespace tavo::test
