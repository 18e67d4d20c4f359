// Checking that a place can be read or written before a file operation,
// with the error told to the user and a chance to try again; deleting files.
#pragma once

#include <string>

namespace tavo {

extern const char* const hard_err_msg[14];
extern const char* const hard_err_vmsg[14];
// What the last probe found.
struct DiskState {
  char err_drv_str[4] = "C";  // the drive letter of the last error message
  int error_sts = 0;          // the error code of the last failed probe
};
extern DiskState disk;

// Probes drive `drv` (0 = A) in its current directory for reading (sts 0)
// or writing; 1 ready, 0 not (no such drive, or the user gave up with ESC).
int disk_sts_check(int drv, int sts);
// The same for the directory `dir` ("" is the current one).
int disk_sts_check_dir(const std::string& dir, int sts);

// The file-delete command and its steps.
void delete_file_main();
void dele_file();
int delete_file(const std::string& path);
int dele_multi_file();

}  // namespace tavo
