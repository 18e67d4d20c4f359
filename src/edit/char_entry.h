// Entering a cell into the current line, removing the current line.
#pragma once

#include <cstdint>

namespace tavo {

extern int ins_flg;       // 1 insert, 0 overwrite
extern int w_l_flg;       // word wrap on
extern int no_edit;       // the display type does not allow editing
extern int line_cut_flg;  // word wrap cuts at the cursor (line cut)

void set_char(unsigned ch);
void buff_set(unsigned ch);
void line_del1(int sts);

}  // namespace tavo
