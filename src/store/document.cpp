// The document's anchors, geometry and cursor.
#include "store/line_store.h"

#include "platform/cp932.h"

namespace tavo {

Document doc;
Mark mark;
Document file_id[MAX_FILE];

void set_document_path(const std::string& native) {
  doc.path_native = native;
  doc.path_name = cp932_from_utf8(native);
}

}  // namespace tavo
