#include "base/settings.h"

namespace tavo {

Settings cfg;
RunState run;

}  // namespace tavo
