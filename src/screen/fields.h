// One-line input fields: a text field for ink-print text and numbers, a
// braille field for cell strings, and the one-key readers.
#pragma once

#include <cstdint>

#include "screen/prompts.h"

namespace tavo {

// Text field state kept between calls.
extern int ex;
extern int insflg;
extern int tab_key;

// Braille field state.
extern uint8_t* ten_edpt;
extern int t_mlen, t_max, t_xx, t_yy;
extern int ins;
extern int ten_i_flg;

// The numeric prompts: page to jump to, line to jump to, beep position.
extern INPUT_PRM i_prm[3];

int Input(char* dst, int num_flg, int pos);
int Input1();
int input1();
int input_1();
int ten_Input(uint8_t* str, int max, int up_sts);
void set_char_t(int c);
void disp_ten_line();
void t_cputs(const uint8_t* s);

void fields_reset();

}  // namespace tavo
