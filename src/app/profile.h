// The profile: the last document and the cursor position in it, so that
// the next run resumes there (option W).
#pragma once

#include <string>

namespace tavo {


std::string profile_path();
void read_profile(const char* buf);
void write_profile();

}  // namespace tavo
