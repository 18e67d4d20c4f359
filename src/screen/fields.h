// One-line input fields: a text field for ink-print text and numbers, a
// braille field for cell strings, and the one-key readers.
#pragma once

#include <cstdint>

#include "screen/prompts.h"

namespace tavo {

constexpr int FIELD_MAX = 256;  // bytes a text field holds

// The fields' state kept between calls.
struct Fields {
  int ex = 0;                    // the text field's cursor, a byte index from 0
  int insflg = 0;                // the text field inserts (1) or overwrites (0)
  int tab_key = 0;               // Tab (and a key read as 0) ends the text field
  int pending_trail = -1;        // the second byte of a character typed through an input method
  char buf[FIELD_MAX + 2] = {};  // the text being edited
  uint8_t kbuf[FIELD_MAX + 2] = {};  // per byte: 1 first, 2 second byte of a double-byte character
  int L = 0;                     // the field's length in bytes

  uint8_t* ten_edpt = nullptr;   // the braille field's buffer (the caller's string)
  int t_mlen = 0;                // cells in the braille field
  int t_max = 0;                 // cells it may hold
  int t_xx = 0, t_yy = 0;        // its screen position
  int ins = 1;                   // the braille field inserts (1) or overwrites (0)
  int ten_i_flg = 0;             // a braille field is being edited
  char tmp_buf[164] = {};        // the answer of a numeric prompt
};
extern Fields fields;

// The numeric prompts: page to jump to, line to jump to, beep position.
extern const INPUT_PRM i_prm[3];

// Edits `dst` (its length is the field's) at the cursor; `view` columns of
// it show when it is wider than its place on the screen (0: all of it).
// The first character typed replaces a default not yet edited; ^Y empties
// the field; a character that does not fit is refused with the error beep.
int Input(char* dst, int num_flg, int pos, int view = 0);
// One key for the fields and the one-key answers. A routing key of the
// braille display comes as FIELD_ROUTE plus the field's character (from
// 1); input1 and input_1 never give it.
constexpr int FIELD_ROUTE = 0x1000;
int Input1();
int input1();
int input_1();

void fields_reset();

}  // namespace tavo
