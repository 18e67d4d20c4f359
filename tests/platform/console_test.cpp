#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_machine.h"
#include "support/editor_harness.h"

namespace tavo::test {
namespace {

class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    set_machine(&m);
    console_reset();
  }
  void TearDown() override { set_machine(nullptr); }
  static std::string row(int y) { return vram_row(y); }
  static int attr(int x, int y) { return con.vram.cell[y - 1][x - 1].attr; }
  HeadlessMachine m;
};

TEST_F(Console, ColourCodesBecomeAttributes) {
  struct Case {
    int code;
    int program, screen;  // the role's attribute byte and what the screen gets
  };
  const Case cases[] = {
      {0, 0x01, 0x00},  {1, 0x41, 0x04},  {2, 0x81, 0x02},  {3, 0xC1, 0x06},  {4, 0x21, 0x01},
      {5, 0x61, 0x05},  {6, 0xA1, 0x03},  {7, 0xE1, 0x07},  {8, 0xE1, 0x07},  {9, 0xE1, 0x07},
      {16, 0xA5, 0x30}, {22, 0x83, 0x02}, {34, 0x27, 0x10}, {19, 0xE5, 0x70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    color_setting(c_role8, c.code);
    EXPECT_EQ(con.color_type[c_role8], c.program);
    EXPECT_EQ(con.color_code[c_role8], c.code);
    EXPECT_EQ(screen_attr(con.color_type[c_role8]), c.screen) << "reverse: the colour is the background";
  }
  back_color_set(1);
  EXPECT_EQ(screen_attr(0x41), 0x14) << "plain text goes on the blue background";
  back_color_set(0);
  EXPECT_EQ(screen_attr(0x41), 0x04);
}

TEST_F(Console, PiecesWithoutAPositionContinueAtTheCursor) {
  vram_out(1, 5, 0x41, std::string(80, 'z').c_str(), 0);
  vram_out(3, 5, 0x41, "ab", 0);
  vram_out(0, 0, 0x81, "cd", 0);
  vram_out(0, 0, 0x21, "ef", 1);
  EXPECT_EQ(row(5), "zzabcdef" + std::string(72, ' ')) << "the last piece clears the rest of its row";
  EXPECT_EQ(attr(3, 5), 0x04);
  EXPECT_EQ(attr(5, 5), 0x02);
  EXPECT_EQ(attr(7, 5), 0x01);
  EXPECT_EQ(attr(80, 5), 0x01) << "the cleared part has the piece's colour";
  EXPECT_EQ(wherex(), 9) << "the cursor ends after the text";
  EXPECT_EQ(con.atrv, ATR_NEUTRAL) << "the current attribute is left as it was";

  vram_out(75, 6, 0x41, "0123456789", 1);
  EXPECT_EQ(row(6).substr(74), "012345") << "cut at column 80";
  EXPECT_EQ(row(7), std::string(80, ' ')) << "nothing runs into the next row";
}

TEST_F(Console, ControlCharactersInCputsAndPutch) {
  gotoxy(10, 3);
  cputs("ab\bc\rd\ne");
  EXPECT_EQ(row(3).substr(0, 12), "d        ac ");
  EXPECT_EQ(row(4).substr(0, 3), " e ") << "a new line goes down, not back to column 1";
  cputs("\a");
  putch(7);
  EXPECT_EQ(m.bells, (std::vector<int>{1, 1}));
  EXPECT_EQ(wherex(), 3) << "the bell does not move the cursor";
  gotoxy(80, 25);
  putch('x');
  putch('y');
  EXPECT_EQ(row(25).substr(0, 1), "y") << "past the last position the screen scrolls";
  EXPECT_EQ(row(24).substr(79), "x");
}

TEST_F(Console, MovingRowsScrollsTheWindowAndBlanksWhatIsUncovered) {
  for (int y = 2; y <= 7; ++y) vram_out(1, y, 0x41, std::string(1, static_cast<char>('0' + y)).c_str(), 0);
  movetext(1, 3, SCREEN_W, 5, 1, 4);  // rows 3-5 down by one: the window is 3-6
  EXPECT_EQ(row(2)[0], '2');
  EXPECT_EQ(row(3)[0], ' ');
  EXPECT_EQ(attr(1, 3), 0) << "uncovered rows are blanks with attribute 0";
  EXPECT_EQ(row(4)[0], '3');
  EXPECT_EQ(row(6)[0], '5');
  EXPECT_EQ(row(7)[0], '7') << "below the window nothing moves";
  movetext(1, 4, SCREEN_W, 6, 1, 2);  // rows 4-6 up by two: the window is 2-6
  EXPECT_EQ(row(2)[0], '3');
  EXPECT_EQ(row(4)[0], '5');
  EXPECT_EQ(row(5)[0], ' ');
  EXPECT_EQ(row(6)[0], ' ');
  EXPECT_EQ(row(7)[0], '7');
}

}  // namespace
}  // namespace tavo::test
