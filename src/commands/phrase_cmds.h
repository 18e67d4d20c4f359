// The short phrases as commands: entering one by its key while typing or
// from the list, and the list for registering and choosing them.
#pragma once

#include <cstdint>

namespace tavo {

struct PhraseLists {
  int reg_pos = 0;  // the phrase the registration list stands on
  int sel_pos = 0;  // the phrase the selection list stands on
  // Writes the phrase file when a phrase changed; 1 when written or
  // nothing to write (installed by the application).
  int (*save)() = nullptr;
};
extern PhraseLists phrase_lists;

// Enters phrase `pos` at the cursor as if its cells were typed; stops when
// the document takes no more.
void tango_add(int pos);
// The phrase call by key while typing: the cell `ch` names the key (its
// kana; the long-vowel cell stands for ｰ); with `sts` set the phrase of
// that key is entered.
void tango_set(uint8_t ch, int sts);
// The same into the open braille field; a phrase that does not fit is
// refused whole.
void tango_set_field(uint8_t ch);

// Page `pge` (1 to 3) of the list, for registration (`sts` 1) or selection.
void disp_tango_pge(int pge, int sts);
// One key of the list; 1 when the list is finished.
int do_tango_cmd(int cmd, int* lin, int sts, int x);
// How phrase n's key is spoken.
const char* tango_key_name(int n);

void word_add();
void word_sele();

}  // namespace tavo
