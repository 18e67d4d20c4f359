// Command-line options and the document argument.
#pragma once

#include <string>

namespace tavo {

// An argument that holds options: it starts with '-', or with '/' when it
// is not the path of an existing file and holds no further '/'.
bool is_option_arg(const char* arg);
// The option characters of one argument (after its first character), and
// the characters themselves (a definition file line).
void option_set(const char* av);
void option_chars(const char* s);
// Every option argument in order; stops after one that ends the program.
void get_cmdlin_option(int ac, char** av);
// The document argument, then the profile's document; 1 when the resolver
// took the argument's name.
int get_cmdlin_file(int ac, char** av);
int cmd_line_file_set(const std::string& av);

void options_reset();

}  // namespace tavo
