// Moves to line, page, screen and document ends, tab stops, and jumps.
#pragma once

namespace tavo {


void line_top();
void page_top();
void page_togule();
void scrn_end();
void file_top();
void file_end();
// The previous or next title, the previous or next sentence start.
void title_prv();
void title_nxt();
void mes_prv();
void mes_nxt();
void block_bgn();
void block_end();
void tab_set();
void tab_cmd();
void tab_disp();
void jump_page();
void jump_lin();

}  // namespace tavo
