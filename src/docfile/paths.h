// Paths of documents, their backups and temporary files on this system.
// Paths here are the file system's own bytes (UTF-8); what is shown and
// spoken is their CP932 form, made with cp932_from_utf8.
#pragma once

#include <cstdio>
#include <string>

namespace tavo {

// The directory part (with its trailing slash, "" for none) and the name.
std::string dir_part(const std::string& path);
std::string name_part(const std::string& path);
// The extension without the dot ("" for none).
std::string ext_part(const std::string& path);
// The name without its extension.
std::string base_part(const std::string& path);
std::string replace_ext(const std::string& path, const std::string& ext_with_dot);
bool ext_is(const std::string& path, const char* ext);  // case does not matter
// ASCII letters in lower case (file names on this system keep their case).
std::string ascii_lower(std::string s);

// A document read from a file of another kind is saved as a document file.
std::string with_document_extension(const std::string& path);
// The backup of a file. A document (.TVO) keeps one backup, its name with
// the extension .BAK; any other file appends .BAK to its whole name, so
// that DOC.TXT never takes the backup of DOC.TVO. Lower case follows a
// lower-case extension.
std::string bak_path(const std::string& path);

bool file_exists(const std::string& path);
// Opens a regular file for reading without waiting on what is not one (a
// FIFO, a terminal, a device); nullptr with errno set otherwise (EINVAL
// for a file that is not regular). *size receives its size.
FILE* open_regular_file(const std::string& path, long long* size = nullptr);
bool is_directory(const std::string& path);
bool file_writable(const std::string& path);

// "~" and "~user" at the start of a typed name become the home directory.
std::string expand_home(const std::string& path);
// The path made absolute against the current directory, with "." and ".."
// steps and repeated slashes taken out (symbolic links are kept).
std::string absolute_path(const std::string& path);
std::string current_dir();
// A directory with its trailing slash ("" stays "").
std::string with_slash(std::string dir);
// A directory without its trailing slash ("/" stays "/").
std::string without_slash(const std::string& dir);
// The end of a shown (CP932) path in at most `max` bytes, starting at a
// character: a long directory is told by its end.
std::string shown_tail(const std::string& shown, int max);

// The directory of the running program, from the executable itself (the
// program may have been started through PATH, where argv[0] has none);
// ends with a slash.
std::string program_dir();

}  // namespace tavo
