#include "store/phrases.h"

namespace tavo {

PhraseStore phrases;

}  // namespace tavo
