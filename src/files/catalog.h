// The catalog of a document: eleven text fields kept in its file header.
#pragma once

namespace tavo {

constexpr int CATALOG_FIELDS = 11;
extern const int catalog_len[CATALOG_FIELDS];
// Each value is its full length of Shift JIS text, space padded, terminated.
extern char catalog_value[CATALOG_FIELDS][52];
extern char catalog_work[CATALOG_FIELDS][52];

void catalog_clear();

}  // namespace tavo
