#include "screen/render.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/feedback.h"
#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "display/pin.h"
#include "docfile/tvo_format.h"
#include "base/file_kind.h"
#include "keyboard/key_codes.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {

ScreenState scr;


namespace {

// Abandons a redraw when typing is waiting, so keys never wait for the screen.
bool give_way() {
  if (speech.voice_buffering && scr.short_cut_sts && sence_key()) {
    scr.short_cut = 1;
    return true;
  }
  return false;
}

// Draws rows `from`..y_row starting with line `lp`; false when abandoned.
bool draw_rows(LINE_* lp, int from) {
  int row = from;
  for (; row <= cfg.y_row && lp; ++row, lp = lp->nxt_p) {
    disp_line(lp->m_buf, row);
    if (give_way()) return false;
  }
  for (; row <= cfg.y_row; ++row) {
    if (give_way()) return false;
    clear_line(row);
  }
  return true;
}

}  // namespace

NoGiveWay::NoGiveWay() : saved(scr.short_cut_sts) { scr.short_cut_sts = 0; }
NoGiveWay::~NoGiveWay() { scr.short_cut_sts = saved; }

void disp_type_set() {
  if (doc.page_col > 40) {
    cfg.disp_type = (cfg.disp_type <= 5 || cfg.disp_type == kata) ? kata : nabcc;
    scr.kana_guide = 0;
  } else {
    conv.no_end_line = doc.page_col == 40 ? 1 : 0;
    if (doc.page_col > 36) cfg.line_no_flg = 0;
  }
}

ConvOptions display_conv_options() { return conv_options(doc.page_col); }

void conv_line_for_display(const uint8_t* buf, ConvOptions o) {
  switch (cfg.disp_type) {
    case tenji: conv2ten(buf, o, conv); break;
    case nabcc: conv2nab(buf, o, conv); break;
    case kata: conv2kata(buf, o, conv); break;
    case kana: case zkana: case nhk: case wum: case nwum: conv2kana(buf, o, kana_state, conv); break;
    default:
      o.totumen = 1;
      conv2ten(buf, o, conv);
      break;
  }
}

void one_page_conv() {
  if (scr.menu_work) return;
  // The cursor's line is drawn again last: the translation state it leaves
  // (open brackets, letters) is the one the guide and typing carry on from.
  if (draw_rows(doc.scrn_top, 1) && doc.ep) disp_line(doc.ep->m_buf, doc.dy);
  // Lines wider than 40 cells leave no room for the guide, also when no row
  // was drawn to apply the width rules.
  if (doc.page_col > 40) scr.kana_guide = 0;
}

void drow_full_scrn() {
  scr.last_y_row = cfg.y_row;  // the screen height as it is now
  clrscr();
  bottom_guide(0);
  one_page_conv();
}

void drow_part_scrn(int y) { draw_rows(doc.ep, y); }

void disp_line(const uint8_t* buf, int lin) {
  if (!scr.disp_flg || lin > cfg.y_row || lin < 1) return;
  int e = (lin + doc.now_line - doc.dy - 1) % doc.page_row;
  if (e < 0) e += doc.page_row;
  int text_colour, num_colour = con.color_type[c_gyo];
  if (e == 0 && cfg.p_gyou_flg) {
    text_colour = con.color_type[c_pge];
    conv.end_line = 0x9F;
  } else {
    text_colour = con.color_type[c_ed];
    conv.end_line = 0x9E;
  }
  disp_type_set();
  conv_line_for_display(buf, display_conv_options());
  bool mirrored = mirrored_view();
  char num[16] = "";
  if (cfg.line_no_flg) format1(num, sizeof num, mirrored ? " :%-4d" : "%4d: ", e + 1);

  gotoxy(1, lin + 1);
  if (mirrored) {
    int margin = 74 - 2 * (doc.page_col + 1 - conv.no_end_line) + (cfg.line_no_flg ? 0 : 6);
    char pad[100];
    space(pad, std::max(0, std::min(margin, 80)));
    vram_out(0, 0, text_colour, pad, 0);
    vram_out(0, 0, text_colour, reinterpret_cast<char*>(conv.ten_buf), 0);
    if (cfg.line_no_flg) vram_out(0, 0, num_colour, num, 0);
  } else {
    if (cfg.line_no_flg) vram_out(0, 0, num_colour, num, 0);
    vram_out(0, 0, text_colour, reinterpret_cast<char*>(conv.ten_buf), 0);
  }
  if (wherey() == lin + 1 && wherex() < 80) {
    textattr(text_colour);
    clreol();
  }
  textattr(ATR_NEUTRAL);
}

void clear_line(int lin) {
  if (!scr.disp_flg || lin < 1 || lin > cfg.y_row) return;
  gotoxy(1, lin + 1);
  textattr(con.color_type[c_ed]);
  clreol();
  textattr(ATR_NEUTRAL);
}

int cell_column(int cell) {
  int col = one_column_cells() ? cell : 2 * (cell - 1) + 1;
  if (mirrored_view()) return 80 - col - (cfg.line_no_flg ? 6 : 0);
  return cfg.line_no_flg ? col + 6 : col;
}

void disp_guide() {
  int row = cfg.y_row + 2;
  if (scr.kana_guide && doc.ep && n_strlen(doc.ep->m_buf) > 0) {
    // Padded and ended like the row above it, so the two line up cell for
    // cell; the end mark is the current line's, not that of the row drawn last.
    conv.end_line = protected_page_line(doc, doc.now_line) ? 0x9F : 0x9E;
    ConvOptions o = display_conv_options();
    if (cfg.disp_type >= kana && cfg.disp_type <= nwum)
      conv2ten(doc.ep->m_buf, o, conv);
    else
      conv2kana(doc.ep->m_buf, o, kana_state, conv);
    int x = wherex(), y = wherey();
    gotoxy(1, row);
    textattr(con.color_type[c_ed_gide]);
    clreol();
    gotoxy(cfg.line_no_flg ? 7 : 1, row);
    vram_out(0, 0, con.color_type[c_ed_gide], reinterpret_cast<char*>(conv.ten_buf), 1);
    gotoxy(x, y);
    textattr(ATR_NEUTRAL);
  } else {
    clear_sts_line();
  }
  pin_disp_now_line();
}

void underline_set() {
  cfg.underline_flg = !cfg.underline_flg;
  toggle_beep(cfg.underline_flg);
  say(MSG_UNDERLINE, on_off(cfg.underline_flg));
  one_page_conv();
}

void cur_set() {
  int col = cell_column(doc.dx);
  if (doc.dx == doc.page_col + 1 && conv.no_end_line) {
    // Past the last cell of a line without an end mark: back onto that cell.
    int pull = one_column_cells() ? 1 : 2;
    col += mirrored_view() ? pull : -pull;
  }
  gotoxy(col, doc.dy + 1);
}

}  // namespace tavo
