// How the screen shows cells: dot patterns, the kana forms, katakana or
// NABCC, and grade-2 mode; each switch is announced and redraws the screen.
#pragma once

namespace tavo {

void tenji_mode();
void wabun_mode();
void kata_mode();
void nabcc_mode();
void togule_wa_ei();
void togule_ka_nab();
void togule_nhk_mode();
void level2_mode();

}  // namespace tavo
