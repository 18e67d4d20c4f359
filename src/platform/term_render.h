// What the terminal machine writes to draw the screen model: pure functions
// from models to bytes, so that the output can be checked without a tty.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace tavo {

// SGR for a screen attribute: foreground bits 0-3, background bits 4-7,
// colours in the PC order (black blue green cyan red magenta yellow white),
// bit 3 of each the bright form.
std::string sgr_for_attr(uint8_t attr);

// One terminal column as the terminal shows it.
struct TermColumn {
  enum Kind : uint8_t {
    Narrow,   // a one-column glyph (a blank is the space)
    WideL,    // a two-column glyph, and its right half
    WideR,
    AmbL,     // a glyph that the terminal may draw one or two columns wide, and
    AmbR,     // the column after it (blank, or the glyph's right half)
    Unknown,  // never equal to anything: drawn whatever is wanted
  };
  // (No default values: rows of these are made by the thousand while
  // ways of drawing are compared.)
  uint32_t cp;  // the code point drawn (in both halves of a two-column glyph)
  uint8_t attr;
  Kind kind;
};

// What the terminal is known to show and which state it is in, carried from
// one update to the next so that only changes are sent.
struct TermState {
  bool known = false;  // `col` is what the screen shows
  TermColumn col[SCREEN_H][SCREEN_W];
  ScreenCell drawn[SCREEN_H][SCREEN_W];  // the model rows `col` shows
  int fg = -1, bg = -1;  // colours in force (PC colour numbers 0-15), -1 unknown
  int x = -1, y = -1;    // the cursor (0-based), -1 unknown
  int cursor_visible = -1, cursor_blink = -1;  // -1 unknown
  // Erasing, inserting and deleting fill with the background colour in
  // force (xterm, VTE, kitty, tmux, the Linux console...). Off: in the
  // terminal's own default colours (GNU screen unless told "defbce on"),
  // so blanks are always written.
  bool bce = true;
};

// The terminal columns that show row `cells` of the model. A blank cell of
// the braille font that only blanks, spaces and the line-end marks follow is
// a plain blank: it looks the same, and nothing there is read.
void term_row_image(const ScreenCell* cells, TermColumn* out);

// The bytes that bring the terminal from `term` to showing `want`, and
// `term` updated to match. The shortest update found: cursor moves by the
// cheapest form, colours changed only in the part that changes, shifted
// row content moved by insert/delete character, blank tails erased, rows
// that moved moved by a scrolling region where that saves bytes; the cursor
// shape and visibility sent only when they change. Empty when nothing
// differs. With `term.known` false the screen is cleared and drawn whole.
std::string render_update(TermState& term, const ScreenModel& want);

// The terminal as showing `shown`, with the colours in force unknown and
// the cursor where `shown` has it.
void term_state_of(TermState& t, const ScreenModel& shown);
// The same from a model of what the terminal shows (null: unknown, all of
// it drawn).
std::string render_update(const ScreenModel* shown, const ScreenModel& want);

// A screen that only says the window is too small, cut to its width.
std::string render_too_small(int cols, int rows);

// The message said when the terminal is too small at start, as UTF-8.
std::string too_small_message(int cols, int rows);

}  // namespace tavo
