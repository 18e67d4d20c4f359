// The bytes the four braille printers receive for whole runs.
#include "print/braille_printer.h"

#include <gtest/gtest.h>

#include "braille/cell_code.h"
#include "print/print_pass.h"
#include "print_fixture.h"

namespace tavo {
namespace {

using namespace printtest;

// The Tsubasa's codes of the digit letters, from its table.
std::string tsubasa(const std::string& cells) {
  static const std::string codes = "\xB1\xB2\xB3\xD9\xD7\xB4\xDA\xD8\xB5\xDB";  // A-J
  std::string s;
  for (char c : cells) s += codes[static_cast<size_t>(c - 'A')];
  return s;
}
std::string lf_lines(int first, int last, const std::string& margin = "") {
  std::string s;
  for (int k = first; k <= last; ++k) s += margin + tsubasa(line_text(k)) + "\n";
  return s;
}

struct RunCase {
  const char* what;
  int dpr;
  int page_row;
  int lines;
  std::string expected;
};

TEST(BraillePrinters, StartsPageChangesAndEnds) {
  const RunCase cases[] = {
      {"ESA 22 lines, one full page", P_ESA, 22, 22, esa("F00") + crlf_lines(1, 22) + esa("F00")},
      {"ESA 22 lines, last page short", P_ESA, 22, 30, esa("F00") + crlf_lines(1, 30) + esa("F00") + "\f"},
      {"ESA 24 lines", P_ESA, 24, 24, esa("P6") + crlf_lines(1, 24) + esa("P2") + esa("F00")},
      {"ESA 35 lines", P_ESA, 35, 35, esa("F07") + crlf_lines(1, 35) + esa("F00")},
      {"ESA 18 lines single-sided", P_ESA, 18, 36,
       esa("F14") + crlf_lines(1, 18) + esa("F14") + crlf_lines(19, 36) + esa("F00")},
      {"ESA other length", P_ESA, 20, 25, crlf_lines(1, 25) + esa("F00") + "\f"},
      {"RS-232C ends at a page end", P_RS, 22, 44, crlf_lines(1, 44)},
      {"RS-232C last page short", P_RS, 22, 30, crlf_lines(1, 30) + "\f"},
      {"Centronics full", P_SNTR, 22, 44, crlf_lines(1, 22) + "\f" + crlf_lines(23, 44) + "\f"},
      {"Centronics short", P_SNTR, 22, 30, crlf_lines(1, 22) + "\f" + crlf_lines(23, 30) + "\f"},
      {"Tsubasa short", P_TBSA, 22, 30, "\x1b" "a" + lf_lines(1, 22) + "\v" + lf_lines(23, 30) + "\v"},
      {"Tsubasa full", P_TBSA, 22, 44, "\x1b" "a" + lf_lines(1, 22) + "\v" + lf_lines(23, 44)},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shown(print_run(setup(c.dpr, c.page_row), file_lines(c.lines))), shown(c.expected));
  }
}

TEST(BraillePrinters, EsaTwoPassesPrintFrontsThenBacksWithoutTheirPageLines) {
  PassSetup s = setup(P_ESA, 18);
  s.opt.bot = P_BOTH;
  CaptureSink sink;
  std::string got = print_run(s, file_lines(72), &sink);
  std::string front = esa("F14") + crlf_lines(1, 18) + esa("F14") + crlf_lines(37, 54) + esa("F00");
  std::string back_top = esa("F07") + CRLF + esa("F14");
  std::string back = back_top + crlf_lines(20, 36) + back_top + crlf_lines(56, 72) + esa("F00");
  EXPECT_EQ(shown(got), shown(front + back));
  // The front reaches the paper before the question for the back.
  EXPECT_EQ(sink.breaks, (std::vector<size_t>{0, front.size()}));

  // A short last page: each pass ends with a form feed.
  std::string got2 = print_run(s, file_lines(60));
  std::string front2 = esa("F14") + crlf_lines(1, 18) + esa("F14") + crlf_lines(37, 54) + esa("F00") + "\f";
  std::string back2 = back_top + crlf_lines(20, 36) + back_top + crlf_lines(56, 60) + esa("F00") + "\f";
  EXPECT_EQ(shown(got2), shown(front2 + back2));
}

TEST(BraillePrinters, EsaSidesOptionsAndTheLengthQuestion) {
  PassSetup s = setup(P_ESA, 18);
  s.opt.bot = P_URA;
  s.side = P_URA;
  std::string back_top = esa("F07") + CRLF + esa("F14");
  EXPECT_EQ(shown(print_run(s, file_lines(54))), shown(back_top + crlf_lines(20, 36) + esa("F00")));
  s.opt.bot = s.side = P_OMOTE;
  EXPECT_EQ(shown(print_run(s, file_lines(54))),
            shown(esa("F14") + crlf_lines(1, 18) + esa("F14") + crlf_lines(37, 54) + esa("F00")));

  // Only 18-line pages have sides; others ask whether to print single-sided.
  EXPECT_TRUE(esa_asks_length(P_ESA, P_OMOTE, 22));
  EXPECT_TRUE(esa_asks_length(P_ESA, P_URA, 24));
  EXPECT_FALSE(esa_asks_length(P_ESA, P_KATA, 22));
  EXPECT_FALSE(esa_asks_length(P_ESA, P_OMOTE, 18));
  EXPECT_FALSE(esa_asks_length(P_SNTR, P_OMOTE, 22));
  // Yes to it prints the whole document once.
  PassSetup s22 = setup(P_ESA, 22);
  s22.opt.bot = P_BOTH;
  EXPECT_EQ(print_run(s22, file_lines(22)), esa("F00") + crlf_lines(1, 22) + esa("F00"));
}

TEST(BraillePrinters, ThreeCopiesDoubleSidedAskSixPaperQuestions) {
  PrintOptions o;
  o.dpr = P_ESA;
  o.bot = P_BOTH;
  o.busuu = 3;
  std::vector<PassStep> plan = print_pass_plan(o, 18);
  ASSERT_EQ(plan.size(), 6u);
  for (size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(plan[i].copy, static_cast<int>(i / 2 + 1));
    EXPECT_STREQ(plan[i].paper, i % 2 ? "裏面" : "表面");
    EXPECT_EQ(plan[i].back, i % 2 == 1);
    EXPECT_EQ(plan[i].side, i % 2 ? P_URA : P_OMOTE);
  }
  // Any other printer or length: one pass per copy, no question, double
  // -sided printing the front.
  o.dpr = P_SNTR;
  plan = print_pass_plan(o, 18);
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[2].paper, nullptr);
  EXPECT_EQ(plan[2].side, P_OMOTE);
}

TEST(BraillePrinters, TsubasaTableAgreesWithTheKanaOfEachCell) {
  // A kana cell's code is the kana the translator reads the cell as.
  int kana_cells = 0;
  for (int c = CELL_MIN; c <= CELL_MAX; ++c) {
    uint8_t k = nab2txt_tbl[c];
    if ((k >= 0xB1 && k <= 0xDD) || k == 0xA6) {
      EXPECT_EQ(nab2tubasa_tbl[c], k) << "cell " << static_cast<char>(c);
      ++kana_cells;
    }
  }
  EXPECT_EQ(kana_cells, 46);
  EXPECT_EQ(nab2tubasa_tbl['A'], 0xB1);
  EXPECT_EQ(nab2tubasa_tbl[' '], 0x20);
  EXPECT_EQ(nab2tubasa_tbl['1'], 0x2C);
  EXPECT_EQ(nab2tubasa_tbl['7'], 0x5F);
  EXPECT_EQ(nab2tubasa_tbl['_'], 0x37);
  EXPECT_EQ(nab2tubasa_tbl['^'], 0x33);
  EXPECT_EQ(nab2tubasa_tbl[0x0D], 0x0A);
  EXPECT_EQ(nab2tubasa_tbl[0x0A], 0);
  EXPECT_EQ(nab2tubasa_tbl[0x60], 0);
}

TEST(BraillePrinters, TsubasaMarginAndAnUnknownByteLeftOut) {
  PassSetup s = setup(P_TBSA, 22);
  s.opt.margin = 3;
  std::vector<std::string> lines = {"A", std::string("B\x60", 2) + "C"};
  EXPECT_EQ(shown(print_run(s, lines)), shown("\x1b" "a   \xB1\n   \xB2\xB3\n\v"));
}

TEST(BraillePrinters, PhrasesPrintAllFortyEightUnderTheirKeys) {
  std::vector<std::string> phrases;
  for (int i = 0; i < PHRASE_COUNT; ++i) phrases.push_back(line_text(100 + i));
  PassSetup s = setup(P_RS, 22, P_TANB);
  std::string got = print_run(s, phrases);
  // Stored phrase 0 comes first, under the key ｰ (the long-vowel cell);
  // the last is phrase 47 under ﾟ (dot 6).
  std::string first = "3  " + phrases[0] + CRLF + "A  " + phrases[1] + CRLF;
  EXPECT_EQ(got.substr(0, first.size()), first);
  std::string last = "\"  " + phrases[46] + CRLF + ",  " + phrases[47] + CRLF;
  ASSERT_GE(got.size(), last.size());
  EXPECT_EQ(got.substr(got.size() - last.size()), last);  // 48 lines: three full pages, no form feed
  size_t lines = 0;
  for (size_t at = 0; (at = got.find(CRLF, at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 48u);

  // The Centronics printer: three pages of 16.
  std::string sntr = print_run(setup(P_SNTR, 22, P_TANB), phrases);
  EXPECT_EQ(std::count(sntr.begin(), sntr.end(), '\f'), 3);
  EXPECT_EQ(sntr.find('\f'), 16u * 8);  // 16 lines of key, two spaces, three cells, CR LF

  // The Tsubasa takes the key as it is.
  PassSetup t = setup(P_TBSA, 22, P_TANB);
  t.opt.margin = 1;
  std::string tb = print_run(t, phrases);
  std::string tb_first = "\x1b" "a \xB0  " + tsubasa(phrases[0]) + "\n";
  EXPECT_EQ(shown(tb.substr(0, tb_first.size())), shown(tb_first));
}

TEST(BraillePrinters, EditedDocumentLeavesOutItsEmptyEnd) {
  // The empty last line is never printed.
  EXPECT_EQ(print_run(setup(P_RS, 22, P_MEMO), memo_lines(30)), crlf_lines(1, 30) + "\f");
  // A last page holding only its page line is not printed either.
  EXPECT_EQ(print_run(setup(P_RS, 22, P_MEMO), memo_lines(45)), crlf_lines(1, 44));
  EXPECT_EQ(print_run(setup(P_RS, 22, P_MEMO), memo_lines(46)), crlf_lines(1, 46) + "\f");
  // A document file has no such line: all of it prints.
  EXPECT_EQ(print_run(setup(P_RS, 22, P_FILE), file_lines(45)), crlf_lines(1, 45) + "\f");
}

TEST(BraillePrinters, PageRangeSkipsTheFirstPages) {
  PassSetup s = setup(P_SNTR, 22);
  s.start_pge = 2;
  s.end_pge = 2;
  EXPECT_EQ(print_run(s, file_lines(66)), crlf_lines(23, 44) + "\f");
  s.end_pge = 999;
  EXPECT_EQ(print_run(s, file_lines(50)), crlf_lines(23, 44) + "\f" + crlf_lines(45, 50) + "\f");
}

TEST(BraillePrinters, StopEndsTheLineAndSendsTheEnd) {
  struct Case {
    int dpr;
    std::string end;
  } cases[] = {
      {P_ESA, esa("F00") + CRLF + "\f"},
      {P_RS, CRLF + "\f"},
      {P_SNTR, CRLF + "\f"},
      {P_TBSA, CRLF + "\v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpr);
    PassSetup s = setup(c.dpr, 22);
    s.opt.busuu = 2;
    CaptureSink clean;
    std::string all = print_run(s, file_lines(30), &clean);
    std::string line5 = c.dpr == P_TBSA ? tsubasa(line_text(5)) : line_text(5);
    size_t at = all.find(line5 + (c.dpr == P_TBSA ? "\n" : "\r\n"));
    ASSERT_NE(at, std::string::npos);
    CaptureSink sink;
    sink.stop_at = at + 1;  // inside line 5
    {
      PrintOut out(sink);
      RunSetup r{s, false, true};
      EXPECT_EQ(print_source(r, file_lines(30), {}, out), PassResult::Stopped);
    }
    // The rest of line 5 and every later line and copy stay unsent.
    EXPECT_EQ(shown(sink.bytes), shown(all.substr(0, at + 1) + c.end));
  }
}

TEST(BraillePrinters, DeviceFailureEndsTheRunWithoutItsEnd) {
  PassSetup s = setup(P_SNTR, 22);
  s.opt.busuu = 3;
  CaptureSink sink;
  sink.fail_at = 40;
  PrintOut out(sink);
  RunSetup r{s, false, true};
  EXPECT_EQ(print_source(r, file_lines(30), {}, out), PassResult::Failed);
  EXPECT_EQ(sink.bytes.size(), 40u);
  EXPECT_EQ(sink.error().fault, PrintFault::WriteFailed);
}

}  // namespace
}  // namespace tavo
