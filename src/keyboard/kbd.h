// The keyboard buffer between the machine's key events and the key readers:
// presses (and repeats) wait here to be taken one at a time; releases and
// modifier keys are only seen by the chord sensor.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/key_event.h"

namespace tavo {

struct KeyPress {
  Key key = Key::None;
  uint32_t base = 0;   // unshifted character of a Key::Char
  uint32_t text = 0;   // code point typed, 0 for none
  uint8_t mods = 0;
  bool repeat = false;
  uint64_t t_us = 0;
};

// Events put back in front of the machine's, and the non-conversion key.
struct Keyboard {
  std::deque<KeyEvent> pending;  // events put back, taken before the machine's
  bool nfer_down = false;        // the non-conversion key is held
  bool after_escape = false;     // the last key taken was ESC
  int quitting = 0;              // the quit questions are being asked
  bool nfer_next = false;        // the next text key is a short-phrase call (its stand-in key was pressed)
};
extern Keyboard keyboard;

// The single-byte CP932 character a press types (ASCII or half-width
// katakana), or 0.
uint8_t kbd_char(const KeyPress& k);

// The character byte a press gives the keyboard routines (the control code
// for Ctrl+letter), or 0.
uint8_t key_char_byte(const KeyPress& k);

// True when a press is waiting (releases in front of it are absorbed).
bool kbd_hit();
// Takes the next press; false when none is waiting.
bool kbd_take(KeyPress& k);
// Waits until a press is waiting or the time is up (negative: no limit).
bool kbd_wait(int64_t timeout_us);
// Empties the keyboard buffer.
void kbd_flush();
// Modifiers held now.
uint8_t kbd_mods();

// Raw events for the chord sensor: the next event of any kind within the
// time given, and putting one back in front.
bool kbd_raw_next(KeyEvent& ev, int64_t timeout_us);
void kbd_unget(const KeyEvent& ev);

// While the screen is hidden only the way out is taken: ESC, then the quit
// command's keys, and every answer to the quit questions (`quitting` set
// for as long as they are asked). Other presses are dropped with a beep.
struct QuitQuestions {
  QuitQuestions() { ++keyboard.quitting; }
  ~QuitQuestions() { --keyboard.quitting; }
};

// The non-conversion key is held, or its stand-in was pressed before this
// key: the text key is a short-phrase call.
bool kbd_nfer_down();
// The stand-in of the non-conversion key: the next text key is a
// short-phrase call; kbd_nfer_done() once a key has been read with it.
void kbd_nfer_next();
void kbd_nfer_done();

}  // namespace tavo
