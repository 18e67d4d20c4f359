// Key reading: physical keys into 16-bit key codes, key codes into command
// codes, and the small polls long operations use.
#pragma once

#include <cstdint>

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
};
extern KeyReader input;

int get_key(unsigned* ch, int* cmd_key);
unsigned cmd_inkey();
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
// fast as the port takes it, then input (or a moment) is waited for.
void wait_input_step();
// Waits for one key and gives it back as key code (for "press a key" waits).
void wait_any_key();

// Resets the reader state (start-up and tests).
void keys_reset();

}  // namespace tavo
