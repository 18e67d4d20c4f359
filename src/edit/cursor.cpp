#include "edit/cursor.h"

#include <algorithm>


#include "base/settings.h"
#include "edit/char_entry.h"
#include "edit/cursor_voice.h"
#include "edit/page_lines.h"
#include "keyboard/kbd.h"
#include "keyboard/key_codes.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {


namespace {

bool blank_cell(uint8_t c) { return c == ' ' || c == 0 || c == FILLER; }

// A one-line move redraws lines without their guide form.
struct GuideOff {
  int saved = scr.kana_guide;
  GuideOff() { scr.kana_guide = 0; }
  ~GuideOff() { scr.kana_guide = saved; }
};

void read_word_after_move(bool wrapped) {
  if (wrapped) {
    voice_guide(0, 1);
    ed.voice_pos_sts = 0;
  }
  if (cfg.voice_flg && cfg.v_cancel && speech.v_set_count > 25) voice_cmd_set(VC_CAN1);
  voice_read_word();
}

}  // namespace

void cur_up() {
  if (doc.dy <= 1) {
    screen_down();
    return;
  }
  if (!doc.ep->prv_p) return;
  doc.ep = doc.ep->prv_p;
  --doc.now_line;
  --doc.dy;
}

void cur_down() {
  if (doc.dy >= cfg.y_row) {
    screen_up();
    return;
  }
  if (!doc.ep->nxt_p) return;
  {
    GuideOff g;
    disp_line(doc.ep->m_buf, doc.dy);
  }
  doc.ep = doc.ep->nxt_p;
  ++doc.now_line;
  ++doc.dy;
  page_gyou_syori(doc.now_line, DOWN, 1);
  disp_line(doc.ep->m_buf, doc.dy);
}

void cur_right() {
  int limit = doc.page_col + (cfg.w_l_flg ? 1 : 0);
  if (doc.dx >= limit && doc.ep == doc.end_pt) return;
  ++doc.dx;
  if (doc.dx > limit) {
    doc.dx = 1;
    {
      GuideOff g;
      disp_line(doc.ep->m_buf, doc.dy);
    }
    cur_down();
  }
}

void cur_left() {
  if (doc.dx == 1 && doc.ep == doc.root) return;
  --doc.dx;
  if (doc.dx == 0) {
    doc.dx = doc.page_col;
    cur_up();
    page_gyou_syori(doc.now_line, UP, 1);
  }
}

void word_right() {
  bool wrapped = false;
  auto step = [&](bool want_blank) {
    while (!wrapped) {
      if (doc.dx > doc.page_col) {
        doc.dx = 1;
        cur_down();
        s_beep();
        wrapped = true;
        return;
      }
      if (blank_cell(doc.ep->m_buf[doc.dx - 1]) == want_blank) return;
      ++doc.dx;
    }
  };
  step(true);   // the rest of the current word
  if (!wrapped) step(false);  // the blanks after it
  read_word_after_move(wrapped);
}

void word_left() {
  --doc.dx;
  if (doc.dx <= 1 && doc.ep == doc.root) {
    doc.dx = 1;
    d_beep();
    return;
  }
  bool changed = false;
  if (doc.dx == 0) {
    cur_up();
    s_beep();
    doc.dx = doc.page_col;
    changed = true;
  }
  auto cell = [](int x) { return doc.ep->m_buf[x - 1]; };
  bool off_start = false;
  while (blank_cell(cell(doc.dx))) {
    if (doc.dx == 1) {
      off_start = true;
      break;
    }
    --doc.dx;
  }
  if (!off_start) {
    while (doc.dx > 1 && !blank_cell(cell(doc.dx))) --doc.dx;
    if (blank_cell(cell(doc.dx))) ++doc.dx;
  }
  read_word_after_move(changed);
}

void screen_up() {
  if (!doc.scrn_top->nxt_p) return;
  doc.scrn_top = doc.scrn_top->nxt_p;
  if (doc.ep == doc.end_pt) {
    doc.scrn_top = doc.scrn_top->prv_p;
    return;
  }
  doc.ep = doc.ep->nxt_p;
  ++doc.now_line;
  if (scr.disp_flg) {
    movetext(1, 3, SCREEN_W, cfg.y_row + 1, 1, 2);
    LINE_* last = doc.scrn_top;
    int row = 1;
    while (row < cfg.y_row && last->nxt_p) {
      last = last->nxt_p;
      ++row;
    }
    if (row == cfg.y_row)
      disp_line(last->m_buf, cfg.y_row);
    else if (doc.ep == doc.end_pt)
      disp_line(doc.ep->m_buf, doc.dy);
    else
      clear_line(cfg.y_row);
  }
  page_gyou_syori(doc.now_line, DOWN, 0);
}

void screen_down() {
  if (!doc.scrn_top->prv_p) return;
  doc.scrn_top = doc.scrn_top->prv_p;
  if (doc.ep == doc.root) {
    doc.scrn_top = doc.scrn_top->nxt_p;
    return;
  }
  doc.ep = doc.ep->prv_p;
  --doc.now_line;
  if (scr.disp_flg) {
    movetext(1, 2, SCREEN_W, cfg.y_row, 1, 3);
    disp_line(doc.scrn_top->m_buf, 1);
  }
}

void page_up() {
  doc.now_line += cfg.page_updn_flg ? doc.page_row : cfg.y_row;
  page_ajust(doc);
  if (doc.now_line >= doc.m_line - cfg.y_row) {
    NoGiveWay finish;  // the last screen is always drawn whole
    one_page_conv();
  } else {
    one_page_conv();
  }
  if (cfg.beep_msg) s_beep();
}

void page_down() {
  doc.now_line -= cfg.page_updn_flg ? doc.page_row : cfg.y_row;
  page_ajust(doc);
  if (doc.now_line <= 1) {
    NoGiveWay finish;  // the first screen is always drawn whole
    one_page_conv();
  } else {
    one_page_conv();
  }
  if (cfg.beep_msg) s_beep();
}

namespace {

// The pause after each line of continuous scrolling at speeds 0-9: from
// 1.8 s down to 30 ms, each speed about half as fast again as the one
// before, so that even the fastest can be stopped where the user wants.
constexpr int64_t kRollPause_us[10] = {1'800'000, 1'142'000, 725'000, 460'000, 292'000,
                                       185'000,   117'000,   74'000,  47'000,  30'000};

void roll(bool forward) {
  if (cfg.beep_msg) s_beep();
  clear_sts_line();
  int save_p = cfg.p_gyou_flg, save_g = scr.kana_guide;
  cfg.p_gyou_flg = 0;
  scr.kana_guide = 0;
  for (;;) {
    int k = inkey();
    if (k >= '0' && k <= '9')
      ed.roll_cnt = k - '0';
    else if (k != 0)
      break;
    set_scrn_top();
    if (forward) screen_up(); else screen_down();
    if (forward ? doc.ep == doc.end_pt : doc.scrn_top == doc.root) break;
    // A key ends the pause at once: a digit changes the speed, others stop.
    kbd_wait(kRollPause_us[std::clamp(ed.roll_cnt, 0, 9)]);
  }
  cfg.p_gyou_flg = save_p;
  scr.kana_guide = save_g;
  page_gyou_syori(doc.now_line, forward ? DOWN : UP, 0);
  one_page_conv();
  if (cfg.beep_msg) d_beep();
}

}  // namespace

void roll_up() { roll(true); }
void roll_down() { roll(false); }

void cur_route(int cell) {
  int limit = doc.page_col + (cfg.w_l_flg ? 1 : 0);
  doc.dx = std::clamp(cell, 1, limit);
}

void line_end() { doc.dx = std::min(n_strlen(doc.ep->m_buf) + 2, doc.page_col); }

void page_end() {
  page_haed_ajust(doc, get_now_page(doc));
  // The trailing empty line of the document is never the target.
  for (int i = 1; i < doc.page_row && doc.ep->nxt_p && doc.ep->nxt_p != doc.end_pt; ++i) {
    doc.ep = doc.ep->nxt_p;
    ++doc.now_line;
    if (doc.dy < cfg.y_row)
      ++doc.dy;
    else
      doc.scrn_top = doc.scrn_top->nxt_p;
  }
  line_end();
  one_page_conv();
  page_gyou_syori(doc.now_line, UP, 1);
}

void set_jump_line(int lin) {
  // The empty last line is never the target, also when it begins a page.
  walk_from_root(doc, lin >= doc.m_line && doc.m_line > 1 ? doc.m_line - 1 : lin);
  if (lin >= doc.m_line) {
    page_end();
    doc.dx = 1;
    return;
  }
  if (doc.now_line < doc.dy) doc.dy = doc.now_line;
  for (int i = 1; i < doc.dy; ++i) {
    if (!doc.scrn_top->prv_p) {
      doc.dy = i;
      break;
    }
    doc.scrn_top = doc.scrn_top->prv_p;
  }
  one_page_conv();
}

void screen_set(int jmp_sts) {
  if (cfg.y_row != scr.last_y_row) {
    textmode(cfg.y_row == 21 ? 3 : 1);
    scr.last_y_row = cfg.y_row;
  }
  if (cfg.totumen == 0) clrscr();
  bottom_guide(0);
  gotoxy(1, 2);
  mark.m_dy = mark.m_dx = doc.dy = doc.dx = 1;
  mark.m_scrn_top = mark.m_ep = doc.scrn_top = doc.ep = doc.root;
  mark.m_now_line = doc.now_line = 1;
  page_gyou_syori(doc.now_line, DOWN, 1);
  if (jmp_sts && run.prof_use) {
    doc.dx = std::min(run.prof_dx, doc.page_col);
    doc.dy = std::min(run.prof_dy, cfg.y_row);
    run.prof_use = 0;
  }
  set_jump_line(jmp_sts ? run.jump_line : 2);
}

}  // namespace tavo
