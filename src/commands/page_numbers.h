// Numbering the pages from the current one to the end, removing the
// numbers, and the line numbers of the screen.
#pragma once

namespace tavo {

void add_page_no();
void del_page_no();
void line_no();

}  // namespace tavo
