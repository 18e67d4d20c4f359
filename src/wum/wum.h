// The conversion program: a Japanese text file into a braille document.
// From a shell: wum IN.txt OUT.TVO [--cols N --rows N]; without names it
// asks for them, as it does when the editor starts it.
#pragma once

#include <string>
#include <vector>

#include "wum/convert.h"

namespace tavo {

int wum_run(const std::vector<std::string>& args);
bool wum_plain_ok(const std::vector<std::string>& args);
std::string wum_help();

// The catalog of a converted text: its title is the text file's name, the
// notes say where it came from.
void wum_catalog(const std::string& text_path);

// The list of the characters without a braille form, one line each (CP932):
// where each stands in the text and in the document.
std::vector<std::string> unread_lines(const std::vector<UnreadChar>& unread, int rows);

}  // namespace tavo
