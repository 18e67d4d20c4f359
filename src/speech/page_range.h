// The first-page and last-page fields of a page-range question, on the row
// below the editing area.
#pragma once

namespace tavo {

// Results of page_range_fields.
enum { PR_BACK = 1, PR_END_PAGE = 3, PR_CANCEL = 4, PR_CONFIRM = 5 };

// Edits the first page (fld 2) or the last page (fld 3) until the range is
// confirmed (PR_CONFIRM), cancelled with ESC (PR_CANCEL) or left upwards out
// of the first page (PR_BACK). Any other fld is returned as it is.
int page_range_fields(int fld, int* s_pge, int* e_pge);

}  // namespace tavo
