#include "platform/term_render.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/parport.h"

namespace tavo {
namespace {

void put(ScreenModel& m, int x, int y, const char* cp932, uint8_t attr = 0x07) {
  for (size_t i = 0; cp932[i]; ++i) m.cell[y - 1][x - 1 + i] = ScreenCell{static_cast<uint8_t>(cp932[i]), attr};
}

std::string u8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

TEST(TermRender, SgrFromScreenAttributes) {
  struct Case {
    uint8_t attr;
    const char* sgr;
  } cases[] = {
      {0x07, "\x1b[0;37;40m"},  // white on black
      {0x17, "\x1b[0;37;44m"},  // on blue
      {0x40, "\x1b[0;30;41m"},  // black on red
      {0x0E, "\x1b[0;93;40m"},  // bright yellow
      {0x3A, "\x1b[0;92;46m"},  // bright green on cyan
      {0x65, "\x1b[0;35;43m"},  // magenta on yellow
      {0x88, "\x1b[0;90;100m"},
  };
  for (const Case& c : cases) EXPECT_EQ(sgr_for_attr(c.attr), c.sgr) << int(c.attr);
}

TEST(TermRender, ProgramAttributesWithTheBlueBackground) {
  console_reset();
  back_color_set(1);
  EXPECT_EQ(sgr_for_attr(static_cast<uint8_t>(screen_attr(ATR_NEUTRAL))), "\x1b[0;37;44m");
  EXPECT_EQ(sgr_for_attr(static_cast<uint8_t>(screen_attr(0x41))), "\x1b[0;31;44m");  // red text
  back_color_set(0);
  EXPECT_EQ(sgr_for_attr(static_cast<uint8_t>(screen_attr(0x85))), "\x1b[0;30;42m");  // green reversed
}

// A terminal state carried from one update to the next, as the terminal
// machine keeps it; starts from a blank screen drawn whole.
struct Wire {
  std::vector<TermState> state = std::vector<TermState>(1);
  ScreenModel model;
  Wire() { render_update(state[0], model); }
  std::string to(const ScreenModel& m) {
    model = m;
    return render_update(state[0], m);
  }
};

TEST(TermRender, OneCellChangeSendsThatCellOnly) {
  ScreenModel a;
  ScreenModel b = a;
  put(b, 10, 5, "X");
  // Colours not known yet: set whole once.
  EXPECT_EQ(render_update(&a, b), "\x1b[5;10H\x1b[0;37;40mX\x1b[H");
  Wire w;
  EXPECT_EQ(w.to(b), "\x1b[5;10HX\x1b[H");  // the colours are in force already
  ScreenModel c = b;
  c.cell[4][9].attr = 0x0F;  // only the foreground changes
  EXPECT_EQ(w.to(c), "\x1b[5;10H\x1b[97mX\x1b[H");
  EXPECT_EQ(w.to(c), "");
  c.cell[4][9].attr = 0x1F;  // and now only the background
  EXPECT_EQ(w.to(c), "\x1b[5;10H\x1b[44mX\x1b[H");
  // A blank shows only its background: a new foreground on it sends nothing.
  c.cell[10][10].attr = 0x04;
  EXPECT_EQ(w.to(c), "");
}

TEST(TermRender, CursorMovesTakeTheShortestForm) {
  struct Case {
    int from_x, from_y, to_x, to_y;
    const char* bytes;
  } cases[] = {
      {11, 4, 1, 4, "\r"},        {11, 4, 11, 5, "\n"},       {11, 4, 1, 6, "\n\n\r"},
      {11, 4, 14, 4, "   "},  // the blanks there written again: shorter than CSI 3 C  {11, 4, 9, 4, "\b\b"},       {11, 9, 11, 4, "\x1b[5A"},
      {11, 4, 11, 20, "\x1b[16B"}, {11, 4, 40, 20, "\x1b[20;40H"}, {11, 4, 1, 1, "\x1b[H"},
      {11, 4, 1, 20, "\x1b[20H"}, {1, 1, 5, 1, "\x1b[5G"},     {30, 4, 41, 4, "\x1b[41G"},
  };
  for (const Case& c : cases) {
    Wire w;
    ScreenModel m;
    m.cur_x = c.from_x, m.cur_y = c.from_y;
    w.to(m);
    m.cur_x = c.to_x, m.cur_y = c.to_y;
    EXPECT_EQ(w.to(m), c.bytes) << c.from_x << "," << c.from_y << " -> " << c.to_x << "," << c.to_y;
  }
}

TEST(TermRender, CursorShownAndShapedOnlyWhenThatChanges) {
  Wire w;
  ScreenModel m;
  m.cur_x = 4, m.cur_y = 3;
  EXPECT_EQ(w.to(m), "\x1b[3;4H");
  m.cursor_visible = false;
  EXPECT_EQ(w.to(m), "\x1b[?25l");
  m.cursor_visible = true;
  m.cursor_blink = false;
  EXPECT_EQ(w.to(m), "\x1b[2 q\x1b[?25h");
  // A large update is drawn with the cursor hidden, and it is shown again.
  for (int y = 1; y <= 20; ++y) put(m, 1, y, "a row of text that is long enough to count");
  std::string out = w.to(m);
  EXPECT_EQ(out.rfind("\x1b[?25l", 0), 0u);
  EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25h");
}

TEST(TermRender, ShiftedRowContentIsMovedByTheTerminal) {
  Wire w;
  ScreenModel a;
  put(a, 1, 3, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  w.to(a);
  ScreenModel b;
  put(b, 1, 3, "*ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(w.to(b), "\n\n\x1b[@*\x1b[H");  // insert one character
  EXPECT_EQ(w.to(a), "\n\n\x1b[P\x1b[H");   // and delete it
  // Text before a part that stays (an end mark): the terminal moves only
  // the text, the characters after it stay in place.
  ScreenModel c, d;
  put(c, 1, 2, "   2: ABCDEFGHIJKLMNOPQRSTUVWXYZ                        |");
  put(d, 1, 2, "   2: **ABCDEFGHIJKLMNOPQRSTUVWXYZ                      |");
  w.to(c);
  std::string out = w.to(d);
  EXPECT_NE(out.find("\x1b[2@"), std::string::npos) << out;
  EXPECT_LT(out.size(), 30u) << out;
}

TEST(TermRender, BlankRunsAreErased) {
  Wire w;
  ScreenModel a;
  put(a, 1, 5, std::string(60, 'x').c_str());
  w.to(a);
  ScreenModel b;
  put(b, 1, 5, "xx");
  EXPECT_EQ(w.to(b), "\x1b[5;3H\x1b[K\x1b[H");  // the rest of the row
  w.to(a);
  ScreenModel c = a;
  for (int x = 2; x <= 41; ++x) c.cell[4][x - 1].ch = ' ';
  EXPECT_EQ(w.to(c), "\x1b[5;2H\x1b[40X\x1b[H");  // 40 in the middle of it
}

TEST(TermRender, BlankBrailleCellsAtALineEndAreSentAsBlanks) {
  // A line of three cells, the middle one blank, padded to 32 cells with
  // blank cells, and the end mark.
  std::string row = "   2: \xF0\x61\xF0\x40\xF0\x62";  // A, blank, B
  for (int i = 0; i < 29; ++i) row += "\xF0\x40";
  row += "◇";
  ScreenModel m;
  put(m, 1, 3, row.c_str());
  TermColumn img[SCREEN_W];
  term_row_image(m.cell[2], img);
  EXPECT_EQ(img[8].cp, 0x2800u) << "a blank between cells stays a cell";
  for (int x = 12; x < 70; ++x) EXPECT_EQ(img[x].cp, static_cast<uint32_t>(' ')) << x;
  EXPECT_EQ(img[70].cp, 0x25C7u);
  std::string out = render_update(nullptr, m);
  const std::string cells = "\xE2\xA0\x81 \xE2\xA0\x80 \xE2\xA0\x83", blank_cell = "\xE2\xA0\x80";  // ⠁ ⠀ ⠃
  EXPECT_NE(out.find(cells), std::string::npos);
  EXPECT_EQ(out.find(blank_cell, out.find(blank_cell) + 1), std::string::npos) << "only the inner blank cell is sent";
  EXPECT_LT(out.size(), 60u);
}

TEST(TermRender, WideCharactersAreRedrawnWhole) {
  ScreenModel a;
  put(a, 1, 1, "編集");  // 0x95D2 0x8F57
  // Only the first byte changes: the old wide glyph covered position 2,
  // whose byte now stands alone (half-width ﾒ) and must be drawn too.
  ScreenModel b = a;
  b.cell[0][0].ch = 'A';
  EXPECT_EQ(render_update(&a, b), "\x1b[0;37;40m" + u8(u8"Aﾒ") + "\r");
  // A changed trail byte redraws its character from the lead.
  ScreenModel c = a;
  c.cell[0][3].ch = 0x58;  // 集 (0x8F57) -> 醜 (0x8F58)
  EXPECT_EQ(render_update(&a, c), "\x1b[3G\x1b[0;37;40m" + u8(u8"醜") + "\r");
}

TEST(TermRender, AmbiguousGlyphsGetThePositionAfterThemExplicitly) {
  ScreenModel a, b;
  put(b, 1, 2, "◇ab");
  EXPECT_EQ(render_update(&a, b), "\n\x1b[0;37;40m" + u8(u8"◇") + "\x1b[3Gab\x1b[H");
  // Drawn one column wide, it would leave the column after it as it was:
  // that is blanked first when it is not blank.
  put(a, 1, 2, "XY");
  EXPECT_EQ(render_update(&a, b), "\n\x1b[0;37;40m  \b\b" + u8(u8"◇") + "\x1b[3Gab\x1b[H");
}

TEST(TermRender, FullRepaintAfterInvalidate) {
  ScreenModel m;
  put(m, 1, 1, "top");
  put(m, 78, 25, "end", 0x17);
  m.cur_x = 5, m.cur_y = 6;
  m.cursor_blink = false;
  std::string out = render_update(nullptr, m);
  // Cleared once, in the colours of most of the screen, which is then not drawn again.
  EXPECT_EQ(out.rfind("\x1b[0;37;40m\x1b[2J\x1b[Htop", 0), 0u) << out;
  EXPECT_EQ(out.find("\x1b[2J", 11), std::string::npos);
  EXPECT_NE(out.find("\x1b[44mend"), std::string::npos);
  EXPECT_EQ(out.find("    "), std::string::npos) << "no blanks are written";
  const std::string end = "\x1b[6;5H\x1b[2 q\x1b[?25h";
  EXPECT_EQ(out.substr(out.size() - end.size()), end);
}

TEST(TermRender, TooSmallMessageFitsTheWindow) {
  std::string out = render_too_small(30, 10);
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  std::string text = out.substr(out.find("\x1b[2J") + 4);
  EXPECT_NE(text.find("80x25"), std::string::npos);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_LE(text.size(), 30u * 3);
}

TEST(Parport, ByteIsStrobedWithoutAutoFeed) {
  ParportStep s[kParportSteps];
  parport_byte_steps(0x5A, s);
  EXPECT_TRUE(s[0].data);
  EXPECT_EQ(s[0].value, 0x5A);
  EXPECT_FALSE(s[1].data);
  EXPECT_EQ(s[1].value & CTL_STROBE, CTL_STROBE);
  EXPECT_FALSE(s[2].data);
  EXPECT_EQ(s[2].value, kParportIdle);  // released, the printer left selected
  for (const ParportStep& x : s) {
    if (!x.data) {
      EXPECT_EQ(x.value & CTL_AUTOFEED, 0) << "auto feed would double every line feed";
    }
  }
  EXPECT_TRUE(parport_busy(0x7F));
  EXPECT_FALSE(parport_busy(0x80));
}

TEST(TermRender, RowsThatMovedAreMovedNotRedrawn) {
  ScreenModel a;
  for (int y = 1; y <= 20; ++y)
    put(a, 1, y, ("  " + std::to_string(y) + ": " + std::string(70, static_cast<char>('A' + y))).c_str());
  // A line is inserted at row 6: rows 6-19 move down one (their numbers
  // change, as line numbers do) and row 20 is lost.
  ScreenModel b = a;
  for (int y = 20; y >= 7; --y) {
    for (int x = 0; x < SCREEN_W; ++x) b.cell[y - 1][x] = a.cell[y - 2][x];
    put(b, 1, y, ("  " + std::to_string(y) + ":").c_str());
  }
  put(b, 1, 6, "  6: new line");
  for (int x = 14; x <= SCREEN_W; ++x) b.cell[5][x - 1] = ScreenCell{};
  std::string out = render_update(&a, b);
  EXPECT_NE(out.find("\x1b[6;20r"), std::string::npos) << "the scrolling region covers the moved rows";
  EXPECT_NE(out.find("\x1b[6H\x1b[L\x1b[r"), std::string::npos) << "one line inserted at row 6";
  EXPECT_LT(out.size(), 200u) << "the moved rows are not sent again, only their numbers";
  // The other way: the line removed again.
  std::string back = render_update(&b, a);
  EXPECT_NE(back.find("\x1b[M"), std::string::npos);
  EXPECT_LT(back.size(), 200u);
}

TEST(TermRender, RowsThatDidNotMoveAreNotScrolled) {
  // The next page of a short document: a few rows of other text, the rest
  // blank as before. Nothing moved, so nothing is scrolled.
  ScreenModel a, b;
  const char* first[] = {"   1: AAAA BBBB", "   2: CCCC", "   3: DDDD EEEE FFFF", "   4: GGGG", "   5: HHHH"};
  const char* next[] = {"   1: IIII", "   2: JJJJ KKKK", "   3: AAAA BBBB"};
  for (int i = 0; i < 5; ++i) put(a, 1, 2 + i, first[i]);
  for (int i = 0; i < 3; ++i) put(b, 1, 2 + i, next[i]);
  for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    std::string out = render_update(from, *to);
    EXPECT_EQ(out.find("\x1b[r"), std::string::npos) << out;
    EXPECT_EQ(out.find('L'), std::string::npos) << out;
    EXPECT_EQ(out.find('M'), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace tavo
