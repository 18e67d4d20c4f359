// Replacing a small file so that a crash or a full disk never leaves it
// half written: the new contents go to a temporary file beside it, are
// flushed to the disk, and take the file's name in one rename.
#pragma once

#include <string>

namespace tavo {

// Writes `bytes` as the file `path` (a symbolic link is followed: its
// target is replaced). The file keeps its permissions; a new one gets
// 0644. False, with the old file untouched, when anything fails.
bool write_file_safely(const std::string& path, const std::string& bytes);

}  // namespace tavo
