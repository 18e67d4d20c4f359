// Page lines: recognised by position, kept in place, protected, numbered.
#pragma once

#include "store/line_store.h"

namespace tavo {

constexpr int PG_INS = 16;
constexpr int PG_DEL = 127;


void page_gyou_syori(int lin, int dst, int sts);
void page_gyou_fix(LINE_* lp, int sts);
void swap_data(LINE_* a, LINE_* b);
int end_page_gyou(int sts);
int input_page_sts(int pg_sts);
void write_page_gyou(LINE_* lp, int pg_sts);
int conv_page_row(int row);

}  // namespace tavo
