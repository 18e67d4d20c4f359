#include "docfile/file_kind.h"

namespace tavo {

int write_sts;

}  // namespace tavo
