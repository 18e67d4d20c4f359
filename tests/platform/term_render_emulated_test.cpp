// The renderer's output played on a small terminal emulator: whatever moves,
// shifts, erasures and partial updates it sends, the terminal must end up
// showing the model (colours included) with the cursor where the model has
// it, also on a terminal that draws ambiguous-width characters two columns
// wide.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/term_render.h"

namespace tavo {
namespace {

// Enough of a VT terminal for everything the renderer sends, strict where
// terminals differ: a wide glyph partly overwritten, erased or shifted apart
// leaves garbage that only drawing it again removes. Erasing takes the
// background in force (background colour erase), or, without that, the
// default colours.
class MiniTerminal {
 public:
  struct Cell {
    std::string glyph = " ";  // "" on the right half of a wide glyph
    int fg = -1, bg = -1;     // ANSI colour numbers, -1 the default
    bool wide = false;        // the left half of a wide glyph
  };
  static constexpr const char* kGarbage = "\x01";

  explicit MiniTerminal(bool ambiguous_wide = false, bool bce = true)
      : ambiguous_wide_(ambiguous_wide), bce_(bce), grid_(SCREEN_H, std::vector<Cell>(SCREEN_W)) {}

  void feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1B) {
        i = escape(bytes, i);
        continue;
      }
      if (c < 0x20) {
        control(c);
        ++i;
        continue;
      }
      uint32_t cp;
      int n = utf8_decode(std::string_view(bytes).substr(i), &cp);
      ASSERT_GT(n, 0) << "bad UTF-8 at " << i;
      put(bytes.substr(i, static_cast<size_t>(n)), width(cp));
      i += static_cast<size_t>(n);
    }
  }

  const Cell& at(int y, int x) const { return grid_[static_cast<size_t>(y)][static_cast<size_t>(x)]; }
  int x() const { return x_; }
  int y() const { return y_; }
  bool cursor_visible() const { return visible_; }
  int cursor_blink() const { return blink_; }

 private:
  int width(uint32_t cp) const {
    if (unicode_is_wide(cp)) return 2;
    bool braille = cp >= 0x2800 && cp <= 0x28FF, halfwidth = cp >= 0xFF61 && cp <= 0xFF9F;
    return ambiguous_wide_ && cp >= 0xA0 && !braille && !halfwidth ? 2 : 1;
  }

  Cell blank() const { return Cell{" ", -1, bce_ ? bg_ : -1}; }

  // Column c is about to change: a wide glyph it belongs to breaks.
  void breaking(std::vector<Cell>& row, int c) {
    if (row[c].glyph.empty() && c > 0) row[c - 1] = Cell{kGarbage, -1, -1};
    if (row[c].wide && c + 1 < SCREEN_W) row[c + 1] = Cell{kGarbage, -1, -1};
  }

  void erase(int y, int from, int to) {
    auto& row = grid_[y];
    from = std::max(from, 0);
    to = std::min(to, SCREEN_W);
    if (from >= to) return;
    breaking(row, from);
    breaking(row, to - 1);
    for (int c = from; c < to; ++c) row[c] = blank();
  }

  void put(const std::string& glyph, int w) {
    auto& row = grid_[y_];
    if (x_ + w > SCREEN_W) {
      ADD_FAILURE() << "wide glyph at the margin, row " << y_ + 1;
      return;
    }
    for (int c = x_; c < x_ + w; ++c) breaking(row, c);
    row[x_] = Cell{glyph, fg_, bg_, w == 2};
    if (w == 2) row[x_ + 1] = Cell{"", fg_, bg_};
    x_ = std::min(x_ + w, SCREEN_W - 1);  // autowrap is off: the cursor stays at the margin
  }

  void control(unsigned char c) {
    switch (c) {
      case '\r': x_ = 0; break;
      case '\n':
        if (y_ == bottom_) {
          scroll_up(top_, bottom_, 1);
        } else if (y_ < SCREEN_H - 1) {
          ++y_;
        }
        break;
      case '\b': x_ = std::max(x_ - 1, 0); break;
      case '\a': break;
      default: ADD_FAILURE() << "control byte " << int(c);
    }
  }

  void scroll_up(int top, int bottom, int n) {
    for (int k = 0; k < n; ++k) {
      grid_.erase(grid_.begin() + top);
      grid_.insert(grid_.begin() + bottom, std::vector<Cell>(SCREEN_W, blank()));
    }
  }
  void scroll_down(int top, int bottom, int n) {
    for (int k = 0; k < n; ++k) {
      grid_.erase(grid_.begin() + bottom);
      grid_.insert(grid_.begin() + top, std::vector<Cell>(SCREEN_W, blank()));
    }
  }

  void sgr(const std::vector<int>& p) {
    for (int v : p) {
      if (v <= 0) fg_ = bg_ = -1;
      else if (v >= 30 && v <= 37) fg_ = v;
      else if (v >= 90 && v <= 97) fg_ = v;
      else if (v >= 40 && v <= 47) bg_ = v;
      else if (v >= 100 && v <= 107) bg_ = v;
      else if (v == 39) fg_ = -1;
      else if (v == 49) bg_ = -1;
      else ADD_FAILURE() << "SGR " << v;
    }
  }

  size_t escape(const std::string& b, size_t i) {
    ++i;
    if (i >= b.size()) {
      ADD_FAILURE() << "ESC at the end";
      return i;
    }
    if (b[i] != '[') {
      ADD_FAILURE() << "ESC " << b[i];
      return i + 1;
    }
    ++i;
    std::string params;
    while (i < b.size() && (std::isdigit(static_cast<unsigned char>(b[i])) || b[i] == ';' || b[i] == '?' || b[i] == ' '))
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
    if (!params.empty() && params[0] == '?') {
      if (params == "?25" && (f == 'h' || f == 'l')) visible_ = f == 'h';
      return i;
    }
    if (f == 'q' && params.size() == 2 && params[1] == ' ') {
      blink_ = params[0] == '1' ? 1 : 0;
      return i;
    }
    auto& row = grid_[y_];
    switch (f) {
      case 'm': sgr(p); break;
      case 'H': y_ = std::min(arg(0, 1), SCREEN_H) - 1; x_ = std::min(arg(1, 1), SCREEN_W) - 1; break;
      case 'G': x_ = std::min(arg(0, 1), SCREEN_W) - 1; break;
      case 'd': y_ = std::min(arg(0, 1), SCREEN_H) - 1; break;
      case 'A': y_ = std::max(y_ - arg(0, 1), 0); break;
      case 'B': y_ = std::min(y_ + arg(0, 1), SCREEN_H - 1); break;
      case 'C': x_ = std::min(x_ + arg(0, 1), SCREEN_W - 1); break;
      case 'D': x_ = std::max(x_ - arg(0, 1), 0); break;
      case 'J':
        if (arg(0, 0) == 2) {
          for (int y = 0; y < SCREEN_H; ++y) erase(y, 0, SCREEN_W);
        } else {
          ADD_FAILURE() << "CSI " << params << "J";
        }
        break;
      case 'K': erase(y_, x_, SCREEN_W); break;
      case 'X': erase(y_, x_, x_ + arg(0, 1)); break;
      case '@': {  // inside a wide glyph it breaks; one pushed half over the margin too
        int n = std::min(arg(0, 1), SCREEN_W - x_);
        cut(row, x_);
        row.erase(row.end() - n, row.end());
        row.insert(row.begin() + x_, static_cast<size_t>(n), blank());
        if (row[SCREEN_W - 1].wide) row[SCREEN_W - 1] = Cell{kGarbage, -1, -1};
        break;
      }
      case 'P': {  // the ends of the deleted part cut through wide glyphs
        int n = std::min(arg(0, 1), SCREEN_W - x_);
        cut(row, x_);
        if (x_ + n < SCREEN_W) cut(row, x_ + n);
        row.erase(row.begin() + x_, row.begin() + x_ + n);
        row.insert(row.end(), static_cast<size_t>(n), blank());
        break;
      }
      case 'L':
        if (y_ >= top_ && y_ <= bottom_) scroll_down(y_, bottom_, std::min(arg(0, 1), bottom_ - y_ + 1));
        x_ = 0;
        break;
      case 'M':
        if (y_ >= top_ && y_ <= bottom_) scroll_up(y_, bottom_, std::min(arg(0, 1), bottom_ - y_ + 1));
        x_ = 0;
        break;
      case 'r':
        top_ = arg(0, 1) - 1;
        bottom_ = arg(1, SCREEN_H) - 1;
        x_ = y_ = 0;
        break;
      default: ADD_FAILURE() << "unexpected sequence CSI " << params << f;
    }
    return i;
  }

  // A cut just before column c: a wide glyph across it breaks.
  void cut(std::vector<Cell>& row, int c) {
    if (c > 0 && row[c].glyph.empty()) {
      row[c - 1] = Cell{kGarbage, -1, -1};
      row[c] = Cell{kGarbage, -1, -1};
    }
  }

  bool ambiguous_wide_, bce_;
  std::vector<std::vector<Cell>> grid_;
  int x_ = 0, y_ = 0, top_ = 0, bottom_ = SCREEN_H - 1;
  int fg_ = -1, bg_ = -1;
  bool visible_ = true;
  int blink_ = -1;
};

constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
int fg_ansi(uint8_t attr) { return (attr & 8 ? 90 : 30) + kAnsi[attr & 7]; }
int bg_ansi(uint8_t attr) { return (attr & 0x80 ? 100 : 40) + kAnsi[(attr >> 4) & 7]; }

// Compares the terminal with the model, column by column. A blank cell of
// the braille font that only blanks, spaces and line-end marks (◇ ◆) follow
// may show as a plain blank; a blank shows only its background.
std::string mismatch(const MiniTerminal& term, const ScreenModel& m, bool ambiguous_wide) {
  for (int y = 0; y < SCREEN_H; ++y) {
    Glyph g[SCREEN_W];
    row_glyphs(m.cell[y], SCREEN_W, g);
    bool trailing = true;
    bool erasable[SCREEN_W] = {};
    for (int x = SCREEN_W - 1; x >= 0; --x) {
      if (g[x].span == 0) continue;
      uint8_t c = m.cell[y][x].ch, t = x + 1 < SCREEN_W ? m.cell[y][x + 1].ch : 0;
      bool space = g[x].span == 1 && (c == ' ' || c == 0);
      bool mark = g[x].span == 2 && c == 0x81 && (t == 0x9E || t == 0x9F);
      bool blank_cell = g[x].span == 2 && c == 0xF0 && t == 0x40;
      if (!(space || mark || blank_cell)) trailing = false;
      erasable[x] = trailing && blank_cell;
    }
    for (int x = 0; x < SCREEN_W; x += std::max<int>(g[x].span, 1)) {
      std::vector<std::string> cols;
      std::string_view s(g[x].text, g[x].len);
      while (!s.empty()) {
        uint32_t cp;
        int n = utf8_decode(s, &cp);
        cols.emplace_back(s.substr(0, static_cast<size_t>(n)));
        s.remove_prefix(static_cast<size_t>(n));
      }
      if (g[x].span == 2 && cols.size() == 1) cols.push_back("");               // wide
      if (g[x].reposition && ambiguous_wide) cols[1] = "";                      // drawn wide
      if (erasable[x]) cols = {" ", " "};
      for (int k = 0; k < g[x].span; ++k) {
        const auto& cell = term.at(y, x + k);
        bool is_blank = cols[static_cast<size_t>(k)] == " ";
        bool ok = cell.glyph == cols[static_cast<size_t>(k)] && cell.bg == bg_ansi(g[x].attr) &&
                  (is_blank || cols[static_cast<size_t>(k)].empty() || cell.fg == fg_ansi(g[x].attr));
        if (!ok)
          return "row " + std::to_string(y + 1) + " column " + std::to_string(x + k + 1) + ": shows \"" + cell.glyph +
                 "\" " + std::to_string(cell.fg) + "/" + std::to_string(cell.bg) + ", wanted \"" +
                 cols[static_cast<size_t>(k)] + "\" " + std::to_string(fg_ansi(g[x].attr)) + "/" +
                 std::to_string(bg_ansi(g[x].attr));
      }
    }
  }
  int cx = std::clamp(m.cur_x, 1, SCREEN_W) - 1, cy = std::clamp(m.cur_y, 1, SCREEN_H) - 1;
  if (term.x() != cx || term.y() != cy)
    return "cursor at " + std::to_string(term.y() + 1) + ";" + std::to_string(term.x() + 1) + ", wanted " +
           std::to_string(cy + 1) + ";" + std::to_string(cx + 1);
  if (term.cursor_visible() != m.cursor_visible) return "cursor visibility";
  if (term.cursor_blink() != static_cast<int>(m.cursor_blink)) return "cursor shape";
  return "";
}

// Screens that change as an editor's do.
class Screens {
 public:
  explicit Screens(unsigned seed) : rng_(seed) {
    for (int y = 1; y <= 21; ++y) editing_row(m_, y, y);
    text(m_, 0, 0, "   1P    2:1  Tf 挿入 Sp2 BkOn  WlOn  (564P/  0)    1  D.TVO", 0x30);
    pad(m_, 0, 0x30);
    text(m_, 22, 6, "てん\xF0\x50じの れんしゅー", 0x17);
    text(m_, 23, 4, " 保管  ｶﾅ<>点 頁移動 前画面 次画面", 0x30);
    m_.cur_x = 7;
    m_.cur_y = 3;
  }
  const ScreenModel& model() const { return m_; }

  // The next screen: one to three changes of the kinds an editor makes.
  const ScreenModel& next() {
    for (int k = 1 + pick(3); k > 0; --k) change();
    return m_;
  }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  static void text(ScreenModel& m, int y, int x, const std::string& cp932, uint8_t attr) {
    for (size_t i = 0; i < cp932.size() && x + static_cast<int>(i) < SCREEN_W; ++i)
      m.cell[y][x + static_cast<int>(i)] = ScreenCell{static_cast<uint8_t>(cp932[i]), attr};
  }
  static void pad(ScreenModel& m, int y, uint8_t attr) {
    for (int x = 0; x < SCREEN_W; ++x)
      if (m.cell[y][x].ch == ' ') m.cell[y][x].attr = attr;
  }
  std::string cell() {
    // Blanks often: word spaces, indentation and the padded tail.
    return std::string("\xF0") + static_cast<char>(pick(3) == 0 ? 0x40 : 0x40 + pick(64));
  }
  // A line number, then up to 32 cells padded with blank cells to the page
  // width and the end mark; or, as the kana display shows it, kana and
  // words ended by the mark at once.
  void editing_row(ScreenModel& m, int y, int number) {
    char num[8];
    std::snprintf(num, sizeof num, "%4d: ", number);
    std::string s = num;
    if (pick(4) == 0) {
      s += mixed_text(pick(60));
      s = s.substr(0, 70) + "◇";
    } else {
      int len = pick(33);
      for (int i = 0; i < 32; ++i) s += i < len ? cell() : "\xF0\x40";
      s += pick(8) == 0 ? "◆" : "◇";
    }
    text(m, y, 0, s + std::string(80, ' '), 0x12);
    for (int x = 0; x < 6; ++x) m.cell[y][x].attr = 0x17;
  }
  std::string mixed_text(int len) {
    static const char* const kPieces[] = {"編", "集", "点", "字", "ｱ", "ｶﾅ", "◇", "◆", "※", "―", "α", "Б", "┌",
                                          "\xF0\x40", "\xF0\x45", "a", " ", "\x80", "\xFD", "\x81"};
    std::string s;
    while (static_cast<int>(s.size()) < len) s += kPieces[pick(20)];
    return s;
  }
  void shift_row(int y, int from, int to, int by) {  // positions [from, to) move by `by`, blanks enter
    ScreenCell row[SCREEN_W];
    std::copy(m_.cell[y], m_.cell[y] + SCREEN_W, row);
    for (int x = from; x < to; ++x) {
      int src = x - by;
      m_.cell[y][x] = src >= from && src < to ? row[src] : ScreenCell{' ', row[x].attr};
    }
  }

  void change() {
    int y = 1 + pick(21);
    switch (pick(12)) {
      case 0:  // a cell typed in insert mode: the rest of the line moves right
        shift_row(y, 6 + 2 * pick(31), 70, 2);
        break;
      case 1:  // a cell deleted
        shift_row(y, 6 + 2 * pick(31), 70, -2);
        break;
      case 2:  // a cell overwritten
        text(m_, y, 6 + 2 * pick(32), cell(), 0x12);
        break;
      case 3: {  // lines inserted or deleted: a block of rows moves
        int a = 1 + pick(20), b = std::min(21, a + 1 + pick(20)), k = 1 + pick(5);
        if (pick(2)) {
          for (int r = b; r >= a + k; --r) std::copy(m_.cell[r - k], m_.cell[r - k] + SCREEN_W, m_.cell[r]);
          for (int r = a; r < std::min(a + k, b + 1); ++r) editing_row(m_, r, r);
        } else {
          for (int r = a; r + k <= b; ++r) std::copy(m_.cell[r + k], m_.cell[r + k] + SCREEN_W, m_.cell[r]);
          for (int r = std::max(a, b - k + 1); r <= b; ++r) editing_row(m_, r, r);
        }
        for (int r = 1; r <= 21; ++r) {  // line numbers stay with the rows
          char num[5];
          std::snprintf(num, sizeof num, "%4d", r + pick(2));
          for (int i = 0; i < 4; ++i) m_.cell[r][i].ch = static_cast<uint8_t>(num[i]);
        }
        break;
      }
      case 4:  // the next screen
        for (int r = 1; r <= 21; ++r) editing_row(m_, r, r + pick(3));
        break;
      case 5: {  // colours change over a run
        int a = pick(80), n = 1 + pick(30);
        uint8_t attr = static_cast<uint8_t>(rng_());
        for (int x = a; x < std::min(80, a + n); ++x) m_.cell[y][x].attr = attr;
        break;
      }
      case 6:  // wide, half-width, ambiguous and invalid characters, at any position
        text(m_, pick(25), pick(78), mixed_text(1 + pick(20)), static_cast<uint8_t>(pick(2) ? 0x07 : rng_()));
        break;
      case 7: {  // a row's text moves by a few kana or characters, to the row's end
        int row = pick(2) ? 22 : y, by = (1 + pick(8)) * (pick(2) ? 1 : -1), from = pick(2) ? 6 : pick(40);
        if (pick(3) == 0) text(m_, row, 60, mixed_text(20), 0x17);  // something to push over the margin
        shift_row(row, from, 80, by);
        if (by > 0) text(m_, row, from, mixed_text(by).substr(0, static_cast<size_t>(by)), 0x17);
        break;
      }
      case 8: {  // the status line's figures
        char buf[16];
        std::snprintf(buf, sizeof buf, "%4d:%-3d", pick(200), 1 + pick(33));
        text(m_, 0, 6, buf, 0x30);
        break;
      }
      case 9:  // the cursor
        m_.cur_x = 1 + pick(82);
        m_.cur_y = pick(26);
        if (pick(5) == 0) m_.cursor_visible = !m_.cursor_visible;
        if (pick(9) == 0) m_.cursor_blink = !m_.cursor_blink;
        break;
      case 10:  // a row cleared in some colour
        for (int x = 0; x < SCREEN_W; ++x) m_.cell[y][x] = ScreenCell{' ', static_cast<uint8_t>(pick(2) ? 0x07 : 0x17)};
        break;
      default:  // a row's text shortened: its tail becomes blank cells
        for (int x = 6 + 2 * pick(32); x < 70; x += 2) text(m_, y, x, "\xF0\x40", 0x12);
        break;
    }
  }

  std::mt19937 rng_;
  ScreenModel m_;
};

TEST(TermRenderEmulated, EveryUpdateLeavesTheTerminalShowingTheModel) {
  struct Mode {
    bool ambiguous_wide, bce;
  } modes[] = {{false, true}, {true, true}, {false, false}};
  for (const Mode& mode : modes) {
    const bool ambiguous_wide = mode.ambiguous_wide;
    for (unsigned seed : {7u, 8u, 9u}) {
      SCOPED_TRACE(std::string(ambiguous_wide ? "ambiguous wide" : "ambiguous narrow") +
                   (mode.bce ? "" : ", no background colour erase") + ", seed " + std::to_string(seed));
      Screens screens(seed);
      MiniTerminal term(ambiguous_wide, mode.bce);
      std::vector<TermState> state(1);
      state[0].bce = mode.bce;
      term.feed(render_update(state[0], screens.model()));
      ASSERT_EQ(mismatch(term, screens.model(), ambiguous_wide), "");
      for (int round = 0; round < 400; ++round) {
        const ScreenModel& want = screens.next();
        std::string out = render_update(state[0], want);
        term.feed(out);
        ASSERT_EQ(mismatch(term, want, ambiguous_wide), "") << "round " << round;
        ASSERT_EQ(render_update(state[0], want), "") << "nothing left to send, round " << round;
      }
    }
  }
}

// Without the state carried over: each update from the model shown before,
// with the colours in force unknown.
TEST(TermRenderEmulated, UpdatesFromTheShownModelAlone) {
  Screens screens(11);
  MiniTerminal term;
  ScreenModel shown = screens.model();
  term.feed(render_update(nullptr, shown));
  ASSERT_EQ(mismatch(term, shown, false), "");
  for (int round = 0; round < 200; ++round) {
    ScreenModel want = screens.next();
    term.feed(render_update(&shown, want));
    ASSERT_EQ(mismatch(term, want, false), "") << "round " << round;
    shown = want;
  }
}

}  // namespace
}  // namespace tavo
