// Kana and romaji typed on the full keyboard: the keys of a sequence are
// collected and looked up in the rule table, which gives the kana they
// stand for and the braille cells to enter. The reader is fed one key at a
// time and queues what the key produced (cells with their qualifiers, a
// command key) for the caller to take in order; it never draws or beeps.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "keyboard/key_codes.h"

namespace tavo {

// One rule: the typed keys, the kana (or character) they stand for and the
// cells to enter, each a 0-terminated string.
struct RK {
  char r[4];
  char k[4];
  char t[5];
};

// The rules (romaji, then symbols and kana, then Latin letters) and the
// all-zero rule that ends them.
constexpr int RK_COUNT = 457;
extern const RK rk[RK_COUNT + 1];

// Input kinds, the values of key_kr_flg.
constexpr int KR_KANA = 1;
constexpr int KR_ROMA = 2;

// What a key produced, in the order it must reach the editor.
struct RomaEvent {
  bool command = false;  // `ch` is a key code for the binding table
  unsigned ch = 0;       // text: a cell, the space or a kana byte (k_cmd_swap)
  int cmd_key = 0;       // qualifier of text: 0, a k_cmd_* value, or -1 for a further cell
};

struct RomaState {
  int kana_top_adr = 0;  // first symbol rule: kana input searches from here
  int kana_end_adr = 0;  // first letter rule: romaji input searches up to here
  char rbuf[5] = {};     // the keys of the sequence so far
  int rlen = 0;
  char kbuf[5] = {};     // kana and cells of the rule check_buf found last
  char tbuf[10] = {};
  std::vector<RomaEvent> pending;  // produced and not yet taken
  size_t taken = 0;
};

// What the caller must do besides taking the events.
struct RomaStep {
  bool beep = false;         // the sequence could not be completed: triple beep
  bool erase_echo = false;   // the keys shown at the cursor are gone or fewer
  bool toggle_kind = false;  // Tab: switch between kana and romaji input
};

// Finds the two section starts; run once before the state is used.
void key_kana_init(RomaState& s);

// 1 when a rule of the kind's range agrees with rbuf in its first n
// characters (n = 3: the sequence is a rule; n = its length: some rule
// starts with it); that rule's kana and cells go to kbuf and tbuf.
int check_buf(RomaState& s, int n, int kr_flg);

// Feeds one key code (as cmd_inkey gives it). `nfer` is whether the
// non-conversion key is held (the text becomes a short-phrase call).
RomaStep roma_key(RomaState& s, unsigned key, int kr_flg, bool nfer);

// Ends the sequence as a key that is not text would (a final N gives its
// kana, anything else is dropped), without a key of its own.
RomaStep roma_end(RomaState& s, int kr_flg, bool nfer);

// The next event, in order; false when none is waiting.
bool roma_take(RomaState& s, RomaEvent& e);
bool roma_has_pending(const RomaState& s);

// Forgets the sequence and every event not yet taken: for a switch of the
// input kind and when the line or field being typed into changes.
void roma_drop(RomaState& s);

// The keys of the sequence, to show at the cursor while it is typed.
std::string_view roma_echo(const RomaState& s);

}  // namespace tavo
