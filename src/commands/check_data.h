// The data-check command: the check from the cursor and its messages.
#pragma once

namespace tavo {

void check_data();

}  // namespace tavo
