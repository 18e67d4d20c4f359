// Word wrap: overflowing words move down, deletions pull words up.
#pragma once

#include <cstdint>

#include "formats/braille_text.h"
#include "store/line_store.h"

namespace tavo {

// Where typing breaks a line of `len` cells that has grown past
// `page_col`: just after its last space, or hard at `page_col` when it has
// none.
int wrap_cut(const uint8_t* cells, int len, int page_col);

// Breaks every line of `text` longer than text.cols into lines as typing
// its cells would: a word that runs past the end moves to the next line, a
// space at the end of a full line ends it, a word longer than a line is
// broken hard. Nothing else moves: the lines below are not filled up. With
// `keep_page_lines` the first line of every page stays where it is (as the
// page lines of a paged file are kept while typing) and the text flows
// past them, new pages at the end getting empty page lines; otherwise the
// lines are one run and the page lines fall where they fall. Returns how
// many lines were broken.
int wrap_long_lines(BrailleText& text, bool keep_page_lines);

// `beep`: a speech user hears that words moved (not for edits of many
// cells at once).
void word_lap_add(bool beep = true);
// Re-flows after a deletion at the cursor.
void word_lap_del(bool beep = true);
int word_lap_loop(LINE_* lp, bool beep = true);
int word_lap_del1(LINE_* lp);
int get_mov_pos();
void copy_to_next(LINE_* np, int len);
void move_form_next_line(LINE_* now_p, int now_len, LINE_* nxt_p, int nxt_wc, int add_spc_cnt);
int spc_tok(const uint8_t* buf);

}  // namespace tavo
