#include "screen/render.h"

#include <gtest/gtest.h>

#include "braille/cell_code.h"
#include "base/settings.h"
#include "platform/cp932.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/status.h"
#include "store/phrases.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Render : public World {
 protected:
  // Screen row y as CP932 bytes.
  static std::string row(int y) { return vram_row(y); }
  static std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST_F(Render, LineNumberIsThePositionInThePage) {
  std::vector<std::string> text(30, "A");
  doc(text, 32, 22);
  go(22, 1);
  tavo::doc.dy = 1;
  one_page_conv();
  EXPECT_EQ(row(2).substr(0, 6), "  22: ");
  EXPECT_EQ(row(3).substr(0, 6), "   1: ") << "line 23 is the page line of page 2";
  EXPECT_EQ(con.vram.cell[2][7].attr, screen_attr(con.color_type[c_pge]));
  EXPECT_EQ(con.vram.cell[3][7].attr, screen_attr(con.color_type[c_ed]));
  EXPECT_EQ(row(2).substr(6 + 64, 2), "\x81\x9E");
  EXPECT_EQ(row(3).substr(6 + 64, 2), "\x81\x9F");
}

TEST_F(Render, WidthRules) {
  doc({"", "AB"}, 40);
  disp_line(tavo::doc.root->nxt_p->m_buf, 2);
  EXPECT_EQ(conv.no_end_line, 1);
  EXPECT_EQ(cfg.line_no_flg, 0) << "37 to 40 cells leave no room for line numbers";
  EXPECT_EQ(rtrim(row(3)).size(), 80u) << "40 cells of two columns and no end mark";
  doc({"", "AB"}, 41);
  cfg.disp_type = tenji;
  disp_line(tavo::doc.root->nxt_p->m_buf, 2);
  EXPECT_EQ(cfg.disp_type, kata);
  EXPECT_EQ(row(3).substr(0, 2), "\xB1\xB2") << "ｱｲ";
}

TEST_F(Render, MirroredPatterns) {
  doc({"", "A"});
  cfg.totumen = 0;
  disp_line(tavo::doc.root->nxt_p->m_buf, 2);
  std::string r = row(3);
  EXPECT_EQ(r.substr(0, 8), std::string(8, ' '));
  EXPECT_EQ(r.substr(8, 2), "\x81\x9E") << "the end mark comes first";
  EXPECT_EQ(r.substr(72, 2), std::string("\xF0") + static_cast<char>(0x60)) << "dot 1 shown as dot 4";
  EXPECT_EQ(r.substr(74), " :2   ");
}

TEST_F(Render, StatusLine) {
  std::vector<std::string> text(30, "A");
  doc(text, 32, 22);
  go(23, 5);
  set_document_path(std::string(40, 'p'));
  pool.max_line = tavo::doc.m_line + undo.u_line + 300;
  set_scrn_top();
  std::string s = row(1);
  EXPECT_EQ(s.substr(1, 4), "  2P");
  EXPECT_EQ(s.substr(6, 7), "   1:5 ");
  EXPECT_EQ(s.substr(14, 2), "Tf");
  EXPECT_EQ(s.substr(17, 4), "挿入");
  EXPECT_EQ(s.substr(22, 29), "Sp2 BkOn  WlOn  ( 13P/  0)   ");
  EXPECT_EQ(s.substr(51, 29), " 1  ~" + std::string(24, 'p')) << "a long path shows its end";
  tavo::doc.path_name = "/home/me/tenji/books/2026/spring/表紙.TVO";
  set_scrn_top();
  EXPECT_EQ(row(1).substr(55, 25), "~oks/2026/spring/表紙.TVO");
  cfg.p_gyou_flg = 0;
  tavo::doc.update = 1;
  set_scrn_top();
  s = row(1);
  EXPECT_EQ(s.substr(6, 7), "  23:5 ");
  EXPECT_EQ(s.substr(38, 11), "( 300/  0) ");
  EXPECT_EQ(s.substr(53, 1), "*");
}

TEST_F(Render, TabRuler) {
  doc({"", "A"});
  cfg.tab_tbl[0] = 1;
  char ruler[84];
  tab_buf_set(ruler);
  EXPECT_EQ(std::string(ruler + 6, 4), "\x81\xA5\x81\x45") << "▼ then ・, two columns a cell";
  EXPECT_EQ(std::string(ruler + 6 + 18, 2), "\x82\x50") << "cell 10: the tens digit";
  cfg.disp_type = nabcc;
  tab_buf_set(ruler);
  EXPECT_EQ(std::string(ruler + 6, 10), "v\xA5\xA5\xA5+\xA5\xA5\xA5\xA5" "1");
}

TEST_F(Render, ARedrawGivesWayToWaitingKeysAndIsFinishedLater) {
  std::vector<std::string> text(40, "A");
  doc(text);
  clrscr();
  press('x');  // a key is waiting
  one_page_conv();
  EXPECT_EQ(scr.short_cut, 1);
  EXPECT_NE(row(2).substr(0, 6), "      ") << "the first row was drawn";
  EXPECT_EQ(row(10).substr(0, 6), "      ") << "the lower rows were left";
  KeyEvent ev;
  m.poll_key(ev);
  scr.short_cut = 0;
  one_page_conv();
  EXPECT_EQ(row(10).substr(0, 6), "   9: ");
}

TEST_F(Render, ReversedColoursKeepTheirBackgroundOnBlue) {
  back_color_set(1);
  EXPECT_EQ(screen_attr(con.color_type[c_sts_lin]), 0x30) << "the status line stays black on cyan";
  EXPECT_EQ(screen_attr(con.color_type[c_ed]), 0x12) << "text lines: green on blue";
  back_color_set(0);
  EXPECT_EQ(screen_attr(con.color_type[c_ed]), 0x02);
}

TEST_F(Render, LinesWiderThanFortyCellsHaveNoGuideAfterAFullRedraw) {
  doc({"", "ABC"}, 50);
  go(2, 1);
  scr.kana_guide = 1;
  one_page_conv();
  EXPECT_EQ(scr.kana_guide, 0) << "the width rules switch the guide off";
  disp_guide();
  EXPECT_EQ(rtrim(row(cfg.y_row + 2)), "");
  doc({"", "ABC"}, 32);
  scr.kana_guide = 1;
  one_page_conv();
  EXPECT_EQ(scr.kana_guide, 1) << "a narrower page keeps it";
}

TEST_F(Render, TheGuideEndsWithTheMarkOfTheCurrentLine) {
  std::vector<std::string> text(30, "A");
  doc(text, 32, 22);
  go(3, 1);  // the screen shows lines 3 to 23, the last of them a page line
  one_page_conv();
  disp_guide();
  std::string before = row(cfg.y_row + 2);
  drow_part_scrn(tavo::doc.dy);  // the lower rows again, ending on that page line
  disp_guide();
  EXPECT_EQ(row(cfg.y_row + 2), before);
  EXPECT_EQ(row(cfg.y_row + 2).substr(6 + 64, 2), "\x81\x9E") << "a text line's mark, not the page line's";
}

TEST_F(Render, ClearingTheCommentLineLeavesNothingOfAFullWidthGuide) {
  for (int cols : {36, 40}) {
    SCOPED_TRACE(cols);
    doc({"", "ABC"}, cols);
    go(2, 1);
    scr.kana_guide = 1;
    cfg.line_no_flg = 1;
    one_page_conv();
    disp_guide();
    ASSERT_NE(row(cfg.y_row + 2)[79], ' ') << "the guide reaches column 80";
    clear_sts_line();
    EXPECT_EQ(row(cfg.y_row + 2), std::string(80, ' '));
    disp_guide();
    comment("x");
    EXPECT_EQ(row(cfg.y_row + 2), "x" + std::string(79, ' ')) << "a message replaces the guide whole";
  }
}

}  // namespace
}  // namespace tavo::test
