// Braille files of other formats in the editor: opening a BRF, PEF or
// Unicode braille file as a new document named .TVO beside it, and writing
// the document (or a page range) in those formats.
#pragma once

#include <string>

#include "formats/braille_text.h"

namespace tavo {

// The format a name asks for when a document is opened: brf, pef or
// unicode for the exchange formats, tvo for every other name.
DocFormat exchange_format_of(const std::string& path);

// Opens `path` (its stream open in dfile.infp) as an exchange file: reads
// it whole, asks the page geometry when the file gives none, wraps the
// lines wider than the page and tells the user what changed. 1 opened, 0
// refused (told; the open document stays), -1 no memory, 2 the file is a
// document file after all (dfile.infp is left at its start for the loader).
int open_exchange_file(const std::string& path);

// Replaces the document by `text` (geometry set, no line wider than its
// page), named `path` with .TVO: 1 done, -1 no room (the document stays).
int set_document_text(const BrailleText& text, const std::string& path);

// The document as exchange text: the whole of it, or the page range of
// range mode; the catalog without its padding.
BrailleText document_text();

// Writes the document (or the range) in `format` to dfile.outfp: written,
// refused (the format cannot take it; told, with its place) or an error of
// the stream (for the save sequence's write-error message).
enum class ExchangeWrite { written, refused, io_error };
ExchangeWrite write_exchange_file(DocFormat format);

// Today as YYYY-MM-DD, for the metadata of the files written.
std::string today_iso();

}  // namespace tavo
