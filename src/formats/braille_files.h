// Reading and writing braille documents as BRF (ASCII braille), PEF and
// Unicode braille text. Each reader gives the whole document or an error,
// never a part; each writer gives the whole file or an error.
#pragma once

#include <string_view>

#include "formats/braille_text.h"

namespace tavo {

// BRF: one NABCC character a cell (lower case read as upper case), CR, LF
// or CR LF line ends, a form feed between pages, a 0x1A at the very end
// allowed. Geometry from the file when it has page breaks: rows from the
// longest page, cols from the longest line.
ReadResult read_brf(std::string_view bytes, const ReadLimits& limits = {});
// Unicode braille text: UTF-8, U+2800-U+283F a cell (a space is a blank
// cell too), LF or CR LF, a form feed between pages; geometry as for BRF.
ReadResult read_unicode_braille(std::string_view bytes, const ReadLimits& limits = {});
// PEF: every page of every section of every volume, in order, one page of
// the document each; geometry from the first section.
ReadResult read_pef(std::string_view bytes, const ReadLimits& limits = {});

// The reader of `format` (brf, pef or unicode).
ReadResult read_braille(DocFormat format, std::string_view bytes, const ReadLimits& limits = {});
// Detects the format of a named file and reads it. For a document file
// (format tvo in the result) nothing is read: load it as such.
ReadResult read_braille_file(std::string_view path, std::string_view bytes, const ReadLimits& limits = {});

// BRF: CR LF after every line, a form feed before the first line of every
// page after the first (every page but the last written in full).
WriteResult write_brf(const BrailleText& text);
// Unicode braille text the same way, with LF line ends and U+2800 as the
// blank cell.
WriteResult write_unicode_braille(const BrailleText& text);
// PEF 2008-1: one volume, one section, a page per page, a row per line
// (the empty rows at the end of a page left out); title and author as
// dc:title and dc:creator.
WriteResult write_pef(const BrailleText& text, const PefOptions& options = {});

// The writer of `format` (brf, pef or unicode).
WriteResult write_braille(DocFormat format, const BrailleText& text, const PefOptions& options = {});

}  // namespace tavo
