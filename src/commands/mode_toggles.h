// Settings switched while editing: word wrap, the mirrored view, read-only,
// the buzzer, the screen height and background, the follow level of kana
// input.
#pragma once

namespace tavo {

void word_l_off();
void flame_back();
void rev_mode();
void r_only_mode();
void alarm();
void scrn_size();
void osekkai_mode();

}  // namespace tavo
