// Driving a pass page by page, the headings of ink sheets, the serial
// output command's lines and where print runs go.
#include "print/print_pass.h"

#include <gtest/gtest.h>

#include "print/print_target.h"
#include "print_fixture.h"

namespace tavo {
namespace {

using namespace printtest;

TEST(PrintPass, TheMenuDrivesItPageByPage) {
  PassSetup s = setup(P_SNTR, 22);
  s.start_pge = 2;
  CaptureSink sink;
  PrintOut out(sink);
  std::vector<std::string> lines = file_lines(50);
  PrintPass pass(s, lines, {}, out);
  pass.start();
  std::vector<std::pair<int, bool>> seen;
  while (pass.more()) {
    seen.emplace_back(pass.page(), pass.page_in_range());
    pass.print_page();
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, true}}));
  EXPECT_EQ(pass.finish(), PassResult::Done);
  EXPECT_EQ(sink.bytes, crlf_lines(23, 44) + "\f" + crlf_lines(45, 50) + "\f");
}

TEST(PrintPass, AStopBetweenPagesEndsThePassThePrintersWay) {
  PassSetup s = setup(P_ESA, 24);
  CaptureSink sink;
  PrintOut out(sink);
  std::vector<std::string> lines = file_lines(60);
  PrintPass pass(s, lines, {}, out);
  pass.start();
  pass.print_page();
  pass.stop();
  EXPECT_FALSE(pass.more());
  size_t sent = sink.bytes.size();
  pass.print_page();
  EXPECT_EQ(sink.bytes.size(), sent);
  EXPECT_EQ(pass.finish(), PassResult::Stopped);
  EXPECT_EQ(pass.last_line(), 24);
  EXPECT_EQ(shown(sink.bytes), shown(esa("P6") + crlf_lines(1, 24) + esa("P2") + esa("F00") + CRLF));
  EXPECT_FALSE(out.stopped());  // taken back for the next run
}

TEST(PrintHeadings, FileAndDocumentHeadings) {
  PrintDate d{2024, 3, 5, 9, 7, 2};
  EXPECT_EQ(print_file_heading("A:\\DOC.TVO", 1234, d, 32),
            "\"A:\\DOC.TVO\"" + std::string(25, ' ') + " (  1234) 作成日 2024/03/05  9:07:02");
  EXPECT_EQ(print_name_heading(PHRASES_NAME, d, 32),
            "\"短文登録内容\"" + std::string(23, ' ') + " 印刷日 2024/03/05  9:07:02");
  // A name too long for the width gets no spaces.
  EXPECT_EQ(print_name_heading("ABCDEFGHIJKLMNOPQRSTUVWXYZ", d, 20), "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" 印刷日 2024/03/05  9:07:02");
}

TEST(PrintHeadings, NamesAreBoundedWithoutSplittingACharacter) {
  std::string path = std::string(79, 'x') + "漢" + std::string(200, 'y');
  std::string name = print_pr_name(path);
  EXPECT_EQ(name, std::string(79, 'x'));
  EXPECT_EQ(print_pr_name(std::string(300, 'z')), std::string(80, 'z'));
  std::string head = print_file_heading(print_pr_name(std::string(300, 'z')), 4294967295ul, {2024, 12, 31, 23, 59, 59}, 65);
  EXPECT_EQ(head, "\"" + std::string(80, 'z') + "\"" + std::string(21, ' ') + " (4294967295) 作成日 2024/12/31 23:59:59");
}

TEST(SerialOutput, LinesOfTheRangeWithTheEmptyLastLine) {
  std::vector<std::string> doc = memo_lines(30);
  std::vector<SerialOutLine> got = print_data_lines(doc, 22, 32, 2, 999, false);
  ASSERT_EQ(got.size(), 9u);  // lines 23 to 30 and the empty last line
  EXPECT_EQ(got[0].bytes, line_text(23) + CRLF);
  EXPECT_EQ(got[0].page, 2);
  EXPECT_EQ(got[1].page, 0);
  EXPECT_EQ(got[8].bytes, " " + CRLF);
  EXPECT_EQ(print_data_lines(doc, 22, 32, 1, 1, false).size(), 22u);

  // With the Braille Note on, a wait once more than 6000 bytes went out.
  std::vector<std::string> full(200, std::string(32, 'A'));
  std::vector<SerialOutLine> bn = print_data_lines(full, 22, 32, 1, 999, true);
  for (size_t i = 0; i < bn.size(); ++i) EXPECT_EQ(bn[i].wait_after, i == 176 || i == 353) << i;
  for (const SerialOutLine& l : print_data_lines(full, 22, 32, 1, 999, false)) EXPECT_FALSE(l.wait_after);
}

TEST(PrinterTargets, ValuesOfTavoPrinter) {
  PrinterTarget t;
  EXPECT_TRUE(parse_printer_target("", t));
  EXPECT_EQ(t.kind, PrinterTarget::Port);
  EXPECT_TRUE(parse_printer_target("cups:Embosser_2", t));
  EXPECT_EQ(t.kind, PrinterTarget::Cups);
  EXPECT_EQ(t.queue, "Embosser_2");
  EXPECT_TRUE(parse_printer_target("lpt", t));
  EXPECT_EQ(t.kind, PrinterTarget::Port);
  for (const char* bad : {"cups:", "cups:a b", "cups:../x", "cups:a#b", "cups:'q'", "ipp://host/printers/x",
                          "/dev/lp0", "cups:\xe6\xbc\xa2"}) {
    PrinterTarget keep{PrinterTarget::Cups, "kept"};
    EXPECT_FALSE(parse_printer_target(bad, keep)) << bad;
    EXPECT_EQ(keep.queue, "kept");
  }
  EXPECT_TRUE(parse_printer_target("cups:" + std::string(127, 'q'), t));
  EXPECT_FALSE(parse_printer_target("cups:" + std::string(128, 'q'), t));
}

}  // namespace
}  // namespace tavo
