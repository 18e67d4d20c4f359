// The search, replace and copy-string commands, the prompts for their
// strings, and the structural jump (empty line, sentence start, title) they
// share with the navigation keys.
#pragma once

namespace tavo {

// Asks for the search string (sts 1) or the replacement (sts 0) on the
// comment line: 13 Enter, 27 ESC (also at once where nothing can be edited).
int get_find_repl_word(int sts);
// Edits the search string (sts 1 from empty, 2 from the current one) or the
// replacement (0, from empty) with the history on the up and down keys;
// returns the key that ended it. Anything but Enter gives the string back
// as it was; a string confirmed with Enter enters the history.
int input_find_buf(int sts);
// Asks the search string, the replacement and the mode: 0 replace all
// without asking, 1 ask at each occurrence, -1 cancelled.
int ask_replace();
// The next (sts > 0) or previous (sts < 0) line of kind |sts|: 1 empty
// line, 2 sentence start, 3 title; or says that there is none.
void title_search(int sts);

void find_word();
void find_get();
void find_prev();
void find_next();
void repl_word();
void dup_word();
void ask_dup_word();

}  // namespace tavo
