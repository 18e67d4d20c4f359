// The profile: the last document and the cursor position in it, so that
// the next run resumes there (option W).
#pragma once

#include <string>

namespace tavo {

// The document the profile names (empty when none).
extern std::string cmd_line_file;

std::string profile_path();
void read_profile(const char* buf);
void write_profile();

}  // namespace tavo
