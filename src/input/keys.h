// Key reading: physical keys into 16-bit key codes, key codes into command
// codes, and the small polls long operations use.
#pragma once

#include <cstdint>
#include <string>

#include "input/romaji.h"
#include "keyboard/kbd.h"
#include "keyboard/key_codes.h"

namespace tavo {

// The key reader's state between polls.
struct KeyReader {
  KeyPress last_press;     // the press behind the key code cmd_inkey returned last
  int sts = 0;             // modifier state of the current poll
  int sts_o = 0;           // the state at the previous poll
  int old_ch = 0;          // character of the key taken before
  uint64_t old_ch_us = 0;  // and when it came
  Key old_key = Key::None; // that key itself, to tell a repeat
  uint32_t old_base = 0;   // ... from another key
  int old_ctrl = 0;        // ... and whether Ctrl was held with it
  int ten[8] = {};         // dot flags of the chord being collected (1..6)
  int ten_rev = 0;         // the dot keys are mirrored (reverse mode)
  // Told when Shift or Ctrl goes down or up while keys are waited for:
  // 0 none, 1 Shift, 2 Ctrl (the screen shows their function-key labels).
  void (*on_mods)(int) = nullptr;

  // Kana and romaji on the full keyboard.
  RomaState roma;            // the syllable being typed and what it gave
  int echo_x = 1, echo_y = 1;  // where its keys are shown (the cursor when it began)
  bool echo_shown = false;   // keys of it are on the screen
  // Redraws the line (or field) being typed into, to erase the keys shown.
  void (*on_echo_end)() = nullptr;
  // Shows the input method and follow level (status line, F10 label).
  void (*on_input_mode)() = nullptr;
  // Work put off until typing stops (the recovery copy): when it is due on
  // the machine clock (0: nothing owed), and the work. It is done in the
  // wait for a key once due, only while no key is queued.
  uint64_t (*idle_due)() = nullptr;
  void (*on_idle)() = nullptr;
};
extern KeyReader input;

// Key codes only the braille display gives: a cell typed on its braille
// keys (the cell in the low byte) and a routing key (the line's cell, from
// 1, in the low byte).
constexpr unsigned DISPLAY_CELL = 0xFB00;
constexpr unsigned DISPLAY_ROUTE = 0xFA00;
// What get_key returns for a routing key: a command code past the command
// table (no handler runs), with the cell in `display_route`.
constexpr int PIN_ROUTE = 0x200;
extern int display_route;

// The next key of the braille display for the editor, as a key code (0:
// none). The Braille Note's cursor key is served here; text the BrlAPI
// display types goes into the keyboard buffer, to be read as typed.
unsigned display_key();
// Puts text typed on the braille display (CP932) into the keyboard buffer.
void display_type_text(const std::string& cp932);

int get_key(unsigned* ch, int* cmd_key);
unsigned cmd_inkey();
// The code cmd_text_inkey gives for a press that types a character with no
// one-byte form (an input method's text); the character is in
// input.last_press.text.
constexpr unsigned TEXT_KEY = 0xFFFE;
unsigned cmd_text_inkey();
int conv_key_code(unsigned code);
int check_two_key(int c);
// sts1, or 0 when the Ctrl key `k` (character byte c) is the key before
// it repeating; remembers it.
int check_ten_key(int c, int sts1, const KeyPress& k);
// Remembers a key taken (its character byte, Ctrl held or not): a key
// after another one is no repeat of the one before that.
void remember_key(int c, const KeyPress& k, bool ctrl);
// Without key releases, the same Ctrl key again within this time of the
// one before is its auto-repeat.
constexpr uint64_t REPEAT_PACE_US = 70'000;
int sence_key();
int inkey();
void key_click();

// The key value of a press with the modifier state `state`, or -1 when the
// key has none (F11, F12, keypad 5 without Num Lock ...).
int key_value(const KeyPress& k, int state);
// The value of a function key (F1-F10) or an editing key (cursor keys,
// Home, End, Page Up/Down, Insert, Delete, the keypad without Num Lock),
// the same in the editor and in text fields; -1 for any other key.
int editing_key_value(const KeyPress& k);

// One step of a wait for the keyboard: queued speech goes to the port as
// fast as the port takes it, then input (or a moment, at most `max_us`
// when that is not negative) is waited for.
void wait_input_step(int64_t max_us = -1);
// Waits for one key and gives it back as key code (for "press a key" waits).
void wait_any_key();

// Resets the reader state (start-up and tests).
void keys_reset();

}  // namespace tavo
