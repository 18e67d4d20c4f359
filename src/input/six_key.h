// Six-key braille input: dot keys pressed together form one cell.
#pragma once

#include <cstdint>

#include "platform/key_event.h"

namespace tavo {

enum KeyLayout { perk = 0, kani_r = 1, tenk = 2, perk_r = 3, kani = 4, tenk_0 = 5 };

struct LayoutName {
  const char* screen;
  const char* shortname;
};
extern const LayoutName kytype_names[6];

// A physical dot key: a character key by its unshifted character, or a
// keypad key.
struct DotKey {
  Key key;
  uint32_t base;
};


int get_key_6(unsigned* ch, int* cmd_key);
void rev_ten_code();
void keybord_type();
// The dot (1..6) the key carries in the current layout, or 0.
int dot_of_key(Key key, uint32_t base);
// The dot keys of the current layout, dots 1..6.
void ten_code(DotKey out[6]);

}  // namespace tavo
