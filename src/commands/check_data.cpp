#include "commands/check_data.h"

#include "commands/memory.h"
#include "base/feedback.h"
#include "base/settings.h"
#include "platform/console.h"
#include "edit/cursor_voice.h"
#include "edit/data_check.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

namespace {

// The finding must be on the screen before the next key is read.
void redraw_to_the_end() {
  NoGiveWay whole;
  one_page_conv();
}

}  // namespace

void check_data() {
  mark_point();
  say(MSG_CHECKING);
  if (cfg.beep_msg) s_beep();
  voice_buf_flush();
  switch (check_data_sub()) {
    case -1:
      say(MSG_CHECK_STOPPED);
      redraw_to_the_end();
      break;
    case 0:
      voice_read_word();
      redraw_to_the_end();
      break;
    default:
      back_to_mark();  // set where the check started
      say(MSG_CHECK_DONE);
      voice_buf_flush();
      scr.guide_flg = 0;
      break;
  }
  if (cfg.beep_msg) d_beep();
}

}  // namespace tavo
