// Speaking what is at the cursor: its cell, its word, a run of its line,
// and where it stands.
#include "edit/cursor_voice.h"

#include <algorithm>
#include <cstdio>

#include "base/settings.h"
#include "braille/cell_code.h"
#include "braille/kana.h"
#include "edit/char_entry.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

namespace {

bool blank(uint8_t c) { return c == ' ' || c == 0 || c == FILLER; }

}  // namespace

uint8_t cell_at(int x) {
  if (!doc.ep || x < 1 || x > doc.page_col) return 0;
  for (int i = 0; i < x; ++i)
    if (doc.ep->m_buf[i] == 0 || doc.ep->m_buf[i] == FILLER) return 0;
  return doc.ep->m_buf[x - 1];
}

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

void voice_pxy(int sts) {
  if (!cfg.voice_flg) return;
  int line = shown_line_no(doc);
  char text[64];
  if (sts)
    std::snprintf(text, sizeof text, "%3dﾍﾟ'ｰｼﾞ~%2d'ﾉ %d ", get_now_page(doc), line, doc.dx);
  else
    std::snprintf(text, sizeof text, "%2d'ﾉ %2d", line, doc.dx);
  if (cfg.v_cancel && speech.v_set_count > 25) voice_cmd_set(VC_CAN1);
  voice_high("%s", text);
}

void voice_read_char_at(int x) {
  if (!cfg.voice_flg) {
    scr.guide_flg = 0;
    return;
  }
  uint8_t ch = cell_at(x);
  if (is_cell(ch)) {
    // Translate up to the cursor only to learn whether it stands in a
    // number or in foreign letters.
    uint8_t run[TEN_BUF_SIZE];
    int n = 0;
    for (int k = 1; k <= x && n < TEN_BUF_SIZE - 1; ++k) run[n++] = cell_at(k);
    run[n] = 0;
    // From the carried brackets and passages, but with no foreign word open;
    // the display's own state stays as it was.
    KanaState st = kana_state;
    st.eiji = st.eij = st.eijis = 0;
    ConvOptions o = display_conv_options();
    o.daku_type = 0;
    ConvOut out;
    conv2kana(run, o, st, out);
    bool number = st.ck_flg == CK_NUMBER;
    bool english = st.eiji || st.eij || st.eijis;
    if (number && ch >= 'A' && ch <= 'J') {
      voice("%c~", static_cast<int>(nab2suuji(ch)));
    } else if (english && ch >= 'A' && ch <= 'Z') {
      voice("%c~", static_cast<int>(ch));
    } else {
      if (cfg.v_cancel && ed.voice_pos_sts && speech.v_set_count > 25) voice_cmd_set(VC_CAN1);
      speech.voice_abort = 0;
      int chb = (cfg.yomi == 0 || x == 1) ? 0 : cell_at(x - 1);
      voice_char(chb, ch);
    }
  }
  scr.guide_flg = 0;
}

void voice_read_word() {
  if (!cfg.voice_flg || !doc.ep) return;
  if (blank(cell_at(doc.dx))) return;
  int from = doc.dx, to = doc.dx;
  while (from > 1 && !blank(cell_at(from - 1))) --from;
  while (to < doc.page_col && !blank(cell_at(to + 1))) ++to;
  read_cells(from, to);
}

void voice_guide(int sts, int flg) {
  if (!cfg.voice_flg) return;
  if (flg && cfg.voice_char_flg) {
    if (get_now_page(doc) != ed.guide_page)
      voice_pxy(1);
    else if (doc.now_line != ed.guide_line)
      voice_pxy(0);
    ed.guide_line = doc.now_line;
    ed.guide_page = get_now_page(doc);
  }
  if (cfg.voice_all_time) {
    speech.voice_cr_flg = 0;
    if (sts) {
      // The cell just typed stands left of the cursor.
      speech.voice_set_char_flg = cfg.v_input_type;
      voice_read_char_at(doc.dx > 1 ? doc.dx - 1 : doc.dx);
      speech.voice_set_char_flg = 0;
    } else {
      voice_read_char_at(doc.dx);
    }
  }
}

void voice_read_char() { voice_read_char_at(doc.dx); }

}  // namespace tavo
