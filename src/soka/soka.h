// The header viewer: the catalogs of braille documents, shown, spoken and
// put on the braille display. The editor's file selector starts it with
// "/P [/D|/O] PATH": /D lists the documents (DIR), /O with their titles,
// neither shows the eleven catalog fields; PATH is a document or a
// directory (all its documents).
#pragma once

#include <string>
#include <vector>

#include "docfile/tvo_format.h"

namespace tavo {

// What one document's header says.
struct HeaderInfo {
  std::string path;                          // the file (file system form)
  bool valid = false;                        // the header could be read
  TvoGeometry geometry;
  std::string fields[CATALOG_FIELDS];        // the catalog, trailing spaces removed (CP932)
  long long size = 0;                        // bytes
  long long mtime = 0;                       // seconds since the epoch
};

// Reads the header of a document file.
HeaderInfo read_header_info(const std::string& path);

// The documents (.TVO, .NAB in either case) of a directory, by name.
std::vector<std::string> documents_in(const std::string& dir);

enum class SokaView { catalog, dir, titles };

// The text rows of the view (CP932), as printed at the end.
std::vector<std::string> soka_text(const std::vector<HeaderInfo>& docs, SokaView view);

int soka_run(const std::vector<std::string>& args);
bool soka_plain_ok(const std::vector<std::string>& args);
std::string soka_help();

}  // namespace tavo
