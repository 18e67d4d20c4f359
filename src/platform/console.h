// The text screen primitives: an 80x25 model of CP932 bytes and attributes
// with a cursor, the colour roles, the speaker and the wait.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace tavo {

// Colour roles.
enum ColorRole { c_ed, c_pge, c_ed_gide, c_sts_lin, c_gide, c_tango, c_sft, c_gyo, c_role8, c_role9 };
constexpr int COLOR_ROLES = 10;

// Program attribute bits.
constexpr int ATR_VISIBLE = 0x01;
constexpr int ATR_BLINK = 0x02;
constexpr int ATR_REVERSE = 0x04;
constexpr int ATR_NEUTRAL = 0xE1;  // white, visible

// The text screen and what it writes with.
struct Console {
  ScreenModel vram;                   // the 80x25 screen
  int cur_x = 1, cur_y = 1;           // the cursor
  int atrv = ATR_NEUTRAL;             // the program attribute written with
  int atrdv = 0x07;                   // the same as a screen attribute
  int back_atrv = 0;                  // background bits
  int def_sts = 0;                    // the last background setting
  int color_type[COLOR_ROLES] = {};   // the screen attribute of each colour role
  int color_code[COLOR_ROLES] = {};   // the two-digit code it came from
};
extern Console con;

void console_reset();  // blank screen, neutral attribute, cursor home

int screen_attr(int program_attr);
void color_setting(int role, int code);
void back_color_set(int on);

void gotoxy(int x, int y);
int wherex();
int wherey();
void get_cursor_pos(int* x, int* y);
void textattr(int newattr);
void putch(int c);
void cputs(const char* s);
void vram_out(int x, int y, int atrb, const char* cstr, int clear_eol);
void clreol();
void clrscr();
void textmode(int mode);
void textcursor(int flags);
void cursor(int flg);

// Rectangles as two bytes per position (character, screen attribute).
void gettext(int left, int top, int right, int bottom, uint8_t* buf);
void puttext(int left, int top, int right, int bottom, const uint8_t* buf);
void movetext(int left, int top, int right, int bottom, int destleft, int desttop);

// Bring the real screen up to date with the model.
void screen_flush();

// Time and sound: units of half a millisecond.
void delay(int n);
void beep(int n);
void dmy_wait();

// The beeps that carry meaning: one bell a prompt, two the end of an
// operation, three an error; the click and the warning-column tone.
void s_beep();
void d_beep();
void t_beep();
void c_beep();
void c_beep2();
// The beeps of a switch when message beeps are on: one for on, two for off.
void toggle_beep(int on);

}  // namespace tavo
