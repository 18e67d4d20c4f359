#include "files/file_kind.h"

namespace tavo {

int write_sts;

}  // namespace tavo
