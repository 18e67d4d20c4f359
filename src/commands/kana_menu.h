// The menu of the kana display forms: which kana form the kana display
// shows, the separate voiced marks, grade-2 mode.
#pragma once

namespace tavo {

void chenge_kana_zkana();

}  // namespace tavo
