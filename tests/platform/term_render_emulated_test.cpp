// The renderer's output played on a small terminal emulator: whatever moves
// and partial updates it sends, the terminal must end up showing the model.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/term_render.h"

namespace tavo {
namespace {

// Enough of a VT terminal for what the renderer sends: cursor position,
// clear, scrolling region, insert/delete line, SGR and modes (ignored).
class MiniTerminal {
 public:
  MiniTerminal() : grid_(SCREEN_H, std::vector<std::string>(SCREEN_W, " ")) {}

  void feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1B) {
        i = escape(bytes, i);
        continue;
      }
      uint32_t cp;
      int n = utf8_decode(std::string_view(bytes).substr(i), &cp);
      ASSERT_GT(n, 0) << "bad UTF-8 at " << i;
      put(bytes.substr(i, static_cast<size_t>(n)), unicode_is_wide(cp) ? 2 : 1);
      i += static_cast<size_t>(n);
    }
  }

  std::string row(int y) const {
    std::string s;
    for (const auto& c : grid_[y]) s += c;
    return s;
  }

 private:
  size_t escape(const std::string& b, size_t i) {
    ++i;
    if (i >= b.size() || b[i] != '[') return i + 1;
    ++i;
    std::string params;
    while (i < b.size() && (std::isdigit(static_cast<unsigned char>(b[i])) || b[i] == ';' || b[i] == '?' ||
                            b[i] == ' '))
      params += b[i++];
    char f = b[i++];
    std::vector<int> p;
    int v = -1;
    for (char ch : params) {
      if (std::isdigit(static_cast<unsigned char>(ch))) v = (v < 0 ? 0 : v * 10) + (ch - '0');
      if (ch == ';') {
        p.push_back(v);
        v = -1;
      }
    }
    p.push_back(v);
    auto arg = [&](size_t k, int def) { return k < p.size() && p[k] > 0 ? p[k] : def; };
    if (params.find('?') != std::string::npos || f == 'q' || f == 'm') return i;
    switch (f) {
      case 'H': y_ = arg(0, 1) - 1; x_ = arg(1, 1) - 1; break;
      case 'J': for (auto& r : grid_) r.assign(SCREEN_W, " "); break;
      case 'r': top_ = arg(0, 1) - 1; bottom_ = arg(1, SCREEN_H) - 1; x_ = y_ = 0; break;
      case 'L':
        for (int k = 0; k < arg(0, 1); ++k) {
          grid_.erase(grid_.begin() + bottom_);
          grid_.insert(grid_.begin() + y_, std::vector<std::string>(SCREEN_W, " "));
        }
        break;
      case 'M':
        for (int k = 0; k < arg(0, 1); ++k) {
          grid_.erase(grid_.begin() + y_);
          grid_.insert(grid_.begin() + bottom_, std::vector<std::string>(SCREEN_W, " "));
        }
        break;
      default: ADD_FAILURE() << "unexpected sequence " << params << f;
    }
    return i;
  }

  void put(const std::string& glyph, int width) {
    if (x_ >= SCREEN_W) return;  // autowrap is off
    grid_[y_][x_] = glyph;
    if (width == 2 && x_ + 1 < SCREEN_W) grid_[y_][x_ + 1] = "";
    x_ += width;
  }

  std::vector<std::vector<std::string>> grid_;
  int x_ = 0, y_ = 0, top_ = 0, bottom_ = SCREEN_H - 1;
};

// A row as the terminal should show it: the renderer's own layout of it.
std::string expected_row(const ScreenModel& m, int y) { return cells_utf8(m.cell[y], SCREEN_W); }

void put_text(ScreenModel& m, int y, const std::string& cp932) {
  for (size_t i = 0; i < cp932.size() && i < SCREEN_W; ++i)
    m.cell[y][i] = ScreenCell{static_cast<uint8_t>(cp932[i]), 0x07};
}

// A row like an editing row: a line number and braille glyphs.
std::string braille_row(int number, std::mt19937& rng) {
  char num[8];
  std::snprintf(num, sizeof num, "%4d: ", number);
  std::string s = num;
  for (int i = 0; i < 32; ++i) {
    s += '\xF0';
    s += static_cast<char>(0x40 + rng() % 64);
  }
  s += "\x81\x9E";
  return s;
}

TEST(TermRenderEmulated, EveryUpdateLeavesTheTerminalShowingTheModel) {
  std::mt19937 rng(7);
  ScreenModel shown;
  for (int y = 1; y <= 22; ++y) put_text(shown, y, braille_row(y, rng));
  put_text(shown, 0, "   1P    2:1  Tf 挿入 Sp2");
  MiniTerminal term;
  term.feed(render_update(nullptr, shown));
  for (int round = 0; round < 300; ++round) {
    ScreenModel want = shown;
    int kind = static_cast<int>(rng() % 4);
    int a = 1 + static_cast<int>(rng() % 20), b = std::min(22, a + 2 + static_cast<int>(rng() % 12));
    if (kind == 0) {  // rows a..b move down one, a new row at a
      for (int y = b; y > a; --y) std::copy(shown.cell[y - 1], shown.cell[y - 1] + SCREEN_W, want.cell[y]);
      put_text(want, a, braille_row(a, rng));
    } else if (kind == 1) {  // rows a..b move up one
      for (int y = a; y < b; ++y) std::copy(shown.cell[y + 1], shown.cell[y + 1] + SCREEN_W, want.cell[y]);
      put_text(want, b, braille_row(b, rng));
    }
    // Line numbers follow the rows, and a few cells change anywhere.
    for (int y = 1; y <= 22; ++y) {
      char num[8];
      std::snprintf(num, sizeof num, "%4d", y + round % 3);
      for (int i = 0; i < 4; ++i) want.cell[y][i].ch = static_cast<uint8_t>(num[i]);
    }
    for (int k = static_cast<int>(rng() % 4); k > 0; --k) {
      int y = 1 + static_cast<int>(rng() % 22), x = 6 + 2 * static_cast<int>(rng() % 32);
      want.cell[y][x + 1].ch = static_cast<uint8_t>(0x40 + rng() % 64);
    }
    term.feed(render_update(&shown, want));
    for (int y = 0; y < SCREEN_H; ++y) ASSERT_EQ(term.row(y), expected_row(want, y)) << "round " << round << " row " << y + 1;
    shown = want;
  }
}

}  // namespace
}  // namespace tavo
