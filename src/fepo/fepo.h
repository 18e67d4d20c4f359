// The set-up program: a full-screen, spoken form over the settings of the
// definition file, written back with its comments and every line it did
// not change. The editor's set-up offer starts it.
#pragma once

#include <string>
#include <vector>

#include "fepo/def_model.h"

namespace tavo {

// The settings the lines give, read by the editor's reader in a process of
// its own (the reader sets the running program's settings, and one of the
// options speaks).
DefValues evaluate_definition(const DefFile& f);

// One setting of the form.
struct FepoRow {
  char letter;         // its option letter, or 0 (a colour, tab or print line)
  std::string label;   // as shown (CP932)
  std::string spoken;  // as spoken (half-width katakana)
};
// The rows of the form, and each row's value as shown and as spoken.
std::vector<FepoRow> fepo_rows();
std::string fepo_value_shown(int row, const DefValues& v);
std::string fepo_value_spoken(int row, const DefValues& v);
// The allowed values of a row, as shown.
std::string fepo_allowed(int row);
// Steps a row's value to the next (+1) or previous (-1) allowed one.
void fepo_step(int row, DefValues& v, int dir);
// Sets a row's value from typed text; false when it is not allowed.
bool fepo_type(int row, DefValues& v, const std::string& typed);
// Whether a row takes typed text (numbers, the tab stops).
bool fepo_typed(int row);

int fepo_run(const std::vector<std::string>& args);
bool fepo_plain_ok(const std::vector<std::string>& args);
std::string fepo_help();

}  // namespace tavo
