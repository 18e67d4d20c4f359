// The batch converter: `tavo [options] --convert IN OUT` turns a braille
// file into another format without taking the terminal, the same way as
// opening IN in the editor and writing OUT would.
#pragma once

#include <string>

namespace tavo {

// The command line asks for a conversion.
bool convert_asked(int argc, char** argv);

// Runs the conversion: 0 written, 1 not (one line on standard error, and
// nothing written). What the conversion changed (wrapped lines, what the
// file had that the document does not keep) goes to standard error as
// notes.
int convert_main(int argc, char** argv);

}  // namespace tavo
