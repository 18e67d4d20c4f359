#include "commands/kana_menu.h"

#include "commands/display_modes.h"
#include "base/feedback.h"
#include "base/settings.h"
#include "platform/console.h"
#include "screen/fields.h"
#include "keyboard/key_codes.h"
#include "screen/status.h"

namespace tavo {

namespace {

constexpr const char* kLabels[10] = {"墨点混", " 墨字 ", "和英混", "和英墨", "濁点変",
                                     "２級点", "      ", "      ", "      ", " 編集 "};

// The choice of a key: its digit, the kana the same key gives in kana mode
// (ﾇ ﾌ ｱ ｳ ｴ) or its function key; 0 for any other key.
int choice(int c) {
  constexpr int kana[5] = {0xC7, 0xCC, 0xB1, 0xB3, 0xB4};
  for (int n = 1; n <= 5; ++n)
    if (c == '0' + n || c == kana[n - 1] || c == F1 + n - 1) return n;
  return 0;
}

}  // namespace

void chenge_kana_zkana() {
  disp_bottom_guide(kLabels);
  say(MSG_KANA_MENU);
  for (bool done = false; !done;) {
    int c = input_1();
    done = true;
    switch (choice(c)) {
      case 1: cfg.kana_type = 2; break;
      case 2: cfg.kana_type = 4; break;
      case 3: cfg.kana_type = 3; break;
      case 4: cfg.kana_type = 5; break;
      case 5: cfg.daku_type = !cfg.daku_type; break;
      default:
        if (c == F6) {
          level2_mode();
        } else if (c == '+') {
          say(MSG_KANA_MENU);
          done = false;
        } else if (c != ESC && c != F10) {
          done = false;  // keys the menu does not know: keep waiting
        }
        break;
    }
  }
  if (cfg.beep_msg) d_beep();
  bottom_guide(0);
}

}  // namespace tavo
