// Ink printing: text in each printer's codes, the printed line in both forms
// and both views, sheets and headings.
#include "print/ink_printer.h"

#include <gtest/gtest.h>

#include <set>

#include "print/print_pass.h"
#include "print_fixture.h"

namespace tavo {
namespace {

using namespace printtest;

const std::string FM_ANK = "\x1b(H", FM_KNJ = "\x1b$@";
const std::string FM_UL_ON = "\x1b[4m\x1c*t", FM_UL_OFF = "\x1b[0m\x1c*p";

TEST(InkText, EachPrinterItsModesAndCodes) {
  struct Case {
    int dpr;
    std::string text, bytes;
  } cases[] = {
      {P_PCPR, "A", std::string("\x1bK\0A\x1bH", 6)},
      {P_PCPR, "あ", "\x1bK\x24\x22\x1bH"},
      {P_PCPR, "\xF0\x41", "\x1bK\x76\x22\x1bH"},  // the braille font's row
      {P_PCPR, "", "\x1bH"},
      {P_ESC, "A", "\x1c&\x1c\x0f\x23\x41\x1c\x12\x1c."},  // full-width Ａ at half width
      {P_ESC, "ｱ", "\x1c&\x1c\x0f\x25\x22\x1c\x12\x1c."},  // full-width ア
      {P_ESC, "\"", "\x1c&\x1c\x0f\x21\x49\x1c\x12\x1c."},
      {P_ESC, "\xF0\x7F", "\x1c&\x77\x60\x1c."},
      {P_ESC, "あA", "\x1c&\x24\x22\x1c\x0f\x23\x41\x1c\x12\x1c."},
      {P_FMR, "A", FM_ANK + "A"},
      {P_FMR, "Aあ B", FM_ANK + "A" + FM_KNJ + "\x24\x22" + FM_ANK + " B"},
      {P_FMR, "\xF0\x40", FM_KNJ + "\x29\x21" + FM_ANK},
      {P_FMR, "あ\x82", FM_KNJ + "\x24\x22" + FM_ANK},  // half a character is left out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.text));
    EXPECT_EQ(shown(print_pr_line(c.text, pr_cmd_of(c.dpr))), shown(c.bytes));
  }
}

TEST(InkText, ShiftJisToJis) {
  EXPECT_EQ(sjis_to_jis(0x81, 0x40), 0x2121u);
  EXPECT_EQ(sjis_to_jis(0x88, 0x9F), 0x3021u);
  EXPECT_EQ(sjis_to_jis(0x9F, 0xFC), 0x5E7Eu);
  EXPECT_EQ(sjis_to_jis(0xE0, 0x40), 0x5F21u);
  // The braille-font characters: cell c is code c + 1 of row 0x7F.
  EXPECT_EQ(sjis_to_jis(0xF0, 0x40), 0x7F21u);
  EXPECT_EQ(sjis_to_jis(0xF0, 0x7E), 0x7F5Fu);
  EXPECT_EQ(sjis_to_jis(0xF0, 0x7F), 0x7F60u);
}

TEST(InkText, EverySingleByteHasItsOwnFullWidthJisCode) {
  std::set<unsigned> seen;
  auto check = [&](int b) {
    unsigned z = han2zen(static_cast<uint8_t>(b));
    ASSERT_NE(z, 0u) << b;
    unsigned j = sjis_to_jis(static_cast<uint8_t>(z >> 8), static_cast<uint8_t>(z));
    // Symbols (row 1), Latin and digits (row 3), katakana (row 5).
    EXPECT_TRUE((j >> 8) == 0x21 || (j >> 8) == 0x23 || (j >> 8) == 0x25) << std::hex << b << " " << j;
    EXPECT_GE(j & 0xFF, 0x21u);
    EXPECT_LE(j & 0xFF, 0x7Eu);
    EXPECT_TRUE(seen.insert(j).second) << std::hex << b;
  };
  for (int b = 0x20; b <= 0x7E; ++b) check(b);
  for (int b = 0xA1; b <= 0xDF; ++b) check(b);
  EXPECT_EQ(han2zen('A'), 0x8260u);
  EXPECT_EQ(han2zen(0xB0), 0x815Bu);  // ｰ
  EXPECT_EQ(han2zen(0xDE), 0x814Au);  // ﾞ
  EXPECT_EQ(han2zen(0x7F), 0u);
  EXPECT_EQ(han2zen(0xA0), 0u);
}

InkLayout fmpr(int p12 = P_GMEN, int totumen = 1) {
  InkLayout l;
  l.dpr = P_FMR;
  l.p12 = p12;
  l.margin = 2;
  l.page_row = 22;
  l.page_col = 4;
  l.view.totumen = totumen;
  return l;
}

TEST(InkLine, BothFormsAndBothViews) {
  const std::string cells = "A B";  // glyphs 29 42, 29 21, 29 43
  const std::string kana = "あA";
  struct Case {
    const char* what;
    InkLayout l;
    int lin;
    std::string bytes;
  };
  InkLayout kana_view = fmpr();
  kana_view.view.disp_type = 2;
  InkLayout kana_mirror = kana_view;
  kana_mirror.view.totumen = 0;
  InkLayout no_blank = fmpr();
  no_blank.view.spc_masu = 0;
  InkLayout underscores = fmpr(P_GMEN, 0);
  underscores.view.underline_flg = 0;
  InkLayout phrases = fmpr();
  phrases.phrases = true;
  InkLayout phrases_mirror = fmpr(P_GMEN, 0);
  phrases_mirror.phrases = true;
  const std::string kana_line = FM_ANK + "     1: " + FM_KNJ + "\x24\x22" + FM_ANK + "A" + CRLF;
  Case cases[] = {
      {"braille as read", fmpr(), 23,
       FM_ANK + "     1: " + FM_KNJ + "\x29\x42\x29\x21\x29\x43" + FM_ANK + CRLF},
      {"a blank cell as a space", no_blank, 2,
       FM_ANK + "     2: " + FM_KNJ + "\x29\x42\x21\x21\x29\x43" + FM_ANK + CRLF},
      // Mirrored: right to left, each cell mirrored (dot 1 becomes dot 4,
      // 0x40), the unused column at the left, the number after the line.
      {"braille mirrored", fmpr(P_GMEN, 0), 3,
       FM_ANK + "  " + FM_KNJ + "\x21\x21\x29\x5F\x29\x21\x29\x41" + FM_ANK + " :3   " + CRLF},
      {"mirrored with underscores", underscores, 3,
       FM_ANK + "  " + FM_KNJ + "\x21\x32\x29\x5F\x29\x21\x29\x41" + FM_ANK + " :3   " + CRLF},
      {"kana", kana_view, 1, kana_line},
      {"kana is never mirrored", kana_mirror, 1, kana_line},
      {"two lines", fmpr(P_KNGO), 1,
       kana_line + FM_ANK + "        " + FM_KNJ + "\x29\x42\x29\x21\x29\x43" + FM_ANK + CRLF},
      {"two lines mirrored", fmpr(P_KNGO, 0), 1,
       kana_line + FM_ANK + "        " + FM_UL_ON + FM_KNJ + "\x21\x21\x29\x5F\x29\x21\x29\x41" + FM_ANK +
           FM_UL_OFF + CRLF},
      {"phrase 1 under ー", phrases, 1,
       FM_ANK + "    " + FM_KNJ + "\x21\x3C" + FM_ANK + ": " + FM_KNJ + "\x29\x42\x29\x21\x29\x43" + FM_ANK + CRLF},
      {"phrase 2 mirrored, under ア", phrases_mirror, 2,
       FM_ANK + "  " + FM_KNJ + "\x21\x21\x29\x5F\x29\x21\x29\x41" + FM_ANK + " :" + FM_KNJ + "\x25\x22" + FM_ANK +
           CRLF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shown(print_sline(cells, c.lin, kana, c.l)), shown(c.bytes));
  }
}

TEST(InkLine, WhichLinesAreKana) {
  InkLayout l = fmpr();
  EXPECT_FALSE(ink_wants_kana(l));
  l.view.disp_type = 7;
  EXPECT_TRUE(ink_wants_kana(l));
  l.view.disp_type = 0;
  l.p12 = P_KNGO;
  EXPECT_TRUE(ink_wants_kana(l));
}

TEST(InkSheets, PagesPerSheet) {
  EXPECT_EQ(print_page_max(P_KNGO, 12), 1);
  EXPECT_EQ(print_page_max(P_GMEN, 18), 3);
  EXPECT_EQ(print_page_max(P_GMEN, 19), 2);
  EXPECT_EQ(print_page_max(P_GMEN, 22), 2);
  EXPECT_EQ(print_page_max(P_GMEN, 30), 2);
  EXPECT_EQ(print_page_max(P_GMEN, 31), 1);
}

// The heading of page p in FMPR codes, with the name or as many spaces.
std::string fm_heading(const std::string& name, int p) {
  char num[8];
  std::snprintf(num, sizeof num, " %4d ", p);
  return FM_UL_ON + FM_ANK + name + num + FM_KNJ + "\x4A\x47" + FM_ANK + FM_UL_OFF + CRLF;
}

TEST(InkSheets, AWholeRunOnFmpr) {
  PassSetup s = setup(P_FMR, 22);
  s.page_col = 4;
  s.name_buf = "\"X\"";
  std::string line1 = FM_ANK + "   1: " + FM_KNJ + "\x29\x42" + FM_ANK + CRLF;
  EXPECT_EQ(shown(print_run(s, file_lines(1))), shown("\x1bQ1 |" + CRLF + fm_heading("\"X\"", 1) + line1 + "\f"));
}

TEST(InkSheets, TwoPagesShareASheetAndTheThirdStartsANewOne) {
  PassSetup s = setup(P_FMR, 22);
  s.name_buf = "\"DOC\"";
  std::string got = print_run(s, file_lines(66));
  std::string blank(s.name_buf.size(), ' ');
  size_t p1 = got.find(fm_heading(s.name_buf, 1));
  size_t p2 = got.find(fm_heading(blank, 2));
  size_t p3 = got.find(fm_heading(s.name_buf, 3));
  ASSERT_NE(p1, std::string::npos);
  ASSERT_NE(p2, std::string::npos);
  ASSERT_NE(p3, std::string::npos);
  EXPECT_EQ(got.substr(p1 - 2, 2), CRLF);
  EXPECT_EQ(got.substr(p2 - 2, 2), CRLF);  // a blank line between the pages of a sheet
  EXPECT_EQ(shown(got.substr(p3 - 3, 3)), shown("\f" + CRLF));
  EXPECT_EQ(std::count(got.begin(), got.end(), '\f'), 2);  // page 3 and the end

  // The two-line form: one braille page per sheet.
  s.opt.p12 = P_KNGO;
  std::string two = print_run(s, file_lines(66), nullptr, [](std::string_view, int) { return std::string("K"); });
  EXPECT_NE(two.find("\f" + CRLF + fm_heading(s.name_buf, 2)), std::string::npos);
  EXPECT_NE(two.find("\f" + CRLF + fm_heading(s.name_buf, 3)), std::string::npos);
  EXPECT_EQ(std::count(two.begin(), two.end(), '\f'), 3);
}

TEST(InkSheets, KanaIsAskedForOncePerPrintedLineInOrder) {
  PassSetup s = setup(P_ESC, 22);
  s.opt.p12 = P_KNGO;
  s.start_pge = 2;
  std::vector<int> asked;
  print_run(s, file_lines(30), nullptr, [&](std::string_view cells, int lin) {
    EXPECT_EQ(std::string(cells), line_text(lin));
    asked.push_back(lin);
    return std::string();
  });
  std::vector<int> want;
  for (int k = 23; k <= 30; ++k) want.push_back(k);
  EXPECT_EQ(asked, want);
  // Braille-font lines need no translation.
  s.opt.p12 = P_GMEN;
  asked.clear();
  print_run(s, file_lines(30), nullptr, [&](std::string_view, int lin) {
    asked.push_back(lin);
    return std::string();
  });
  EXPECT_TRUE(asked.empty());
}

TEST(InkSheets, TheFontGoesBeforeTheFirstSourceOnly) {
  PassSetup s = setup(P_PCPR, 22);
  s.opt.font_set = true;
  std::string font = setfont_prn(INK_PCPR, true);
  CaptureSink first, second;
  {
    PrintOut out(first);
    print_source(RunSetup{s, true, true}, file_lines(3), {}, out);
  }
  {
    PrintOut out(second);
    print_source(RunSetup{s, true, false}, file_lines(3), {}, out);
  }
  EXPECT_EQ(first.bytes.substr(0, font.size()), font);
  EXPECT_EQ(first.bytes.substr(font.size()), second.bytes);
  // Never to a braille printer.
  PassSetup b = setup(P_SNTR, 22);
  b.opt.font_set = true;
  EXPECT_EQ(print_run(b, file_lines(1)), line_text(1) + CRLF + "\f");
}

TEST(InkSheets, StopSendsCrLfThenTheFormFeed) {
  PassSetup s = setup(P_FMR, 22);
  std::string all = print_run(s, file_lines(5));
  CaptureSink sink;
  sink.stop_at = 40;
  PrintOut out(sink);
  EXPECT_EQ(print_source(RunSetup{s, false, true}, file_lines(5), {}, out), PassResult::Stopped);
  EXPECT_EQ(shown(sink.bytes), shown(all.substr(0, 40) + CRLF + "\f"));
}

}  // namespace
}  // namespace tavo
