// Paths of documents, their backups and temporary files on this system.
#pragma once

#include <string>

namespace tavo {

// The directory part (with its trailing slash, "" for none) and the name.
std::string dir_part(const std::string& path);
std::string name_part(const std::string& path);
// The extension without the dot ("" for none).
std::string ext_part(const std::string& path);
std::string replace_ext(const std::string& path, const std::string& ext_with_dot);
bool ext_is(const std::string& path, const char* ext);  // case does not matter

// A document read from a file of another kind is saved as a document file.
std::string with_document_extension(const std::string& path);
// The backup of a file: its extension becomes .BAK (.bak beside a lower-case one).
std::string bak_path(const std::string& path);

bool file_exists(const std::string& path);
bool is_directory(const std::string& path);
bool file_writable(const std::string& path);

}  // namespace tavo
