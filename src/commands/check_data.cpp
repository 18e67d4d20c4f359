#include "commands/check_data.h"

#include "commands/memory.h"
#include "base/feedback.h"
#include "base/fmt.h"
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
  CheckFinding found = CheckFinding::rule;
  switch (check_data_sub(&found)) {
    case -1:
      say(MSG_CHECK_STOPPED);
      redraw_to_the_end();
      break;
    case 0: {
      redraw_to_the_end();
      // What was found and where, in every form, kept until the next key;
      // then the word itself.
      const int page = get_now_page(doc), line = shown_line_no(doc);
      const std::string spoken = format1("%d ﾍﾟｰｼﾞ ", page) + format1("%d ｷﾞｮｰ ", line) + format1("%d ｹﾀ", doc.dx);
      const std::string shown = format1("%d 頁 ", page) + format1("%d 行 ", line) + format1("%d 桁", doc.dx);
      say(found == CheckFinding::wrap ? MSG_CHECK_FOUND_WRAP : MSG_CHECK_FOUND_RULE, spoken, shown);
      voice_read_word();
      scr.guide_flg = 0;
      break;
    }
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
