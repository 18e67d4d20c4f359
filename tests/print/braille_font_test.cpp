// The braille font drawn as figures: blobs for dots, a dotted frame for the
// empty cell, guide marks in the guide form.
#include "print/braille_font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "braille/cell_code.h"

namespace tavo {
namespace {

int glyph_of(char cell) { return cell - 0x20; }

std::string crt_figure(const CrtGlyph& g) {
  std::string s;
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) s += crt_pixel(g, r, c) ? '#' : '.';
    s += '\n';
  }
  return s;
}

std::string prt_figure(const PrnGlyph& g, int type) {
  std::string s;
  for (int r = 0; r < 24; ++r) {
    for (int c = 0; c < 24; ++c) s += prt_pixel(g, type, r, c) ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(ScreenFont, Figures) {
  EXPECT_EQ(crt_figure(crt_pattern(glyph_of('='), false)),
            "................\n"
            "................\n"
            "................\n"
            ".....##...##....\n"
            "....####.####...\n"
            ".....##...##....\n"
            "................\n"
            ".....##...##....\n"
            "....####.####...\n"
            ".....##...##....\n"
            "................\n"
            ".....##...##....\n"
            "....####.####...\n"
            ".....##...##....\n"
            "................\n"
            "................\n");
  EXPECT_EQ(crt_figure(crt_pattern(glyph_of('A'), true)),
            "................\n"
            "................\n"
            "................\n"
            ".....##.........\n"
            "....####...#....\n"
            ".....##.........\n"
            "................\n"
            "................\n"
            ".....#.....#....\n"
            "................\n"
            "................\n"
            "................\n"
            ".....#.....#....\n"
            "................\n"
            "................\n"
            "................\n");
  const std::string frame =
      "................\n"
      "................\n"
      ".#...#...#...#..\n"
      "................\n"
      "................\n"
      "................\n"
      ".#...........#..\n"
      "................\n"
      "................\n"
      "................\n"
      ".#...........#..\n"
      "................\n"
      "................\n"
      "................\n"
      ".#...#...#...#..\n"
      "................\n";
  EXPECT_EQ(crt_figure(crt_pattern(0, false)), frame);
  EXPECT_EQ(crt_figure(crt_pattern(0, true)), frame);
  // Two bytes a row, leftmost pixel in the high bit.
  CrtGlyph eq = crt_pattern(glyph_of('='), false);
  EXPECT_EQ(eq[8], 0x0F);
  EXPECT_EQ(eq[9], 0x78);
}

TEST(PrinterFont, FiguresOfPcprAndFmpr) {
  EXPECT_EQ(prt_figure(prt_fontset(glyph_of('A'), INK_PCPR, true), INK_PCPR),
            "........................\n"
            ".......##...............\n"
            ".....######.............\n"
            ".....######...####......\n"
            ".....######...####......\n"
            ".....######.............\n"
            ".......##...............\n"
            "........................\n"
            "........................\n"
            "........................\n"
            "........................\n"
            "......####....####......\n"
            "......####....####......\n"
            "........................\n"
            "........................\n"
            "........................\n"
            "........................\n"
            "........................\n"
            "........................\n"
            "......####....####......\n"
            "......####....####......\n"
            "........................\n"
            "........................\n"
            "........................\n");
  EXPECT_EQ(prt_figure(prt_fontset(glyph_of('='), INK_FMPR, false), INK_FMPR),
            "........................\n"
            "........................\n"
            "........................\n"
            ".......###....###.......\n"
            "......#####..#####......\n"
            "......#####..#####......\n"
            "......#####..#####......\n"
            ".......###....###.......\n"
            "........................\n"
            "........................\n"
            ".......###....###.......\n"
            "......#####..#####......\n"
            "......#####..#####......\n"
            "......#####..#####......\n"
            ".......###....###.......\n"
            "........................\n"
            "........................\n"
            ".......###....###.......\n"
            "......#####..#####......\n"
            "......#####..#####......\n"
            "......#####..#####......\n"
            ".......###....###.......\n"
            "........................\n"
            "........................\n");
  const std::string frame =
      "........................\n"
      ".#..#..#..#..#..#..#..#.\n"
      "........................\n"
      "........................\n"
      ".#....................#.\n"
      "........................\n"
      "........................\n"
      ".#....................#.\n"
      "........................\n"
      "........................\n"
      ".#....................#.\n"
      "........................\n"
      "........................\n"
      ".#....................#.\n"
      "........................\n"
      "........................\n"
      ".#....................#.\n"
      "........................\n"
      "........................\n"
      ".#....................#.\n"
      "........................\n"
      "........................\n"
      ".#..#..#..#..#..#..#..#.\n"
      "........................\n";
  for (int type : {INK_PCPR, INK_ESCP, INK_FMPR})
    for (bool guides : {false, true}) EXPECT_EQ(prt_figure(prt_fontset(0, type, guides), type), frame);
}

TEST(PrinterFont, ByteOrderOfEachPrinter) {
  // PC-PR and ESC/P: columns of three bytes, top first; dot 1 is the
  // column profile 3C 3C 7E 7E 3C 3C in the top bytes of columns 5 to 10.
  PrnGlyph a = prt_fontset(glyph_of('A'), INK_PCPR, false);
  const uint8_t profile[6] = {0x3C, 0x3C, 0x7E, 0x7E, 0x3C, 0x3C};
  for (int col = 0; col < 24; ++col) {
    uint8_t want = col >= 5 && col <= 10 ? profile[col - 5] : 0;
    EXPECT_EQ(a[static_cast<size_t>(col * 3)], want) << col;
    EXPECT_EQ(a[static_cast<size_t>(col * 3 + 1)], 0) << col;
    EXPECT_EQ(a[static_cast<size_t>(col * 3 + 2)], 0) << col;
  }
  for (int n = 0; n < 64; ++n)
    for (bool guides : {false, true})
      EXPECT_EQ(prt_fontset(n, INK_ESCP, guides), prt_fontset(n, INK_PCPR, guides)) << n;
  // FMPR: rows of three bytes, left first; row 5 of dot 1 is columns 6-10.
  PrnGlyph f = prt_fontset(glyph_of('A'), INK_FMPR, false);
  EXPECT_EQ(f[5 * 3], 0x03);
  EXPECT_EQ(f[5 * 3 + 1], 0xE0);
  EXPECT_EQ(f[5 * 3 + 2], 0x00);
}

TEST(PrinterFont, EveryCellShowsExactlyItsDots) {
  // The centre of each dot position is inked exactly when the dot is
  // raised, and no two cells share a glyph.
  struct Centre {
    int type, rows[3], cols[2];
  } centres[] = {
      {INK_PCPR, {3, 11, 19}, {7, 15}},
      {INK_FMPR, {5, 12, 19}, {8, 15}},
  };
  for (const Centre& k : centres) {
    std::set<PrnGlyph> distinct;
    for (int n = 1; n < 64; ++n) {
      PrnGlyph g = prt_fontset(n, k.type, false);
      distinct.insert(g);
      uint8_t dots = cell_dots(static_cast<uint8_t>(0x20 + n));
      for (int d = 0; d < 6; ++d)
        EXPECT_EQ(prt_pixel(g, k.type, k.rows[d % 3], k.cols[d / 3]), ((dots >> d) & 1) == 1)
            << "type " << k.type << " cell " << n << " dot " << d + 1;
    }
    EXPECT_EQ(distinct.size(), 63u);
  }
  for (int n = 1; n < 64; ++n) {
    CrtGlyph g = crt_pattern(n, false);
    uint8_t dots = cell_dots(static_cast<uint8_t>(0x20 + n));
    for (int d = 0; d < 6; ++d)
      EXPECT_EQ(crt_pixel(g, 4 + 4 * (d % 3), d / 3 ? 10 : 5), ((dots >> d) & 1) == 1) << n << " " << d;
  }
}

TEST(PrinterFont, DownloadFraming) {
  std::string pc = setfont_prn(INK_PCPR, false);
  std::string ep = setfont_prn(INK_ESCP, false);
  std::string fm = setfont_prn(INK_FMPR, true);
  ASSERT_EQ(pc.size(), 64u * (4 + 72 + 1));
  ASSERT_EQ(ep.size(), 64u * (4 + 72));
  ASSERT_EQ(fm.size(), 64u * (5 + 144));
  for (int n = 0; n < 64; ++n) {
    SCOPED_TRACE(n);
    char code = static_cast<char>(0x21 + n);
    PrnGlyph g = prt_fontset(n, INK_PCPR, false);
    std::string p = pc.substr(static_cast<size_t>(n) * 77, 77);
    EXPECT_EQ(p.substr(0, 4), std::string("\x1b+v") + code);
    EXPECT_EQ(p.substr(4, 72), std::string(g.begin(), g.end()));
    EXPECT_EQ(p[76], '\x04');
    std::string e = ep.substr(static_cast<size_t>(n) * 76, 76);
    EXPECT_EQ(e.substr(0, 4), std::string("\x1c" "2w") + code);
    EXPECT_EQ(e.substr(4), std::string(g.begin(), g.end()));
    std::string f = fm.substr(static_cast<size_t>(n) * 149, 149);
    EXPECT_EQ(f.substr(0, 5), std::string("\x1c" "20)") + code);
    PrnGlyph fg = prt_fontset(n, INK_FMPR, true);
    for (int i = 0; i < 72; ++i) {
      uint8_t hi = static_cast<uint8_t>(f[static_cast<size_t>(5 + 2 * i)]);
      uint8_t lo = static_cast<uint8_t>(f[static_cast<size_t>(6 + 2 * i)]);
      ASSERT_TRUE(hi >= 0x30 && hi <= 0x3F && lo >= 0x30 && lo <= 0x3F);
      EXPECT_EQ((hi - 0x30) << 4 | (lo - 0x30), fg[static_cast<size_t>(i)]) << i;
    }
  }
}

}  // namespace
}  // namespace tavo
