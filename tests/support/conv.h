// The conversion options of the settings, the document's width and the
// write in progress, as the program's own callers build them.
#pragma once

#include "braille/cell_code.h"
#include "files/document_io.h"
#include "store/line_store.h"

namespace tavo {

inline ConvOptions test_conv_options() {
  ConvOptions o = conv_options(doc.page_col);
  o.write_sts = dfile.write_sts;
  return o;
}

}  // namespace tavo
