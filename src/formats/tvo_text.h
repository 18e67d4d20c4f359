// The document file (.TVO) as exchange text: read as the editor loads it,
// written as the editor saves it, so that converting a file and opening
// it, or opening a file and saving it, give the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "formats/braille_text.h"

namespace tavo {

// A document file as the editor reads it: geometry and catalog from its
// header, one line a record (cut at the page width, bytes outside the cell
// code as blank cells, trailing blanks dropped, an end byte 0x1A ends it).
// Empty records at the end stay lines, as they do in the editor (which
// adds its empty last line after them). A file that is empty or has no
// valid header is refused.
ReadResult read_tvo(std::string_view bytes, const ReadLimits& limits = {});

// The document file the editor's save writes for a document of these
// lines: the header with the catalog, pages and geometry, a record a line
// (at least two cells), then the empty last line while it does not begin
// a page, the end byte. Refused: no geometry, a byte that is no cell, a
// line wider than the page.
WriteResult write_tvo(const BrailleText& text);

// A catalog value at its width in the header: padded with spaces, or cut
// between characters when it is longer (a value read from a header comes
// back byte for byte).
std::string catalog_field(const std::string& value, int width);

// Lines the editor holds for a text: its lines, the empty last line, and
// one more empty line when that one would begin a page.
int document_line_count(const BrailleText& text);
// Lines a save of that document writes: the text's lines, and the empty
// last line while it does not begin a page.
int saved_line_count(const BrailleText& text);

}  // namespace tavo
