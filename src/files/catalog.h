// The catalog of a document: eleven text fields kept in its file header,
// and the full-screen form that edits them.
#pragma once

#include "docfile/tvo_format.h"

namespace tavo {

// The document's catalog. Each value is its full length of text, space
// padded, terminated.
struct Catalog {
  char catalog_value[CATALOG_FIELDS][52] = {};  // the document's values
  char catalog_work[CATALOG_FIELDS][52] = {};   // the copy the form edits
};
extern Catalog catalog;

// One field of the form.
struct FIELD_INFO {
  int dx, dy;        // label position; dx = -1 ends the table
  char msg[13];      // label
  int ix, iy;        // input position
  int len;           // bytes, as stored in the header
  int type;          // input type of the line input
  char k_bgn[3], k_end[3];
  char* data;        // the document's value
  char* work;        // the copy being edited
  char v_msg[9];     // spoken name
};
using F_INFO = FIELD_INFO;
extern const F_INFO fld[CATALOG_FIELDS + 1];

void catalog_clear();

void mokuroku();
void file_header();  // the catalog command
void disp_fld();
void input_fld();
void copy_header();
// Speaks the single-byte characters of a text (double-byte ones and control
// characters are dropped).
void voice_not_kanji(const char* text);

}  // namespace tavo
