// The help command: the help pages shown in place of the editing screen.
#pragma once

namespace tavo {

void help_1();

}  // namespace tavo
