#include "platform/term_render.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

TEST(TermRender, OneCellChangeSendsThatCellOnly) {
  ScreenModel a;
  ScreenModel b = a;
  put(b, 10, 5, "X");
  EXPECT_EQ(render_update(&a, b), "\x1b[?25l\x1b[5;10H\x1b[0;37;40mX\x1b[1;1H\x1b[?25h");
  // An attribute alone is a change too.
  ScreenModel c = b;
  c.cell[4][9].attr = 0x1F;
  EXPECT_EQ(render_update(&b, c), "\x1b[?25l\x1b[5;10H\x1b[0;97;44mX\x1b[1;1H\x1b[?25h");
  EXPECT_EQ(render_update(&c, c), "");
  // The cursor alone: placed and shown.
  ScreenModel d = c;
  d.cur_x = 4, d.cur_y = 3;
  EXPECT_EQ(render_update(&c, d), "\x1b[3;4H\x1b[?25h");
  d.cursor_visible = false;
  EXPECT_EQ(render_update(&c, d), "\x1b[3;4H\x1b[?25l");
}

TEST(TermRender, WideCharactersAreRedrawnWhole) {
  ScreenModel a;
  put(a, 1, 1, "編集");  // 0x95D2 0x8F57
  // Only the first byte changes: the old wide glyph covered position 2,
  // whose byte now stands alone (half-width ﾒ) and must be drawn too.
  ScreenModel b = a;
  b.cell[0][0].ch = 'A';
  EXPECT_EQ(render_update(&a, b), "\x1b[?25l\x1b[1;1H\x1b[0;37;40m" + u8(u8"Aﾒ") + "\x1b[1;1H\x1b[?25h");
  // A changed trail byte redraws its character from the lead.
  ScreenModel c = a;
  c.cell[0][3].ch = 0x58;  // 集 (0x8F57) -> 醜 (0x8F58)
  EXPECT_EQ(render_update(&a, c), "\x1b[?25l\x1b[1;3H\x1b[0;37;40m" + u8(u8"醜") + "\x1b[1;1H\x1b[?25h");
}

TEST(TermRender, AmbiguousGlyphsGetThePositionAfterThemExplicitly) {
  ScreenModel a, b;
  put(b, 1, 2, "◇ab");
  std::string out = render_update(&a, b);
  EXPECT_EQ(out, "\x1b[?25l\x1b[2;1H\x1b[0;37;40m" + u8(u8"◇ ") + "\x1b[2;3Hab\x1b[1;1H\x1b[?25h");
}

TEST(TermRender, FullRepaintAfterInvalidate) {
  ScreenModel m;
  put(m, 1, 1, "top");
  put(m, 78, 25, "end", 0x17);
  m.cur_x = 5, m.cur_y = 6;
  m.cursor_blink = false;
  std::string out = render_update(nullptr, m);
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_NE(out.find("\x1b[1;1H\x1b[0;37;40mtop "), std::string::npos);
  EXPECT_NE(out.find("\x1b[0;37;44mend"), std::string::npos);
  EXPECT_NE(out.find("\x1b[25;1H"), std::string::npos);
  EXPECT_NE(out.find("\x1b[2 q"), std::string::npos);  // steady cursor
  EXPECT_EQ(out.substr(out.size() - 12), "\x1b[6;5H\x1b[?25h");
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
  EXPECT_NE(out.find("\x1b[6;1H\x1b[1L\x1b[r"), std::string::npos) << "one line inserted at row 6";
  EXPECT_LT(out.size(), 400u) << "the moved rows are not sent again, only their numbers";
  // The other way: the line removed again.
  std::string back = render_update(&b, a);
  EXPECT_NE(back.find("\x1b[1M"), std::string::npos);
  EXPECT_LT(back.size(), 400u);
}

}  // namespace
}  // namespace tavo
