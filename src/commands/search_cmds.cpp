#include "commands/search_cmds.h"

#include <cstdio>
#include <cstring>

#include "base/feedback.h"
#include "base/settings.h"
#include "commands/braille_field.h"
#include "commands/memory.h"
#include "display/pin.h"
#include "edit/cursor.h"
#include "edit/cursor_voice.h"
#include "edit/char_entry.h"
#include "edit/search.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/fields.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "store/pool.h"

namespace tavo {

namespace {

// The kinds of string as spoken: replacement, search, copy.
constexpr const char* kKindSpoken[3] = {"ﾁｶﾝ  ", "ｹﾝｻｸ  ", "ﾌｸｼｬ  "};
constexpr int kFieldCells = 30;
constexpr int kFieldColumn = 13;  // after "検索文字列：" on the comment line

int cells_len(const uint8_t* s) { return static_cast<int>(std::strlen(reinterpret_cast<const char*>(s))); }

bool ink_only_display() { return cfg.disp_type == wum || cfg.disp_type == nwum; }

// The editing area drawn whole before the next key is read.
void redraw_area() {
  NoGiveWay whole;
  one_page_conv();
}

// The kana guide is off while a replacement runs.
struct KanaGuideOff {
  int saved = scr.kana_guide;
  KanaGuideOff() { scr.kana_guide = 0; }
  ~KanaGuideOff() { scr.kana_guide = saved; }
};

// The answer at an occurrence, with the cursor shown on it: 1 replace,
// 0 leave it, -1 stop.
int answer_here() {
  for (;;) {
    cur_set();
    cursor(1);
    int c = input1();
    cursor(0);
    if (c >= 'a' && c <= 'z') c -= 32;
    if (c == 9 || c == 'N') return 0;
    if (c == 13 || c == 'Y') return 1;
    if (c == 27) return -1;
  }
}

// The occurrence at the cursor replaced or passed over: 1 go on, 0 stop
// (ESC at the question, or the line pool ran out). `next` is where the next
// search starts.
int replace_word(unsigned long& count, int ask, TextPos& next) {
  set_scrn_top_xy();
  const int n = cells_len(finds.fi_buf), r = cells_len(finds.fr_buf);
  next = {doc.ep, doc.now_line, doc.dx + 1};
  // A page line kept in place cannot grow past its width: its cells would be lost.
  if (protected_page_line(doc, doc.now_line) && n_strlen(doc.ep->m_buf) - n + r > doc.page_col) return 1;
  int a = 1;
  if (ask) {
    pin_disp_now_line();
    voice_pxy(1);
    voice_read_word();
    say(MSG_ASK_REPLACE_HERE);
    a = answer_here();
  }
  if (a == 0) return 1;
  if (a < 0) {
    if (cfg.beep_msg) d_beep();
    return 0;
  }
  const int done = replace_at_cursor(n, finds.fr_buf, next);
  if (done != 0) ++count;
  if (done != 1 || ask) redraw_area();
  if (done != 1) {
    t_beep();
    return 0;
  }
  return 1;
}

// Every cell and line of the document: no replacement can be made more
// often than these allow, whatever word wrap does between them.
unsigned long replacement_bound() {
  unsigned long n = 1;
  for (const LINE_* p = doc.root; p; p = p->nxt_p) n += std::strlen(reinterpret_cast<const char*>(p->m_buf)) + 2;
  return n;
}

// The cursor to what a search found, the screen following from the marked
// row; or back to the mark with the report.
void go_to_find(bool found, const TextPos& hit) {
  if (!found) {
    back_to_mark();
    say(MSG_STRING_NOT_FOUND);
    scr.guide_flg = 0;
    return;
  }
  follow_to(doc, hit, mark.m_dy);
  redraw_area();
  voice_read_word();
  scr.guide_flg = 1;
}

}  // namespace

int input_find_buf(int sts) {
  uint8_t* buf = sts ? finds.fi_buf : finds.fr_buf;
  copy_cells(finds.find_edit, sizeof finds.find_edit, buf);
  int n = 0;
  if (sts == 2)
    n = 1;
  else
    buf[0] = 0;
  int k;
  for (;;) {
    voice_read_data(buf);
    gotoxy(kFieldColumn, cfg.y_row + 2);
    textattr(con.color_type[c_gide]);
    k = ten_Input(buf, kFieldCells, 1);
    textattr(ATR_NEUTRAL);
    if (k == 13 || k == 27) break;
    if (k == 30)
      n = n + 1 > finds.find_max ? 1 : n + 1;
    else if (k == 31)
      n = n - 1 < 0 ? finds.find_max : n - 1;
    else
      continue;
    copy_cells(buf, FIND_BUF_SIZE, find_entry(finds, n));
  }
  if (k != 13)
    copy_cells(buf, FIND_BUF_SIZE, finds.find_edit);
  else if (buf[0])
    find_buf_set(finds, buf);
  if (cfg.beep_msg) d_beep();
  return k;
}

int get_find_repl_word(int sts) {
  if (ink_only_display()) return 27;
  say(MSG_ASK_STRING, kKindSpoken[sts], sts ? "検索" : "置換");
  pin_guide_set(MSG_ASK_STRING, kKindSpoken[sts]);
  if (input_find_buf(sts) == 27) return 27;
  scr.guide_flg = 0;
  return 13;
}

int ask_replace() {
  do {
    if (get_find_repl_word(1) == 27 || !finds.fi_buf[0]) return -1;
  } while (get_find_repl_word(0) == 27);
  switch (ask(MSG_ASK_REPLACE_ALL, 2)) {
    case 1: return 0;
    case 0: return 1;
    default: return -1;
  }
}

void title_search(int sts) {
  static const char* const kSpoken[3] = {"ｸｰﾊｸ ｷﾞｮｰ", "ﾌﾞﾝﾄｰ", "ﾀｲﾄﾙ"};
  static const char* const kShown[3] = {"空行", "文頭", "タイトル"};
  mark_point();
  TextPos hit;
  if (find_structure(doc, {doc.ep, doc.now_line, doc.dx}, sts, hit)) {
    follow_to(doc, hit, mark.m_dy);
    redraw_area();
    voice_read_word();
    scr.guide_flg = 1;
    return;
  }
  back_to_mark();
  const int k = (sts < 0 ? -sts : sts) - 1;
  say(MSG_LINE_NOT_FOUND, kSpoken[k], kShown[k]);
  scr.guide_flg = 0;
}

void find_word() {
  if (get_find_repl_word(1) == 27) scr.guide_flg = 1;
}

void find_get() {
  // The cells from the cursor to the end of the word.
  const uint8_t* b = doc.ep->m_buf;
  int n = 0;
  for (int x = doc.dx - 1; x < doc.page_col && n < FIND_BUF_SIZE - 2 && b[x] >= 0x21 && b[x] <= 0x5F; ++x) ++n;
  if (n == 0) {
    say(MSG_NOTHING_TO_TAKE);
    return;
  }
  std::memcpy(finds.fi_buf, b + doc.dx - 1, static_cast<size_t>(n));
  finds.fi_buf[n] = 0;
  say(MSG_STRING_TAKEN);
  voice_read_data(finds.fi_buf);
  gotoxy(kFieldColumn, cfg.y_row + 2);
  t_cputs(finds.fi_buf);
  find_buf_set(finds, finds.fi_buf);
  scr.guide_flg = 0;
}

void find_next() {
  if (!finds.fi_buf[0]) {
    title_search(empty_line);
    return;
  }
  mark_point();
  TextPos hit;
  go_to_find(find_forward(doc, doc.ep, doc.now_line, doc.dx, finds.fi_buf, hit), hit);
}

void find_prev() {
  if (!finds.fi_buf[0]) {
    title_search(-empty_line);
    return;
  }
  if (ink_only_display()) return;
  mark_point();
  TextPos hit;
  go_to_find(find_backward(doc, doc.ep, doc.now_line, doc.dx, finds.fi_buf, hit), hit);
}

void repl_word() {
  if (cfg.no_edit || pool.mem_full) {
    say(MSG_REPLACE_NOT_EDITABLE);
    scr.guide_flg = 0;
    return;
  }
  if (!cfg.w_l_flg) {
    say(MSG_REPLACE_WITHOUT_WRAP);
    scr.guide_flg = 0;
    return;
  }
  KanaGuideOff guide;
  say(MSG_REPLACE);
  const int ask_each = ask_replace();
  if (ask_each < 0) {
    scr.guide_flg = 1;
    return;
  }
  // The whole document from its first cell, the screen following from the
  // row the command was given on.
  const int line = doc.now_line, x = doc.dx, y = doc.dy;
  doc.ep = doc.scrn_top = doc.root;
  doc.now_line = doc.dx = doc.dy = 1;
  const unsigned long bound = replacement_bound();
  unsigned long count = 0;
  TextPos from{doc.root, 1, 1};
  for (;;) {
    // Keys typed meanwhile: ESC stops. Asking, the question takes them.
    if (!ask_each && inkey() == ESC) break;
    TextPos hit;
    if (!find_forward(doc, from.ep, from.line, from.dx - 1, finds.fi_buf, hit)) break;
    follow_to(doc, hit, y);
    if (ask_each) redraw_area();
    mark_point();
    if (!replace_word(count, ask_each, from) || count >= bound) break;
  }
  if (count) doc.update = 1;
  // After the pool ran out the cursor stays where the replacement stopped.
  if (!pool.mem_full) {
    doc.dy = y;
    set_jump_line(line);
    doc.dx = x;
  }
  if (cfg.beep_msg) d_beep();
  char shown[16];
  std::snprintf(shown, sizeof shown, "%5lu", count);
  say(MSG_REPLACED, shown);
  scr.guide_flg = 0;
}

void dup_word() {
  {
    ScreenOff off;
    for (const uint8_t* c = finds.fi_buf; *c; ++c) set_char(*c);
  }
  {
    NoGiveWay whole;
    drow_full_scrn();
  }
  doc.update = 1;
  if (cfg.beep_msg) d_beep();
}

void ask_dup_word() {
  if (cfg.beep_msg) s_beep();
  say(MSG_ASK_COPY_STRING);
  pin_guide_set(MSG_ASK_COPY_STRING);
  if (input_find_buf(2) == 13) dup_word();
  if (cfg.beep_msg) d_beep();
}

}  // namespace tavo
