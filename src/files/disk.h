// Checking that a place can be read or written before a file operation,
// with the error told to the user and a chance to try again.
#pragma once

#include <string>

namespace tavo {

extern const char* const hard_err_msg[14];
extern const char* const hard_err_vmsg[14];
extern char err_drv_str[4];
extern int error_sts;

// The drive letter shown for a path.
char drive_letter_of(const std::string& path);
// Probes the directory `dir` for reading (sts 0) or writing; 1 ready, 0 not
// (the user gave up with ESC).
int disk_sts_check_dir(const std::string& dir, int sts);
// The error code of a failed probe for an errno value.
int probe_error_code(int err);

}  // namespace tavo
