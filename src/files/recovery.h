// The recovery copy: while the document has unsaved changes, a copy of it in
// the document file format is kept in the user's state directory, named
// after the document's full path. It is brought up to date once typing has
// stopped and at once when a hang-up or a termination ends the program, it
// goes when the document is saved or closed, and it is offered when the
// same document is opened again. It never replaces the document by itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/line_store.h"

namespace tavo {

struct Recovery {
  std::string copy;            // the copy this run keeps (its full path), "" none
  int lock_fd = -1;            // holds that copy's lock: another editor leaves a live copy alone
  uint64_t copied_print = 0;   // the fingerprint of the text in that copy
  uint64_t quiet_from_us = 0;  // the last key handled since the copy was brought up to date; 0 nothing owed
  uint64_t owed_from_us = 0;   // the first of those keys
  bool dropped = false;        // the user chose to lose the changes: no copy until editing goes on
  bool restored = false;       // the document just opened is the text of a copy
};
extern Recovery recovery;

// Typing stopped this long: the copy is brought up to date.
constexpr uint64_t RECOVERY_QUIET_US = 2'000'000;
// While typing goes on, the copy is at most this far behind (refreshed
// between two keys).
constexpr uint64_t RECOVERY_MAX_LAG_US = 30'000'000;

// The directory of the copies: $XDG_STATE_HOME/tavo/, by default
// ~/.local/state/tavo/, with its slash; "" when there is no home.
std::string recovery_dir();
// The file name of the copy of the document at `path` (a full path): the
// path with every byte other than letters, digits, "._-" and non-ASCII
// escaped as %XX, so names of different paths never meet; "~part" is added
// for a document read only in part. A name too long for the file system is
// "#" and a hash, and the copy then must carry the path it belongs to.
std::string recovery_name(const std::string& path, bool partial);
// The path a copy's name stands for; false for a hashed or foreign name.
bool recovery_name_path(const std::string& name, std::string& path, bool& partial);
// When the refresh is due on the machine clock; 0 when nothing is owed.
uint64_t recovery_due_us(const Recovery& r);
// What the copy would hold for this document: a change to its text, its
// catalog, geometry or name changes the fingerprint.
uint64_t recovery_fingerprint(const Document& d, const char (*catalog_values)[52], bool partial);

// The edit loop handled a key at `now_us`.
void recovery_note_key(uint64_t now_us);
// The idle moment: the copy is brought up to date when the text changed.
void recovery_refresh();
// The program is ending on a hang-up or termination: the edited document's
// copy is written at once.
void recovery_write_now();
// The document was saved or closed: its copy goes.
void recovery_forget();
// The user chose to lose the changes: the copy goes, and none is kept
// until editing goes on.
void recovery_drop();
// A copy found for a document being opened.
struct RecoveredCopy {
  std::string copy;   // the copy's full path
  std::string named;  // the document it is the copy of
  bool partial = false;
};
// Asks whether the text of a copy newer than `file` (the file about to be
// read, "" for a new document) is to be opened instead; `names` are the
// names the document may have had (the newest copy of any is offered):
// 1 yes (`found` is set), 0 no copy or no (the copies go), -1 cancelled.
int recovery_offer(const std::vector<std::string>& names, const std::string& file, RecoveredCopy& found);
// Opens the text of a copy as its document, marked as changed and never
// saved by itself; as set_first_main_buf returns.
int recovery_open(const RecoveredCopy& found);
// Start-up: no copy is held.
void recovery_reset();

}  // namespace tavo
