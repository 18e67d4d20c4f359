#include "commands/help_cmd.h"

#include "base/feedback.h"
#include "base/settings.h"
#include "commands/voice_read.h"
#include "help/help_pages.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "screen/fields.h"
#include "screen/render.h"
#include "screen/status.h"

namespace tavo {

void help_1() {
  const int rows = cfg.y_row;
  cfg.y_row = 21;  // the pages take the full screen
  bottom_guide(0);
  if (cfg.beep_msg) s_beep();
  say(MSG_HELP);
  HelpState& h = help_state;
  int key = DOWN;
  int x = 1, y = 2;
  for (;;) {
    cursor(cfg.voice_flg ? 1 : 0);  // speech reads at the cursor; without it, none is shown
    switch (key) {
      case ESC:
        cfg.y_row = rows;
        drow_full_scrn();
        cursor(0);
        // The next help shows this page again.
        h.help_pge = (h.help_pge + HELP_PAGES - 1) % HELP_PAGES;
        say(MSG_EDITING);
        if (cfg.beep_msg) d_beep();
        return;
      case UP:
      case DOWN:
      case ' ':
        h.help_pge = (h.help_pge + (key == UP ? HELP_PAGES - 1 : 1)) % HELP_PAGES;
        help(h.help_pge);
        x = 1;
        y = 2;
        break;
      // The cursor moves freely, so that speech reads what is under it.
      case '2':
        if (++y > cfg.y_row + 3) y = 1;
        break;
      case '8':
        if (--y < 1) y = cfg.y_row + 3;
        break;
      case '4':
        x = x <= 2 ? 80 : x - 2;
        break;
      case '6':
        x += 2;
        if (x > 80) x = 1;
        break;
      case 'V':
        h.help_mode_flg = 1;
        voice_mode();
        h.help_mode_flg = 0;
        help(h.help_pge);  // the menu wrote over the foot of the page
        break;
      default:
        break;
    }
    gotoxy(x, y);
    key = input1();
    if (key >= 'a' && key <= 'z') key -= 32;
    if (cfg.beep_msg) s_beep();
  }
}

}  // namespace tavo
