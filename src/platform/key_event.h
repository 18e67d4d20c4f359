// Physical key events as the machine layer reports them. Turning them into the
// editor's key codes is the input subsystem's job.
#pragma once

#include <cstdint>

namespace tavo {

enum class Key : uint16_t {
  None = 0,
  Char,  // a printable key; `base` names the key, `text` what it types
  Escape,
  Enter,
  Tab,
  Backspace,
  Insert,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Up,
  Down,
  Left,
  Right,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // Keypad keys stay distinct from the top row whatever Num Lock says.
  KP0, KP1, KP2, KP3, KP4, KP5, KP6, KP7, KP8, KP9,
  KPDecimal, KPDivide, KPMultiply, KPMinus, KPPlus, KPEnter, KPEqual,
  // Modifier and lock keys (only terminals with the kitty protocol report them).
  ShiftL, ShiftR, CtrlL, CtrlR, AltL, AltR, SuperL, SuperR, CapsLock, NumLock,
  // Japanese keyboard: conversion and non-conversion keys.
  Henkan,
  Muhenkan,
  // Pause/Break: with Ctrl it is the break that stops a running operation.
  Pause,
};

enum class KeyKind : uint8_t { Press, Repeat, Release };

enum KeyMod : uint8_t {
  MOD_SHIFT = 1,
  MOD_ALT = 2,
  MOD_CTRL = 4,
};

struct KeyEvent {
  Key key = Key::None;
  KeyKind kind = KeyKind::Press;
  uint8_t mods = 0;   // modifiers held with this event, lock bits masked off
  // For Key::Char: the key's unshifted character, lower case ('f', '5', ';').
  // For Ctrl+letter without the kitty protocol it is still the letter.
  uint32_t base = 0;
  // The character the press types, as a Unicode code point (shifted, kana
  // from an input method); 0 when the press types nothing.
  uint32_t text = 0;
  uint64_t t_us = 0;  // arrival time on the machine clock
};

inline bool is_modifier_key(Key k) {
  switch (k) {
    case Key::ShiftL: case Key::ShiftR: case Key::CtrlL: case Key::CtrlR: case Key::AltL:
    case Key::AltR: case Key::SuperL: case Key::SuperR: case Key::CapsLock: case Key::NumLock:
      return true;
    default:
      return false;
  }
}

}  // namespace tavo
