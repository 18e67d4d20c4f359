// The definition file (standing configuration: option letters, colours,
// tab stops, print options), the short-phrase file, and where both are
// looked for.
#pragma once

#include <string>
#include <vector>

namespace tavo {


// The places a configuration file is looked for, in order: the current
// directory, the program's directory, the user's configuration directory
// ($XDG_CONFIG_HOME/tavo, else ~/.config/tavo). The name is tried as
// given and in lower case.
std::vector<std::string> config_places(const std::string& name);
std::string user_config_dir();
// The configuration file of that name that is read: the first of its
// places that exists; "" when none does.
std::string found_config_file(const std::string& name);
// Where a configuration file of that name that does not exist yet is
// written: beside the program when that directory can be written, else in
// the user's configuration directory (which the writer makes when it is
// missing).
std::string new_config_file(const std::string& name);

// Reads the definition file and the short-phrase file.
void read_def_file();
// 0 the definition file, 1 the short-phrase file, 2 the profile; 1 when
// the file was read.
int read_def_files(int sts);
void init_by_def(const char* buf);
void color_set(const char* buf);
void tab_pos_set(const char* buf);
void print_opt_set(const char* buf);
// A named setting (section 4): its name, blanks, its value.
void named_setting_set(const char* buf);

// Writes the phrases when they were changed; 1 written or nothing to do.
int save_tango_data();

void definition_reset();

}  // namespace tavo
