// Reading at the cursor: the cell, the word, the line or a part of it, and
// the position and status reports.
#include "commands/voice_read.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/settings.h"
#include "display/pin.h"
#include "edit/char_entry.h"
#include "edit/cursor_voice.h"
#include "commands/edit_loop.h"
#include "docfile/paths.h"
#include "input/six_key.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/phrases.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {

Reading reading;

namespace {

// Reads part of the line with the queue bypassed, so it is heard now and
// the program waits for the device.
void read_now(int from, int to) {
  if (!cfg.voice_flg) return;
  // Queued speech would otherwise reach the device after this text.
  if (cfg.v_cancel)
    voice_cmd_set(VC_CAN1);
  else
    voice_buf_flush();
  int keep = speech.voice_buffering;
  speech.voice_buffering = 0;
  read_cells(from, to);
  speech.voice_buffering = keep;
}

int line_end_col() { return doc.ep ? n_strlen(doc.ep->m_buf) : 0; }


}  // namespace

void voice_read_line() { read_now(1, line_end_col()); }
void voice_ltop_cp() { read_now(1, doc.dx); }
void voice_cp_lend() { read_now(doc.dx, line_end_col()); }

void voice_read_pos() {
  if (!cfg.voice_flg) return;
  voice_pxy(1);
  voice_buf_flush();
}

void voice_info() {
  if (!cfg.voice_flg) return;
  static const char* const kDispNames[8] = {"ﾃﾝｼﾞ",     "ﾃﾝｼﾞｶﾅ",     "ｾﾞﾝﾃﾝｼﾞｶﾅ", "ｴﾇｴｯﾁｹｰ",
                                            "ｾﾞﾝｶﾅﾖﾐ", "ｴﾇｴｯﾁｹｰﾖﾐ", "ﾅﾋﾞｯｸ",     "ﾊﾝｶｸｶﾀｶﾅ"};
  char text[64];
  voice_pxy(1);
  voice("ﾌｧｲﾙﾒｲ %s ", name_part(doc.path_name));
  std::snprintf(text, sizeof text, "%dﾏｽ %dｷﾞｮｰ ", doc.page_col, doc.page_row);
  voice("%s", text);
  voice("ﾅｲﾖｳ ﾍﾝｺｰ %s ", doc.update ? "ｱﾘ" : "ﾅｼ");
  bool blocked = cfg.read_only || cfg.disp_type == wum || cfg.disp_type == nwum;
  voice(" %s ﾓ'ｰﾄﾞ", blocked ? "ﾍﾝｼｭｰ ﾌｶ" : cfg.ins_flg ? "ｿｰﾆｭｰ" : "ｳ'ﾜｶﾞｷ");
  voice("ﾋｮｰｼﾞ %s ", cfg.disp_type >= 0 && cfg.disp_type < 8 ? kDispNames[cfg.disp_type] : "");
  voice("ｽﾍﾟ'ｰｽﾉ ｱ'ﾄ %s'ﾓｼﾞ ", cfg.one_space ? 1 : 2);
  voice("ﾊﾞｯｸｱ'ｯﾌﾟ %s ", on_off(cfg.back_up));
  voice("ﾜｰﾄﾞﾗ'ｯﾌﾟ %s ", on_off(cfg.w_l_flg));
  voice("ﾉｺﾘ ﾆｭｰﾘｮｸﾍﾟ'ｰｼﾞ %s ", std::max(pool.max_line - doc.m_line - undo.u_line, 0) / std::max(doc.page_row, 1));
  voice("ｷﾞｮｰｽ'ｰ %s ", doc.m_line);
  voice("ｷｵｸ %s'ｷﾞｮｰ ", undo.u_line);
  if (cfg.key_kr6_flg == 0) {
    voice("ﾛｸﾃﾝ");
    voice("%s", kytype_names[std::clamp(cfg.kytype, 0, 5)].shortname);
  } else {
    voice(cfg.key_kr_flg == 2 ? "ﾛｰﾏｼﾞ" : "ｶﾅ");
  }
  voice("ﾚﾍﾞﾙ %s ", cfg.osekkai);
  int line = shown_line_no(doc);
  std::snprintf(text, sizeof text, "P%d %d-%d", get_now_page(doc), line, doc.dx);
  pin_disp_jis("%s", text);
  voice_buf_flush();
}

}  // namespace tavo
