// Drive letters on a system without drives: a table maps letters to
// directories, and each drive keeps its own current directory, so that the
// drive bar, the drive messages and "A:" in a typed name keep their meaning.
#pragma once

#include <string>

namespace tavo {

constexpr int DRIVES = 26;

// The drive table.
struct Drives {
  int max_disk = 0;               // one past the last letter the table maps
  std::string root_dir[DRIVES];   // each letter's directory, "" for one not mapped
  std::string cur_dir[DRIVES];    // its current directory, "" until one was entered
};
extern Drives drives;

// Builds the table: C is the root of the file system, then the entries of
// `table` ("A=/media/floppy;D=~/braille": letter, '=', directory; entries
// apart by ';') are laid over it. Bad entries are passed over.
void drive_table_set(const std::string& table);
void get_max_disk();

bool drive_mapped(int drv);
// The drive an absolute path lies on: the mapped directory that holds it
// most closely; -1 when none does.
int drive_of(const std::string& path);
// Its letter for messages, '?' when the path lies on no drive.
char drive_letter_of(const std::string& path);
int current_drive();

// Makes `dir` the current directory and remembers it as the current
// directory of its drive; false when it cannot be entered.
bool set_current_dir(const std::string& dir);
// A drive's current directory (its root until one was entered there).
std::string drive_current_dir(int drv);
// Makes a drive current (enters its current directory).
bool select_drive(int drv);

// "X:" at the start of a typed name, X a mapped drive: the rest is read in
// that drive (its current directory, or its root after "X:/"). Other names
// are returned unchanged.
std::string resolve_drive_prefix(const std::string& path);

// Probes the directory `dir` ("" is the current one) for reading (sts 0)
// or writing: -1 when it can be used, else the error code of what failed
// (0 write-protected, 2 not ready, 10 write fault, 11 read fault, 12 other).
int probe(const std::string& dir, int sts);
// The error code of a failed probe for an errno value (sts as above).
int probe_error_code(int err, int sts);
// Whether a directory can be read now, without asking anything.
bool dir_ready(const std::string& dir);

// A drive whose directory is a mount point of the system table that is
// not mounted now.
bool drive_not_mounted(int drv);

}  // namespace tavo
