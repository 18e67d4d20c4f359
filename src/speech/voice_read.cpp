// Reading at the cursor: placeholders until the reading commands are built;
// they say nothing.
#include "speech/voice.h"

namespace tavo {

void voice_read_word() {}
void voice_read_char() {}
void voice_pxy(int) {}

}  // namespace tavo
