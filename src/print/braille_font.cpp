#include "print/braille_font.h"

#include "braille/cell_code.h"

namespace tavo {

namespace {

constexpr int kCrt = 16;
constexpr int kPrn = 24;

template <int N>
struct Grid {
  bool px[N][N] = {};
  void set(int r, int c) {
    if (r >= 0 && r < N && c >= 0 && c < N) px[r][c] = true;
  }
};

// Dot d (0 = dot 1 ... 5 = dot 6): its column (0 left, 1 right) and row (0-2).
int dot_side(int d) { return d / 3; }
int dot_row(int d) { return d % 3; }
bool has_dot(int n, int d) { return (cell_dots(static_cast<uint8_t>(0x20 + n)) >> d) & 1; }

}  // namespace

CrtGlyph crt_pattern(int n, bool font_type) {
  Grid<kCrt> g;
  if (n == 0) {
    for (int c : {1, 5, 9, 13}) g.set(2, c), g.set(14, c);
    for (int r : {6, 10}) g.set(r, 1), g.set(r, 13);
  } else {
    for (int d = 0; d < 6; ++d) {
      int r = 3 + 4 * dot_row(d);
      int c = dot_side(d) ? 9 : 4;  // leftmost column of the blob
      if (has_dot(n, d)) {
        g.set(r, c + 1), g.set(r, c + 2);
        for (int i = 0; i < 4; ++i) g.set(r + 1, c + i);
        g.set(r + 2, c + 1), g.set(r + 2, c + 2);
      }
      if (font_type) g.set(r + 1, dot_side(d) ? 11 : 5);
    }
  }
  CrtGlyph out{};
  for (int r = 0; r < kCrt; ++r)
    for (int c = 0; c < kCrt; ++c)
      if (g.px[r][c]) out[r * 2 + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
  return out;
}

bool crt_pixel(const CrtGlyph& g, int row, int col) {
  return (g[row * 2 + col / 8] >> (7 - col % 8)) & 1;
}

PrnGlyph prt_fontset(int n, int type, bool font_type) {
  Grid<kPrn> g;
  bool fm = type == INK_FMPR;
  if (n == 0) {
    // A frame dotted every third dot, corners included, round the dot area.
    for (int i = 1; i <= 22; i += 3) g.set(1, i), g.set(22, i), g.set(i, 1), g.set(i, 22);
  } else {
    for (int d = 0; d < 6; ++d) {
      int side = dot_side(d), row = dot_row(d);
      if (!fm) {
        // Six columns of the profile 0x3C 0x3C 0x7E 0x7E 0x3C 0x3C in the
        // eight rows of byte `row`.
        static constexpr uint8_t kProfile[6] = {0x3C, 0x3C, 0x7E, 0x7E, 0x3C, 0x3C};
        int c0 = side ? 13 : 5;
        if (has_dot(n, d))
          for (int j = 0; j < 6; ++j)
            for (int b = 0; b < 8; ++b)
              if (kProfile[j] & (0x80 >> b)) g.set(8 * row + b, c0 + j);
        if (font_type)
          for (int j = 0; j < 4; ++j) g.set(8 * row + 3, c0 + 1 + j), g.set(8 * row + 4, c0 + 1 + j);
      } else {
        // Five rows of five columns with the corners off.
        int c0 = side ? 13 : 6, r0 = 3 + 7 * row;
        if (has_dot(n, d))
          for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
              if (!((i == 0 || i == 4) && (j == 0 || j == 4))) g.set(r0 + i, c0 + j);
        if (font_type) {
          int c = side ? 14 : 8;
          g.set(r0 + 2, c), g.set(r0 + 2, c + 1);
        }
      }
    }
  }
  PrnGlyph out{};
  for (int r = 0; r < kPrn; ++r)
    for (int c = 0; c < kPrn; ++c) {
      if (!g.px[r][c]) continue;
      if (fm)
        out[r * 3 + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
      else
        out[c * 3 + r / 8] |= static_cast<uint8_t>(0x80 >> (r % 8));
    }
  return out;
}

bool prt_pixel(const PrnGlyph& g, int type, int row, int col) {
  if (type == INK_FMPR) return (g[row * 3 + col / 8] >> (7 - col % 8)) & 1;
  return (g[col * 3 + row / 8] >> (7 - row % 8)) & 1;
}

std::string setfont_prn(int type, bool font_type) {
  std::string s;
  for (int n = 0; n < 64; ++n) {
    char code = static_cast<char>(0x21 + n);
    PrnGlyph g = prt_fontset(n, type, font_type);
    switch (type) {
      case INK_PCPR:
        s += "\x1b+v";
        s += code;
        s.append(g.begin(), g.end());
        s += '\x04';
        break;
      case INK_ESCP:
        s += "\x1c" "2w";
        s += code;
        s.append(g.begin(), g.end());
        break;
      default:
        s += "\x1c" "20)";
        s += code;
        for (uint8_t b : g) {
          s += static_cast<char>((b >> 4) + 0x30);
          s += static_cast<char>((b & 0x0F) + 0x30);
        }
        break;
    }
  }
  return s;
}

}  // namespace tavo
