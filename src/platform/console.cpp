#include "platform/console.h"

#include "base/settings.h"

#include <algorithm>
#include <cstring>

namespace tavo {

Console con;

namespace {

constexpr int kColorTable[16] = {0, 0, 1, 1, 4, 4, 5, 5, 2, 2, 3, 3, 6, 6, 7, 7};

int clamp_x(int x) { return std::clamp(x, 1, SCREEN_W); }
int clamp_y(int y) { return std::clamp(y, 1, SCREEN_H); }

void sync_cursor() {
  con.vram.cur_x = con.cur_x;
  con.vram.cur_y = con.cur_y;
}

// Writes one byte at the cursor and advances; at the end of a row the
// cursor wraps to the next one, and past the last row the screen scrolls.
void store_byte(uint8_t c) {
  if (con.cur_x > SCREEN_W) {
    con.cur_x = 1;
    ++con.cur_y;
  }
  if (con.cur_y > SCREEN_H) {
    movetext(1, 2, SCREEN_W, SCREEN_H, 1, 1);
    con.cur_y = SCREEN_H;
  }
  con.vram.cell[con.cur_y - 1][con.cur_x - 1] = ScreenCell{c, static_cast<uint8_t>(con.atrdv)};
  ++con.cur_x;
}

}  // namespace

void console_reset() {
  for (auto& row : con.vram.cell)
    for (auto& c : row) c = ScreenCell{' ', 0x07};
  con.cur_x = con.cur_y = 1;
  con.atrv = ATR_NEUTRAL;
  con.back_atrv = 0;
  con.def_sts = 0;
  con.atrdv = screen_attr(con.atrv);
  con.vram.cursor_visible = true;
  con.vram.cursor_blink = true;
  sync_cursor();
}

int screen_attr(int a) {
  int colour = kColorTable[(a >> 4) & 0x0F];
  // A reversed colour is its own background; the blue background goes
  // under plain text only (adding it to a reversed colour turned cyan red).
  if (a & ATR_REVERSE) return colour * 16;
  return (colour + con.back_atrv) & 0xFF;
}

void color_setting(int role, int code) {
  if (role < 0 || role >= COLOR_ROLES) return;
  static constexpr int kBits[10] = {0x00, 0x40, 0x80, 0xC0, 0x20, 0x60, 0xA0, 0xE0, 0xE0, 0xE0};
  int a = kBits[std::clamp(code % 10, 0, 9)];
  switch ((code / 10) % 10) {
    case 1: a |= ATR_REVERSE; break;
    case 2: a |= ATR_BLINK; break;
    case 3: a |= ATR_REVERSE | ATR_BLINK; break;
    default: break;
  }
  con.color_code[role] = code;
  con.color_type[role] = a | ATR_VISIBLE;
}

void back_color_set(int on) {
  on = on ? 1 : 0;
  if (on == con.def_sts) return;
  con.def_sts = on;
  con.back_atrv = on ? 0x10 : 0;
  con.atrdv = screen_attr(con.atrv);
}

void gotoxy(int x, int y) {
  con.cur_x = clamp_x(x);
  con.cur_y = clamp_y(y);
  sync_cursor();
}

int wherex() { return con.cur_x; }
int wherey() { return con.cur_y; }

void get_cursor_pos(int* x, int* y) {
  *x = wherex();
  *y = wherey();
}

void textattr(int newattr) {
  con.atrv = newattr & 0xFF;
  con.atrdv = screen_attr(con.atrv);
}

void putch(int c) {
  uint8_t b = static_cast<uint8_t>(c);
  if (b == 7) {
    machine().bell(1);
    return;
  }
  store_byte(b);
  sync_cursor();
}

void cputs(const char* s) {
  for (; *s; ++s) {
    uint8_t b = static_cast<uint8_t>(*s);
    switch (b) {
      case '\r': con.cur_x = 1; break;
      case '\n':
        if (con.cur_y >= SCREEN_H)
          movetext(1, 2, SCREEN_W, SCREEN_H, 1, 1);
        else
          ++con.cur_y;
        break;
      case '\b':
        if (con.cur_x > 1) --con.cur_x;
        break;
      case 7: machine().bell(1); break;
      default: store_byte(b); break;
    }
  }
  if (con.cur_x > SCREEN_W) con.cur_x = SCREEN_W;
  sync_cursor();
}

void vram_out(int x, int y, int atrb, const char* cstr, int clear_eol) {
  if (x != 0) gotoxy(x, y);
  int row = con.cur_y;
  int save = con.atrv;
  textattr(atrb);
  // The text stays on its row: what does not fit is cut.
  ScreenCell* line = con.vram.cell[con.cur_y - 1];
  const uint8_t a = static_cast<uint8_t>(con.atrdv);
  int col = con.cur_x;
  for (const char* p = cstr; *p && col <= SCREEN_W; ++p, ++col) line[col - 1] = ScreenCell{static_cast<uint8_t>(*p), a};
  con.cur_x = col;
  bool full = con.cur_x > SCREEN_W;
  if (full) con.cur_x = SCREEN_W;
  sync_cursor();
  if (clear_eol && con.cur_y == row && !full) clreol();
  textattr(save);
}

void clreol() {
  int x = con.cur_x, y = con.cur_y;
  for (int i = x; i <= SCREEN_W; ++i)
    con.vram.cell[y - 1][i - 1] = ScreenCell{' ', static_cast<uint8_t>(con.atrdv)};
  con.cur_x = x;
  con.cur_y = y;
  sync_cursor();
}

void clrscr() {
  for (auto& row : con.vram.cell)
    for (auto& c : row) c = ScreenCell{' ', static_cast<uint8_t>(con.atrdv)};
  gotoxy(1, 1);
}

void textmode(int) { clrscr(); }

void textcursor(int flags) {
  con.vram.cursor_visible = (flags & 1) != 0;
  con.vram.cursor_blink = (flags & 2) == 0;
}

void gettext(int left, int top, int right, int bottom, uint8_t* buf) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const ScreenCell& c = con.vram.cell[clamp_y(y) - 1][clamp_x(x) - 1];
      *buf++ = c.ch;
      *buf++ = c.attr;
    }
}

void puttext(int left, int top, int right, int bottom, const uint8_t* buf) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      ScreenCell& c = con.vram.cell[clamp_y(y) - 1][clamp_x(x) - 1];
      c.ch = *buf++;
      c.attr = *buf++;
    }
}

void movetext(int left, int top, int right, int bottom, int, int desttop) {
  left = clamp_x(left);
  right = clamp_x(right);
  if (desttop == top) return;
  auto copy_row = [&](int from, int to) {
    for (int x = left; x <= right; ++x) con.vram.cell[to - 1][x - 1] = con.vram.cell[from - 1][x - 1];
  };
  auto blank_row = [&](int y) {
    for (int x = left; x <= right; ++x) con.vram.cell[y - 1][x - 1] = ScreenCell{' ', 0};
  };
  if (desttop > top) {
    int n = desttop - top;
    int last = std::min(bottom + n, SCREEN_H);
    for (int y = last; y >= top + n; --y) copy_row(y - n, y);
    for (int y = top; y < top + n && y <= last; ++y) blank_row(y);
  } else {
    int n = top - desttop;
    for (int y = desttop; y + n <= bottom; ++y) copy_row(y + n, y);
    for (int y = std::max(desttop, bottom - n + 1); y <= bottom; ++y) blank_row(y);
  }
}

void cursor(int flg) { textcursor(flg | (cfg.cur_brink ? 0 : 2)); }

void screen_flush() { machine().present(con.vram); }

void delay(int n) {
  if (n <= 0) return;
  screen_flush();
  machine().sleep_us(static_cast<uint64_t>(n) * 500);
}

void beep(int n) { machine().tone(n); }

void dmy_wait() {}

void s_beep() { machine().bell(1); }
void d_beep() { machine().bell(2); }
void t_beep() { machine().bell(3); }
void c_beep() { beep(10); }
void c_beep2() { beep(70); }
void toggle_beep(int on) {
  if (cfg.beep_msg) on ? s_beep() : d_beep();
}

}  // namespace tavo
