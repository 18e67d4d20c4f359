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
#include "edit/edit_loop.h"
#include "docfile/paths.h"
#include "input/six_key.h"
#include "screen/prompts.h"
#include "speech/voice.h"
#include "store/buffers.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {

namespace {

bool blank(uint8_t c) { return c == ' ' || c == 0 || c == FILLER; }

// The cell at column x (from 1) of the current line, 0 past its end.
uint8_t cell_at(int x) {
  if (!doc.ep || x < 1 || x > doc.page_col) return 0;
  for (int i = 0; i < x; ++i)
    if (doc.ep->m_buf[i] == 0 || doc.ep->m_buf[i] == FILLER) return 0;
  return doc.ep->m_buf[x - 1];
}

}  // namespace

void read_cells(int from, int to) {
  uint8_t run[TEN_BUF_SIZE];
  int n = 0;
  for (int x = std::max(from, 1); x <= to && n < TEN_BUF_SIZE - 1; ++x) {
    uint8_t c = cell_at(x);
    if (c == 0) break;
    run[n++] = c;
  }
  run[n] = 0;
  if (n) voice_read_data(run);
}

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

void voice_pxy(int sts) {
  if (!cfg.voice_flg) return;
  int line = shown_line_no();
  char text[64];
  if (sts)
    std::snprintf(text, sizeof text, "%3dﾍﾟ'ｰｼﾞ~%2d'ﾉ %d ", get_now_page(), line, doc.dx);
  else
    std::snprintf(text, sizeof text, "%2d'ﾉ %2d", line, doc.dx);
  if (cfg.v_cancel && speech.v_set_count > 25) voice_cmd_set(VC_CAN1);
  voice_high("%s", text);
}

void voice_read_char() {
  if (!cfg.voice_flg) {
    guide_flg = 0;
    return;
  }
  uint8_t ch = cell_at(doc.dx);
  if (is_cell(ch)) {
    // Translate up to the cursor only to learn whether it stands in a
    // number or in foreign letters.
    uint8_t run[TEN_BUF_SIZE];
    int n = 0;
    for (int x = 1; x <= doc.dx && n < TEN_BUF_SIZE - 1; ++x) run[n++] = cell_at(x);
    run[n] = 0;
    eiji = eij = eijis = 0;
    int keep_daku = cfg.daku_type;
    cfg.daku_type = 0;
    conv2kana(run);
    cfg.daku_type = keep_daku;
    bool number = ck_flg == CK_NUMBER;
    bool english = eiji || eij || eijis;
    if (number && ch >= 'A' && ch <= 'J') {
      voice("%c~", static_cast<int>(nab2suuji(ch)));
    } else if (english && ch >= 'A' && ch <= 'Z') {
      voice("%c~", static_cast<int>(ch));
    } else {
      if (cfg.v_cancel && voice_pos_sts && speech.v_set_count > 25) voice_cmd_set(VC_CAN1);
      speech.voice_abort = 0;
      int chb = (cfg.yomi == 0 || doc.dx == 1) ? 0 : cell_at(doc.dx - 1);
      voice_char(chb, ch);
    }
  }
  guide_flg = 0;
}

void voice_read_word() {
  if (!cfg.voice_flg || !doc.ep) return;
  if (blank(cell_at(doc.dx))) return;
  int from = doc.dx, to = doc.dx;
  while (from > 1 && !blank(cell_at(from - 1))) --from;
  while (to < doc.page_col && !blank(cell_at(to + 1))) ++to;
  read_cells(from, to);
}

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
  voice(" %s ﾓ'ｰﾄﾞ", blocked ? "ﾍﾝｼｭｰ ﾌｶ" : ins_flg ? "ｿｰﾆｭｰ" : "ｳ'ﾜｶﾞｷ");
  voice("ﾋｮｰｼﾞ %s ", cfg.disp_type >= 0 && cfg.disp_type < 8 ? kDispNames[cfg.disp_type] : "");
  voice("ｽﾍﾟ'ｰｽﾉ ｱ'ﾄ %s'ﾓｼﾞ ", cfg.one_space ? 1 : 2);
  voice("ﾊﾞｯｸｱ'ｯﾌﾟ %s ", on_off(cfg.back_up));
  voice("ﾜｰﾄﾞﾗ'ｯﾌﾟ %s ", on_off(w_l_flg));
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
  int line = shown_line_no();
  std::snprintf(text, sizeof text, "P%d %d-%d", get_now_page(), line, doc.dx);
  pin_disp_jis("%s", text);
  voice_buf_flush();
}

}  // namespace tavo
