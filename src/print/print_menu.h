// The print menu: the seven print options on a guide over the editing
// area, and the start of a run.
#pragma once

namespace tavo {

void print_menu();
// A number of the menu, read on its guide line (`ypos`); `label` is the
// spoken form's format ("ﾏｰｼﾞﾝ %s"). Accepted when min <= value < max;
// ESC keeps `num`.
int print_get_parm(int ypos, const char* label, int num, int min, int max);

}  // namespace tavo
