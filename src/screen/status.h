// The status line at the top (or the tab ruler) and the function-key guide
// at the bottom.
#pragma once

namespace tavo {


void set_scrn_top();
void set_scrn_top_xy();
void disp_scrn_top();
void bottom_guide(int n);
void disp_bottom_guide(const char* const labels[10]);
void bottom_guide_set();
void bottom_guide_pgupdn(int v_sts);
void bottom_guide_set_key();
void ask_tab_pos();
void tab_disp_top();
void tab_buf_set(char* tbuf);

void status_reset();

}  // namespace tavo
