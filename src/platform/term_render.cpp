#include "platform/term_render.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/cp932.h"

namespace tavo {

namespace {

using K = TermColumn::Kind;

// PC colour index -> ANSI colour number.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// A run of blanks at least this long is erased (CSI n X) rather than written.
constexpr int kEraseRun = 9;
// Row content moved sideways by up to this many columns is moved by the terminal.
constexpr int kMaxSideShift = 72;
// Rows that differ in at most this many columns count as the same row moved.
constexpr int kMaxDiffer = SCREEN_W / 8;
// Updates longer than this hide the cursor while they are drawn.
constexpr size_t kHideAbove = 256;
// Up to this many changed rows are tried in every order.
constexpr int kOrderRows = 4;

int fg_of(uint8_t a) { return a & 0x0F; }
int bg_of(uint8_t a) { return (a >> 4) & 0x0F; }
int fg_code(int c) { return (c & 8 ? 90 : 30) + kAnsi[c & 7]; }
int bg_code(int c) { return (c & 8 ? 100 : 40) + kAnsi[c & 7]; }

bool blank(const TermColumn& c) { return c.kind == K::Narrow && c.cp == ' '; }

// Whether a column that shows `have` already looks like `want`. A blank
// shows only its background.
inline bool same(const TermColumn& have, const TermColumn& want) {
  if (have.kind == K::Unknown) return false;
  if (blank(want)) return blank(have) && bg_of(have.attr) == bg_of(want.attr);
  return have.kind == want.kind && have.cp == want.cp && have.attr == want.attr;
}

// A number that is equal for two columns exactly when same() holds.
uint32_t look(const TermColumn& c) {
  if (c.kind == K::Unknown) return 0xFFFFFFFFu;
  if (blank(c)) return (0x20u << 11) | static_cast<uint32_t>(bg_of(c.attr) << 4);
  return (c.cp << 11) | (static_cast<uint32_t>(c.kind) << 8) | c.attr;
}

bool right_half(const TermColumn& c) { return c.kind == K::WideR || c.kind == K::AmbR; }

// The other column of the two-column glyph at x, or -1.
int partner(const TermColumn* r, int x) {
  switch (r[x].kind) {
    case K::WideL: case K::AmbL: return x + 1 < SCREEN_W ? x + 1 : -1;
    case K::WideR: case K::AmbR: return x > 0 ? x - 1 : -1;
    default: return -1;
  }
}

int digits(int v) { return v < 10 ? 1 : v < 100 ? 2 : 3; }
int utf8_len(uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }
// CSI n f, the count left out where it is the default 1.
int csi_len(int n) { return 3 + (n != 1 ? digits(n) : 0); }

// The terminal's cursor and colours while an update is being written.
struct Pen {
  int x = -1, y = -1;  // -1 unknown
  int fg = -1, bg = -1;
};

// One way of moving the cursor along a row or a column.
struct Step {
  enum Kind : uint8_t { None, CR, CHA, CRCUF, CUF, BS, CUB, LF, CUD, CUU, VPA } kind = None;
  int n = 0;
  int len = 0;
};

// To column `to` of the row the cursor is on (`from` -1: column unknown).
Step horizontal(int from, int to) {
  if (from == to) return {};
  if (to == 0) return {Step::CR, 0, 1};
  Step best{Step::CHA, to + 1, csi_len(to + 1)};
  if (1 + csi_len(to) < best.len) best = {Step::CRCUF, to, 1 + csi_len(to)};
  if (from >= 0) {
    int d = to - from;
    Step s = d > 0 ? Step{Step::CUF, d, csi_len(d)} : -d <= 3 ? Step{Step::BS, -d, -d} : Step{Step::CUB, -d, csi_len(-d)};
    if (s.len < best.len) best = s;
  }
  return best;
}

// To row `to` in the same column. A line feed above the last row only
// moves down: while a smaller scrolling region is set the cursor's place
// counts as unknown, so it is placed absolutely then.
Step vertical(int from, int to) {
  int d = to - from;
  Step best = d > 0 && d <= 3 ? Step{Step::LF, d, d} : Step{d > 0 ? Step::CUD : Step::CUU, std::abs(d), csi_len(std::abs(d))};
  if (csi_len(to + 1) < best.len) best = {Step::VPA, to + 1, csi_len(to + 1)};
  return best;
}

// Writes an update, or only counts its bytes while ways of writing it are
// compared.
class Painter {
 public:
  explicit Painter(bool count_only = false) : count_only_(count_only) {}
  Pen pen;
  bool bce = true;  // see TermState

  size_t size() const { return n_; }
  bool counting() const { return count_only_; }
  std::string take() { return std::move(out_); }

  void add(char c) {
    ++n_;
    if (!count_only_) out_ += c;
  }
  void add(std::string_view s) {
    n_ += s.size();
    if (!count_only_) out_.append(s);
  }
  void add_number(int v) {
    if (count_only_) {
      n_ += static_cast<size_t>(digits(v));
      return;
    }
    char b[12];
    int k = 0;
    do {
      b[k++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v > 0);
    n_ += static_cast<size_t>(k);
    while (k > 0) out_ += b[--k];
  }
  void add_cp(uint32_t cp) {
    n_ += static_cast<size_t>(utf8_len(cp));
    if (!count_only_) utf8_append(out_, cp);
  }
  // What a counting trial came to, taken over by a painter that counts too.
  void add_count(size_t n) { n_ += n; }
  void adopt(const Painter& trial) {
    n_ += trial.n_;
    pen = trial.pen;
    if (first_x < 0) {
      first_x = trial.first_x;
      first_y = trial.first_y;
    }
    if (first_attr < 0) {
      first_attr = trial.first_attr;
      first_blank = trial.first_blank;
    }
  }
  void csi(int n, char f) {
    add("\x1b[");
    if (n != 1) add_number(n);
    add(f);
  }

  // Where the first move went and the first colours set (-1: none yet).
  int first_x = -1, first_y = -1, first_attr = -1;
  bool first_blank = false;

  void move(int x, int y) {
    if (first_x < 0) {
      first_x = x;
      first_y = y;
    }
    if (pen.x == x && pen.y == y) return;
    int cup = 3 + (y > 0 ? digits(y + 1) : 0) + (x > 0 ? 1 + digits(x + 1) : 0);
    Step h = horizontal(pen.x, x), v;
    bool relative = false;
    if (pen.y == y) {
      relative = h.len < cup;
    } else if (pen.y >= 0) {
      v = vertical(pen.y, y);
      relative = v.len + h.len < cup;
    }
    if (relative) {
      step(v);
      step(h);
    } else {
      add("\x1b[");
      if (y > 0) add_number(y + 1);
      if (x > 0) {
        add(';');
        add_number(x + 1);
      }
      add('H');
    }
    pen.x = x;
    pen.y = y;
  }

  // The colours of `attr`. For a blank only the background counts; when
  // that changes anyway the foreground becomes `next_fg` (that of the
  // glyph after the blanks, -1: none), which saves changing it there.
  void colours(uint8_t attr, bool blank_only, int next_fg = -1) {
    if (first_attr < 0) {
      first_attr = attr;
      first_blank = blank_only;
    }
    int f = fg_of(attr), b = bg_of(attr);
    if (blank_only && next_fg >= 0) f = next_fg;
    if (pen.fg < 0 || pen.bg < 0) {
      add("\x1b[0;");
      add_number(fg_code(f));
      add(';');
      add_number(bg_code(b));
      add('m');
      pen.fg = f;
      pen.bg = b;
      return;
    }
    bool nb = pen.bg != b;
    bool nf = pen.fg != f && (!blank_only || (nb && next_fg >= 0));
    if (!nf && !nb) return;
    add("\x1b[");
    if (nf) add_number(fg_code(f));
    if (nf && nb) add(';');
    if (nb) add_number(bg_code(b));
    add('m');
    if (nf) pen.fg = f;
    if (nb) pen.bg = b;
  }

  // A blank as insert/delete character and erasing leave it: in the
  // background in force.
  TermColumn erased() const {
    if (pen.bg < 0 || !bce) return TermColumn{' ', 0, K::Unknown};
    return TermColumn{' ', static_cast<uint8_t>(pen.bg << 4 | std::max(pen.fg, 0)), K::Narrow};
  }

 private:
  void step(const Step& s) {
    switch (s.kind) {
      case Step::None: break;
      case Step::CR: add('\r'); break;
      case Step::CHA: csi(s.n, 'G'); break;
      case Step::CRCUF: add('\r'); csi(s.n, 'C'); break;
      case Step::CUF: csi(s.n, 'C'); break;
      case Step::BS: for (int i = 0; i < s.n; ++i) add('\b'); break;
      case Step::CUB: csi(s.n, 'D'); break;
      case Step::LF: for (int i = 0; i < s.n; ++i) add('\n'); break;
      case Step::CUD: csi(s.n, 'B'); break;
      case Step::CUU: csi(s.n, 'A'); break;
      case Step::VPA: csi(s.n, 'd'); break;
    }
  }

  std::string out_;
  size_t n_ = 0;
  bool count_only_;
};

// Marks every column whose glyph must be drawn again: a changed column,
// and all of any glyph (shown or wanted) that covers one, since a terminal
// blanks the whole of a wide glyph that is partly overwritten.
void widen(const TermColumn* H, const TermColumn* W, bool* dirty) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int x = 0; x < SCREEN_W; ++x) {
      if (!dirty[x]) continue;
      for (const TermColumn* r : {H, W}) {
        int o = partner(r, x);
        if (o >= 0 && !dirty[o]) dirty[o] = changed = true;
      }
    }
  }
}

// Writes the glyph that starts at column x; returns the columns it covers.
int put(Painter& p, int x, int y, TermColumn* H, const TermColumn* W, int next_fg) {
  const TermColumn& c = W[x];
  p.colours(c.attr, blank(c), next_fg);
  switch (c.kind) {
    case K::Narrow:
      p.add_cp(c.cp);
      H[x] = c;
      p.pen.x = x + 1 < SCREEN_W ? x + 1 : -1;  // at the margin the cursor stays put
      return 1;
    case K::WideL:
      p.add_cp(c.cp);
      H[x] = c;
      H[x + 1] = W[x + 1];
      p.pen.x = x + 2 < SCREEN_W ? x + 2 : -1;
      return 2;
    case K::AmbL:
      // Drawn one column wide, it leaves the column after it as it was:
      // that must be a blank already.
      if (!(blank(H[x + 1]) && bg_of(H[x + 1].attr) == bg_of(c.attr))) {
        if (x + 2 < SCREEN_W) {
          p.add("  \b\b");
        } else if (p.bce) {
          p.add("\x1b[2X");
        } else {
          p.add("  ");  // at the margin the cursor stays: placed again
          p.pen.x = -1;
          p.move(x, y);
        }
      }
      p.add_cp(c.cp);
      H[x] = c;
      H[x + 1] = W[x + 1];
      p.pen.x = -1;  // one column further or two: the next glyph is placed
      return 2;
    default:
      return 1;  // never wanted
  }
}

// Whether writing the unchanged glyphs of columns [x, nx) again costs less
// than jumping over them (and, with `then_draw`, setting the colours of
// the glyph at nx).
bool rewrite_cheaper(const Painter& p, int x, int nx, int y, const TermColumn* W, bool then_draw = true) {
  if (nx - x > 8) return false;
  // The usual case, quickly: a glyph or two in the colours in force cost
  // less than the shortest jump forward (CSI C).
  int bytes = 0;
  bool plain = true;
  for (int i = x; i < nx && plain; ++i) {
    const TermColumn& c = W[i];
    if (c.kind == K::WideR) continue;
    plain = (c.kind == K::Narrow || c.kind == K::WideL) && bg_of(c.attr) == p.pen.bg &&
            (blank(c) || fg_of(c.attr) == p.pen.fg);
    bytes += utf8_len(c.cp);
  }
  if (plain && bytes < 3) return true;
  Painter write(true), jump(true);
  write.pen = jump.pen = p.pen;
  write.bce = jump.bce = p.bce;
  for (int i = x; i < nx; ++i) {
    if (W[i].kind == K::WideR) continue;
    if (W[i].kind != K::Narrow && W[i].kind != K::WideL) return false;
    write.colours(W[i].attr, blank(W[i]));
    write.add_cp(W[i].cp);
  }
  jump.move(nx, y);
  if (then_draw) {
    write.colours(W[nx].attr, blank(W[nx]));
    jump.colours(W[nx].attr, blank(W[nx]));
  }
  return write.size() < jump.size();
}

// Draws what differs between H (shown) and W (wanted) on row y, and makes
// H what the row then shows. From `erase_from` on (-1: nowhere) W is
// blanks of one background: the first difference there erases the rest.
void draw_plain(Painter& p, int y, TermColumn* H, const TermColumn* W, int erase_from) {
  bool dirty[SCREEN_W];
  bool any = false;
  for (int x = 0; x < SCREEN_W; ++x) any |= dirty[x] = !same(H[x], W[x]);
  if (!any) return;
  widen(H, W, dirty);
  // The foreground of the next glyph that is no blank, for the blanks before it.
  int next_fg[SCREEN_W + 1];
  next_fg[SCREEN_W] = -1;
  for (int x = SCREEN_W - 1; x >= 0; --x) {
    bool b = blank(W[x]);
    next_fg[x] = b ? next_fg[x + 1] : fg_of(W[x].attr);
    if (b && next_fg[x] >= 0 && x + 1 < SCREEN_W && !blank(W[x + 1]) && bg_of(W[x + 1].attr) != bg_of(W[x].attr))
      next_fg[x] = -1;
  }
  for (int x = 0; x < SCREEN_W;) {
    if (!dirty[x]) {
      ++x;
      continue;
    }
    if (erase_from >= 0 && x >= erase_from && p.bce) {
      p.move(x, y);
      p.colours(W[x].attr, true);
      p.add("\x1b[K");
      std::copy(W + x, W + SCREEN_W, H + x);
      return;
    }
    if (blank(W[x])) {
      int n = 1;
      while (x + n < SCREEN_W && dirty[x + n] && blank(W[x + n]) && bg_of(W[x + n].attr) == bg_of(W[x].attr)) ++n;
      if (n >= kEraseRun && p.bce) {
        p.move(x, y);
        p.colours(W[x].attr, true);
        p.csi(n, 'X');
        std::copy(W + x, W + x + n, H + x);
        x += n;
        continue;
      }
    }
    p.move(x, y);
    x += put(p, x, y, H, W, next_fg[x]);
    if (x < SCREEN_W && !dirty[x] && p.pen.x == x) {
      int nx = x;
      while (nx < SCREEN_W && !dirty[nx]) ++nx;
      if (nx < SCREEN_W && rewrite_cheaper(p, x, nx, y, W))
        for (int i = x; i < nx; ++i) dirty[i] = true;
    }
  }
}

// The first column of the run of blanks of one background that ends W, or
// -1 when the row ends in something else.
int blank_tail(const TermColumn* W) {
  const TermColumn& last = W[SCREEN_W - 1];
  if (!blank(last)) return -1;
  int t = SCREEN_W - 1;
  while (t > 0 && blank(W[t - 1]) && bg_of(W[t - 1].attr) == bg_of(last.attr)) --t;
  return t;
}

// Content of the row moved sideways by the terminal: k > 0 inserts k
// columns at a (CSI k @), k < 0 deletes -k there (CSI k P). Columns from
// `end` on (SCREEN_W: none) stay where they are: the opposite operation at
// the end of the moved part keeps them in place.
struct SideShift {
  int a = 0, k = 0, end = SCREEN_W;
};

bool side_shift_fits(const TermColumn* H, const SideShift& s) {
  int k = std::abs(s.k);
  auto boundary = [&](int x) { return x >= SCREEN_W || !right_half(H[x]); };
  if (s.k > 0) return s.a + k < s.end && boundary(s.a) && (s.end == SCREEN_W || (boundary(s.end - k) && boundary(s.end)));
  return s.a + k < s.end && boundary(s.a) && boundary(s.a + k) && boundary(s.end);
}

void apply_side_shift(Painter& p, int y, TermColumn* H, const SideShift& s) {
  int k = std::abs(s.k);
  auto ins = [&](int at) {
    p.move(at, y);
    p.csi(k, '@');
    std::memmove(H + at + k, H + at, static_cast<size_t>(SCREEN_W - at - k) * sizeof *H);
    std::fill(H + at, H + at + k, p.erased());
    // A two-column glyph pushed half over the margin: the terminal may keep half of it.
    if (H[SCREEN_W - 1].kind == K::WideL || H[SCREEN_W - 1].kind == K::AmbL) H[SCREEN_W - 1].kind = K::Unknown;
  };
  auto del = [&](int at) {
    p.move(at, y);
    p.csi(k, 'P');
    std::memmove(H + at, H + at + k, static_cast<size_t>(SCREEN_W - at - k) * sizeof *H);
    std::fill(H + SCREEN_W - k, H + SCREEN_W, p.erased());
  };
  if (s.k > 0) {
    if (s.end < SCREEN_W) del(s.end - k);
    ins(s.a);
  } else {
    del(s.a);
    if (s.end < SCREEN_W) ins(s.end - k);
  }
}

// Sideways moves worth trying for a row: the shifts that line up the
// columns after the first difference with shown ones, best first, ending at
// the row's end or where the row is the same again.
std::vector<SideShift> side_shifts(const TermColumn* H, const TermColumn* W) {
  std::vector<SideShift> out;
  uint32_t h[SCREEN_W], w[SCREEN_W];
  for (int x = 0; x < SCREEN_W; ++x) {
    h[x] = look(H[x]);
    w[x] = look(W[x]);
  }
  int a = 0;
  while (a < SCREEN_W && h[a] == w[a]) ++a;
  if (a >= SCREEN_W - 1) return out;
  while (a > 0 && (right_half(H[a]) || right_half(W[a]))) --a;
  int suffix = SCREEN_W;  // W[suffix..] already shown
  while (suffix > a && h[suffix - 1] == w[suffix - 1]) --suffix;
  // Offsets that line up glyphs (no blanks) spread over the differing part.
  constexpr int kMaxOffsets = 16;
  int ks[kMaxOffsets];
  int nk = 0;
  int glyphs[SCREEN_W], ng = 0;
  for (int x = a; x < suffix; ++x)
    if (!blank(W[x]) && W[x].kind != K::WideR && W[x].kind != K::AmbR) glyphs[ng++] = x;
  for (int i = 0; i < std::min(ng, 6) && nk < kMaxOffsets; ++i) {
    int x = glyphs[ng <= 6 ? i : i * ng / 6];
    for (int j = a; j < SCREEN_W && nk < kMaxOffsets; ++j) {
      int k = x - j;
      if (h[j] != w[x] || k == 0 || std::abs(k) > kMaxSideShift) continue;
      if (std::find(ks, ks + nk, k) == ks + nk) ks[nk++] = k;
    }
  }
  int base = 0;
  for (int x = a; x < suffix; ++x) base += h[x] == w[x];
  struct Cand {
    int k, gain;
  };
  Cand best[2] = {{0, 2}, {0, 2}};  // a move must line up three columns more
  for (int i = 0; i < nk; ++i) {
    int k = ks[i], m = 0;
    for (int x = std::max(a, a + k); x < suffix; ++x) {
      int from = x - k;
      if (from < SCREEN_W && h[from] == w[x]) ++m;
    }
    int gain = m - base;
    if (gain > best[1].gain) {
      best[1] = {k, gain};
      if (best[1].gain > best[0].gain) std::swap(best[0], best[1]);
    }
  }
  for (const Cand& c : best) {
    if (c.k == 0) continue;
    for (int end : {SCREEN_W, suffix}) {
      SideShift s{a, c.k, end};
      if (side_shift_fits(H, s)) out.push_back(s);
      if (suffix == SCREEN_W) break;
    }
  }
  return out;
}

// How a row is drawn, decided the first time it is drawn in an update and
// kept when the rows are tried in other orders.
struct RowPlan {
  bool decided = false;
  bool plain_only = false;  // not worth looking for sideways moves
  std::vector<SideShift> side;
  int shift = -1;  // index into `side`, -1: none
  int erase = -1;  // erase_from for draw_plain
  // For trying orders of rows: where drawing the row starts (the first
  // move and colours), what the rest of it costs from there, and the
  // cursor and colours it leaves.
  bool measured = false;
  int entry_x = 0, entry_y = 0, entry_attr = 0x07;
  bool entry_blank = false;
  size_t rest = 0;
  Pen exit;
};

void draw_row_as(Painter& p, int y, TermColumn* H, const TermColumn* W, const RowPlan& plan, int shift, int erase) {
  if (shift >= 0) apply_side_shift(p, y, H, plan.side[static_cast<size_t>(shift)]);
  draw_plain(p, y, H, W, erase);
}

// Draws row y the cheapest way found: plainly, erasing the blank tail, or
// after moving content sideways.
void draw_row(Painter& p, int y, TermColumn* H, const TermColumn* W, RowPlan& plan) {
  if (plan.decided) {
    draw_row_as(p, y, H, W, plan, plan.shift, plan.erase);
    return;
  }
  Painter best(true);
  TermColumn best_row[SCREEN_W];
  bool have_best = false;
  auto consider = [&](int shift, int erase) {
    Painter q(true);
    q.pen = p.pen;
    q.bce = p.bce;
    TermColumn row[SCREEN_W];
    std::copy(H, H + SCREEN_W, row);
    draw_row_as(q, y, row, W, plan, shift, erase);
    if (!have_best || q.size() < best.size()) {
      best = q;
      std::copy(row, row + SCREEN_W, best_row);
      have_best = true;
      plan.shift = shift;
      plan.erase = erase;
    }
  };
  consider(-1, -1);
  if (best.size() > 12 && !plan.plain_only) {
    plan.side = side_shifts(H, W);
    for (size_t i = 0; i < plan.side.size(); ++i) consider(static_cast<int>(i), -1);
  }
  // Then the blank tail erased, after the best of those.
  int tail = blank_tail(W);
  if (tail >= 0) consider(plan.shift, tail);
  plan.decided = true;
  if (p.counting()) {
    p.adopt(best);
    std::copy(best_row, best_row + SCREEN_W, H);
  } else {
    draw_row_as(p, y, H, W, plan, plan.shift, plan.erase);
  }
}

using Screen = TermColumn[SCREEN_H][SCREEN_W];
struct Frame {
  Screen rows;  // left as it comes: filled before use
};

bool row_same(const TermColumn* H, const TermColumn* W) {
  for (int x = 0; x < SCREEN_W; ++x)
    if (!same(H[x], W[x])) return false;
  return true;
}

bool row_similar(const TermColumn* H, const TermColumn* W) {
  int differ = 0;
  for (int x = 0; x < SCREEN_W; ++x)
    if (!same(H[x], W[x]) && ++differ > kMaxDiffer) return false;
  return true;
}

// A block of rows that moved (lines inserted or removed, the view
// scrolled; their line numbers may differ): rows first..last of the wanted
// screen are mostly the rows `by` higher (by > 0: they moved down) or
// lower of the shown one.
struct Shift {
  int first = 0, last = -1, by = 0;
};

// `maybe`: the rows that may differ (null: any).
Shift find_shift(const Screen& H, const Screen& W, const bool* maybe) {
  Shift best;
  int8_t sim[SCREEN_H][SCREEN_H];  // [wanted row][shown row]: 1 similar, 0 not, -1 not looked at
  std::memset(sim, -1, sizeof sim);
  auto similar = [&](int y, int z) {
    if (sim[y][z] < 0) sim[y][z] = row_similar(H[z], W[y]);
    return sim[y][z] == 1;
  };
  bool stale[SCREEN_H];
  int changed_rows = 0;
  for (int y = 0; y < SCREEN_H; ++y) {
    if (maybe && !maybe[y]) sim[y][y] = 1;
    changed_rows += stale[y] = !similar(y, y);
  }
  if (changed_rows < 2) return best;
  // The offsets at which some changed row was shown before.
  bool offset[2 * SCREEN_H] = {};
  for (int y = 0; y < SCREEN_H; ++y)
    if (stale[y])
      for (int z = 0; z < SCREEN_H; ++z)
        if (z != y && similar(y, z)) offset[y - z + SCREEN_H] = true;
  int best_gain = 1;  // rows that the move lines up; two at least
  for (int by = 1 - SCREEN_H; by < SCREEN_H; ++by) {
    if (!offset[by + SCREEN_H]) continue;
    for (int y = 0; y < SCREEN_H;) {
      auto moved_here = [&](int r) {
        int from = r - by;
        return from >= 0 && from < SCREEN_H && similar(r, from);
      };
      if (!moved_here(y)) {
        ++y;
        continue;
      }
      int a = y, gain = 0;
      for (; y < SCREEN_H && moved_here(y); ++y) gain += stale[y];
      if (gain > best_gain || (gain == best_gain && best.by != 0 && std::abs(by) < std::abs(best.by))) {
        best_gain = gain;
        best = Shift{a, y - 1, by};
      }
    }
  }
  return best;
}

// Moves rows on the terminal: a scrolling region around the block (unless
// it reaches the last row), insert or delete line, the region back.
void apply_shift(Painter& p, Screen* H, const Shift& sh) {
  int k = std::abs(sh.by);
  int top = sh.by > 0 ? sh.first - k : sh.first;
  int bottom = sh.by > 0 ? sh.last : sh.last + k;
  bool region = bottom != SCREEN_H - 1;
  if (region) {
    p.add("\x1b[");
    p.add_number(top + 1);
    p.add(';');
    p.add_number(bottom + 1);
    p.add('r');
    p.pen.x = p.pen.y = -1;  // the cursor goes home
  }
  p.move(0, top);
  p.csi(k, sh.by > 0 ? 'L' : 'M');
  p.pen.x = -1;  // some terminals put the cursor in the first column
  if (region) {
    p.add("\x1b[r");
    p.pen.x = p.pen.y = -1;
  }
  if (!H) return;  // only counting the bytes
  Screen& S = *H;
  const size_t rows = static_cast<size_t>(sh.last - sh.first + 1);
  std::memmove(S[sh.first], S[sh.first - sh.by], rows * sizeof S[0]);
  int blank_from = sh.by > 0 ? top : sh.last + 1;
  for (int y = blank_from; y < blank_from + k; ++y) std::fill(S[y], S[y] + SCREEN_W, p.erased());
}

// Places the cursor at (cx, cy): moved there, or, when it is a few columns
// further along its row, by writing what those columns show again where
// that is shorter.
void place_cursor(Painter& p, const Screen& W, int cx, int cy) {
  if (p.pen.y == cy && p.pen.x >= 0 && cx > p.pen.x && cx < SCREEN_W && !right_half(W[cy][cx]) &&
      rewrite_cheaper(p, p.pen.x, cx, cy, W[cy], false)) {
    for (int x = p.pen.x; x < cx; ++x) {
      if (W[cy][x].kind == K::WideR) continue;
      p.colours(W[cy][x].attr, blank(W[cy][x]));
      p.add_cp(W[cy][x].cp);
    }
    p.pen.x = cx;
    return;
  }
  p.move(cx, cy);
}

// Draws the rows that differ, in the order that costs least where there are
// few of them, and places the cursor.
// `maybe`: the rows that may differ (null: any); `decided`: how rows are
// drawn where that is known already (null: nowhere).
void draw_rows(Painter& p, Screen& H, const Screen& W, int cx, int cy, const bool* maybe,
               const RowPlan* decided = nullptr) {
  int dirty[SCREEN_H];
  int n = 0;
  for (int y = 0; y < SCREEN_H; ++y)
    if ((!maybe || maybe[y]) && !row_same(H[y], W[y])) dirty[n++] = y;
  RowPlan plan[SCREEN_H];
  if (decided)
    for (int i = 0; i < n; ++i) plan[i] = decided[dirty[i]];
  if (n < 2 || n > kOrderRows) {
    for (int i = 0; i < n; ++i) draw_row(p, dirty[i], H[dirty[i]], W[dirty[i]], plan[i]);
    place_cursor(p, W, cx, cy);
    return;
  }
  // Each row measured once from where it starts; an order costs the ways
  // from one row to the next and the rows' rest.
  for (int i = 0; i < n; ++i) {
    RowPlan& r = plan[i];
    TermColumn row[SCREEN_W];
    Painter first(true);
    first.pen = p.pen;
    first.bce = p.bce;
    std::copy(H[dirty[i]], H[dirty[i]] + SCREEN_W, row);
    draw_row(first, dirty[i], row, W[dirty[i]], r);
    r.entry_x = first.first_x >= 0 ? first.first_x : 0;
    r.entry_y = first.first_x >= 0 ? first.first_y : dirty[i];
    r.entry_attr = first.first_attr >= 0 ? first.first_attr : 0x07;
    r.entry_blank = first.first_blank;
    Painter rest(true);
    rest.pen = Pen{r.entry_x, r.entry_y, fg_of(static_cast<uint8_t>(r.entry_attr)), bg_of(static_cast<uint8_t>(r.entry_attr))};
    rest.bce = p.bce;
    std::copy(H[dirty[i]], H[dirty[i]] + SCREEN_W, row);
    draw_row(rest, dirty[i], row, W[dirty[i]], r);
    r.rest = rest.size();
    r.exit = rest.pen;
  }
  size_t best_size = 0;
  int best_order[kOrderRows];
  int order[kOrderRows];
  for (int i = 0; i < n; ++i) order[i] = i;
  do {
    Painter q(true);
    q.pen = p.pen;
    q.bce = p.bce;
    for (int i = 0; i < n; ++i) {
      const RowPlan& r = plan[order[i]];
      q.move(r.entry_x, r.entry_y);
      q.colours(static_cast<uint8_t>(r.entry_attr), r.entry_blank);
      q.add_count(r.rest);
      q.pen = r.exit;
    }
    place_cursor(q, W, cx, cy);
    if (best_size == 0 || q.size() < best_size) {
      best_size = q.size();
      std::copy(order, order + n, best_order);
    }
  } while (std::next_permutation(order, order + n));
  for (int i = 0; i < n; ++i) {
    int r = best_order[i];
    draw_row(p, dirty[r], H[dirty[r]], W[dirty[r]], plan[r]);
  }
  place_cursor(p, W, cx, cy);
}

}  // namespace

void term_row_image(const ScreenCell* cells, TermColumn* out) {
  int starts[SCREEN_W];
  int n = 0;
  for (int x = 0; x < SCREEN_W;) {
    starts[n++] = x;
    const Glyph gl = glyph_at(cells, SCREEN_W, x);
    uint32_t cp[2] = {' ', ' '};
    std::string_view s(gl.text, gl.len);
    int k = 0;
    while (!s.empty() && k < 2) {
      int m = utf8_decode(s, &cp[k]);
      if (m <= 0) break;
      ++k;
      s.remove_prefix(static_cast<size_t>(m));
    }
    if (gl.span != 2) {
      out[x] = TermColumn{cp[0], gl.attr, K::Narrow};
    } else if (k == 1) {
      out[x] = TermColumn{cp[0], gl.attr, K::WideL};
      out[x + 1] = TermColumn{cp[0], gl.attr, K::WideR};
    } else if (gl.reposition) {
      out[x] = TermColumn{cp[0], gl.attr, K::AmbL};
      out[x + 1] = TermColumn{cp[0], gl.attr, K::AmbR};
    } else {
      out[x] = TermColumn{cp[0], gl.attr, K::Narrow};
      out[x + 1] = TermColumn{cp[1], gl.attr, K::Narrow};
    }
    x += gl.span == 2 ? 2 : 1;
  }
  // Blank cells at the end of a line of braille, up to its end mark (◇ or
  // ◆): plain blanks. Indentation and spaces between words stay cells.
  for (int i = n - 1; i >= 0; --i) {
    int x = starts[i];
    uint8_t c = cells[x].ch;
    bool pair = i + 1 < n ? starts[i + 1] == x + 2 : x + 2 == SCREEN_W;
    if (!pair && (c == ' ' || c == 0)) continue;
    if (!pair) break;
    uint8_t t = cells[x + 1].ch;
    if (c == 0x81 && (t == 0x9E || t == 0x9F)) continue;
    if (c != 0xF0 || t != 0x40) break;
    out[x] = out[x + 1] = TermColumn{' ', cells[x].attr, K::Narrow};
  }
}

std::string sgr_for_attr(uint8_t attr) {
  Painter p;
  p.colours(attr, false);
  return p.take();
}

std::string render_update(TermState& t, const ScreenModel& want) {
  static_assert(sizeof(Screen) == sizeof t.col);
  // Rows of the model unchanged since the last update are what the terminal
  // shows already: the terminal's own columns are the wanted ones there.
  std::unique_ptr<Frame> wanted(new Frame);  // too big for every caller's stack
  Screen& W = wanted->rows;
  bool changed[SCREEN_H];
  int n_changed = 0;
  for (int y = 0; y < SCREEN_H; ++y) {
    n_changed += changed[y] = !t.known || std::memcmp(want.cell[y], t.drawn[y], sizeof want.cell[y]) != 0;
    if (changed[y])
      term_row_image(want.cell[y], W[y]);
    else
      std::copy(t.col[y], t.col[y] + SCREEN_W, W[y]);
  }
  Painter p;
  p.pen = Pen{t.x, t.y, t.fg, t.bg};
  p.bce = t.bce;
  Screen& H = t.col;  // what the terminal shows, kept up to date as it is drawn
  if (!t.known) {
    p.pen = Pen{};  // where the cursor is and the colours are unknown too
    // Cleared in the colours of most blank columns, which then stay as they are.
    int count[256] = {};
    for (int y = 0; y < SCREEN_H; ++y)
      for (int x = 0; x < SCREEN_W; ++x)
        if (blank(W[y][x])) ++count[W[y][x].attr];
    uint8_t attr = static_cast<uint8_t>(std::max_element(count, count + 256) - count);
    if (count[attr] == 0) attr = 0x07;
    p.colours(attr, false);
    p.add("\x1b[2J");
    for (auto& row : H) std::fill(row, row + SCREEN_W, t.bce ? TermColumn{' ', attr, K::Narrow} : p.erased());
  }
  const int cx = std::clamp(want.cur_x, 1, SCREEN_W) - 1, cy = std::clamp(want.cur_y, 1, SCREEN_H) - 1;

  // Rows that moved: moved by the terminal where that comes out shorter,
  // a few blocks at most (text flowing past a page line moves in two).
  std::vector<Shift> shifts;
  if (t.known && n_changed > 1) {
    std::unique_ptr<Frame> probe(new Frame);
    Screen& S = probe->rows;
    std::memcpy(S, H, sizeof S);
    Painter q(true);
    q.bce = p.bce;
    for (int round = 0; round < 4; ++round) {
      Shift sh = find_shift(S, W, round == 0 ? changed : nullptr);
      if (sh.by == 0) break;
      apply_shift(q, &S, sh);
      shifts.push_back(sh);
    }
  }
  size_t use = 0;
  std::vector<RowPlan> decided(SCREEN_H);
  if (!shifts.empty()) {
    // Each row's cost by where its shown content comes from (a row of H,
    // or -1: blank after the moves), counted once and summed for each
    // number of moves taken.
    std::vector<int> cost(static_cast<size_t>(SCREEN_H) * (SCREEN_H + 1), -1);
    std::vector<RowPlan> plans(cost.size());
    auto row_cost = [&](int y, int from) {
      size_t i = static_cast<size_t>(y * (SCREEN_H + 1) + from + 1);
      int& c = cost[i];
      if (c < 0) {
        Painter q(true);
        q.pen.fg = p.pen.fg;
        q.pen.bg = p.pen.bg;
        q.bce = p.bce;
        TermColumn row[SCREEN_W];
        if (from >= 0)
          std::copy(H[from], H[from] + SCREEN_W, row);
        else
          std::fill(row, row + SCREEN_W, p.erased());
        // A row that moved here shows nearly what is wanted (or nothing).
        plans[i].plain_only = from != y;
        if (!row_same(row, W[y])) draw_row(q, y, row, W[y], plans[i]);
        c = static_cast<int>(q.size());
      }
      return c;
    };
    size_t best = 0;
    int from[SCREEN_H];
    for (int y = 0; y < SCREEN_H; ++y) from[y] = y;
    Painter moves(true);
    moves.pen = p.pen;
    moves.bce = p.bce;
    for (size_t n = 0; n <= shifts.size(); ++n) {
      if (n > 0) {
        const Shift& sh = shifts[n - 1];
        apply_shift(moves, nullptr, sh);
        int k = std::abs(sh.by);
        std::memmove(from + sh.first, from + sh.first - sh.by, static_cast<size_t>(sh.last - sh.first + 1) * sizeof *from);
        int blank_from = sh.by > 0 ? sh.first - k : sh.last + 1;
        for (int y = blank_from; y < blank_from + k; ++y) from[y] = -1;
      }
      size_t total = moves.size();
      for (int y = 0; y < SCREEN_H; ++y) total += static_cast<size_t>(row_cost(y, from[y]));
      if (n == 0 || total < best) {
        best = total;
        use = n;
        for (int y = 0; y < SCREEN_H; ++y) decided[y] = plans[static_cast<size_t>(y * (SCREEN_H + 1) + from[y] + 1)];
      }
    }
  }
  for (size_t i = 0; i < use; ++i) apply_shift(p, &H, shifts[i]);
  draw_rows(p, H, W, cx, cy, use ? nullptr : changed, shifts.empty() ? nullptr : decided.data());

  std::string out;
  bool visible = t.cursor_visible == 1;
  if (p.size() > kHideAbove && t.cursor_visible != 0) {
    out += "\x1b[?25l";  // not seen jumping about while a large update is drawn
    visible = false;
    t.cursor_visible = 0;
  }
  out += p.take();
  if (t.cursor_blink != static_cast<int>(want.cursor_blink)) out += want.cursor_blink ? "\x1b[1 q" : "\x1b[2 q";
  if (t.cursor_visible != static_cast<int>(want.cursor_visible) || (want.cursor_visible && !visible))
    out += want.cursor_visible ? "\x1b[?25h" : "\x1b[?25l";

  t.known = true;
  std::memcpy(t.drawn, want.cell, sizeof t.drawn);
  t.fg = p.pen.fg;
  t.bg = p.pen.bg;
  t.x = p.pen.x;
  t.y = p.pen.y;
  t.cursor_visible = want.cursor_visible;
  t.cursor_blink = want.cursor_blink;
  return out;
}

void term_state_of(TermState& t, const ScreenModel& shown) {
  t = TermState{};
  t.known = true;
  for (int y = 0; y < SCREEN_H; ++y) term_row_image(shown.cell[y], t.col[y]);
  std::memcpy(t.drawn, shown.cell, sizeof t.drawn);
  t.x = std::clamp(shown.cur_x, 1, SCREEN_W) - 1;
  t.y = std::clamp(shown.cur_y, 1, SCREEN_H) - 1;
  t.cursor_visible = shown.cursor_visible;
  t.cursor_blink = shown.cursor_blink;
}

std::string render_update(const ScreenModel* shown, const ScreenModel& want) {
  std::vector<TermState> state(1);  // too big for every caller's stack
  TermState& t = state[0];
  if (shown) term_state_of(t, *shown);
  return render_update(t, want);
}

std::string too_small_message(int cols, int rows) {
  std::string size = std::to_string(cols) + "x" + std::to_string(rows);
  return utf8_from_cp932("画面を 80x25 以上にしてください (今は " + size + ") - the window must be at least 80x25");
}

std::string render_too_small(int cols, int rows) {
  std::string msg = too_small_message(cols, rows);
  std::string out = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  int used = 0;
  for (std::string_view rest = msg; !rest.empty();) {
    uint32_t cp;
    int n = utf8_decode(rest, &cp);
    if (n <= 0) break;
    used += unicode_is_wide(cp) ? 2 : 1;
    if (used > std::max(cols, 1)) break;
    out.append(rest.substr(0, static_cast<size_t>(n)));
    rest.remove_prefix(static_cast<size_t>(n));
  }
  return out;
}

}  // namespace tavo
