// The braille field: one line of cells edited as the document's lines are,
// with the reading and braille display commands working on it.
#include "commands/braille_field.h"

#include <algorithm>
#include <cstring>

#include "base/settings.h"
#include "braille/cell_code.h"
#include "commands/command_table.h"
#include "commands/edit_loop.h"
#include "display/pin.h"
#include "edit/char_entry.h"
#include "edit/cursor_voice.h"
#include "input/kana_keys.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/fields.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

// The field stands in for the current line while the reading and braille
// display commands run on it.
namespace {

void t_voice_pin(int cmd) {
  if (!cfg.voice_flg && !cfg.j_com && !pin.brl) return;
  LINE_ stand_in{};
  uint8_t cells[TEN_BUF_SIZE];
  std::memset(cells, FILLER, sizeof cells);
  std::memcpy(cells, fields.ten_edpt, fields.t_mlen);
  cells[fields.t_mlen] = 0;
  stand_in.m_buf = cells;
  LINE_* saved = doc.ep;
  doc.ep = &stand_in;
  voice_guide(0, 1);
  switch (cmd) {
    case VOICE_CHAR_MODE: case VOICE_YOMI_MODE: case VOICE_SPEED: case VOICE_INFO:
    case VOICE_READ_POS: case VOICE_READ_CHAR: case VOICE_ALL_SET: case VOICE_READ_LINE:
    case VOICE_LTOP_CP: case VOICE_CP_LEND: case PIN_DISP_MODE: case PIN_DISPLAY_NOW:
    case PIN_BN_20_L: case PIN_BN_20_R:
      run_command(cmd);
      break;
    default:
      break;
  }
  doc.ep = saved;
}

int cell_width() { return cfg.disp_type < nabcc ? 2 : 1; }

// In the writing-side view cell 1 takes columns 72 and 73 and the field
// grows to the left; the cursor stands on the first column of its cell.
void place_field_cursor() {
  if (mirrored_view())
    gotoxy(72 - 2 * (doc.dx - 1), fields.t_yy);
  else
    gotoxy(fields.t_xx + cell_width() * (doc.dx - 1), fields.t_yy);
}

}  // namespace

int ten_Input(uint8_t* str, int max, int up_sts) {
  // Nothing typed for the line before reaches the field, nor the field's
  // unfinished syllable the line after it.
  typing_drop();
  EchoEnd echo(disp_ten_line);
  fields.ten_i_flg = 1;
  int save_dx = doc.dx, save_dy = doc.dy, save_ins = cfg.ins_flg;
  doc.dy = wherey() - 1;
  cfg.ins_flg = fields.ins;
  doc.dx = 1;
  fields.t_mlen = static_cast<int>(std::strlen(reinterpret_cast<char*>(str)));
  fields.t_max = max;
  fields.ten_edpt = str;
  fields.t_xx = wherex();
  fields.t_yy = wherey();
  int result;
  bool scrolled = false;  // the display shows a half of its own choosing
  for (;;) {
    disp_ten_line();
    // The prompt stays on the braille display and the field follows it.
    if (!scrolled) pin_disp_field(str, doc.dx);
    scrolled = false;
    place_field_cursor();
    cursor(1);
    unsigned ch;
    int cmd_key;
    int s = get_key(&ch, &cmd_key);
    cursor(0);
    if (s) {
      // Kana input's cells go through the writing rules, which write into
      // the field while ten_i_flg is set.
      if (cmd_key != 0)
        set_char_special(ch, cmd_key);
      else
        set_char_t(static_cast<int>(ch), fields.ins);
      continue;
    }
    int c = static_cast<int>(ch);
    bool end = false;
    switch (c) {
      case PIN_ROUTE:
        doc.dx = std::clamp(display_route, 1, fields.t_mlen + 1);
        break;
      case PIN_BN_20_L: case PIN_BN_20_R:
        scrolled = true;
        break;
      case CUR_UP: case CUR_DOWN: case ROLL_UP: case ROLL_DOWN:
        if (up_sts) {
          result = c == CUR_UP ? 30 : c == CUR_DOWN ? 31 : c == ROLL_UP ? 234 : 235;
          end = true;
        }
        break;
      case CUR_RIGHT:
        if (doc.dx < fields.t_mlen + 1) ++doc.dx; else t_beep();
        break;
      case CUR_LEFT:
        if (doc.dx > 1) --doc.dx; else t_beep();
        break;
      case CHAR_BS:
        if (doc.dx > 1 && fields.t_mlen > 0) {
          std::memmove(str + doc.dx - 2, str + doc.dx - 1, fields.t_mlen - doc.dx + 2);
          --fields.t_mlen;
          --doc.dx;
          delete_feedback();
        }
        break;
      case CHAR_DEL:
        // With the cursor after the last cell the last cell goes.
        if (fields.t_mlen > 0) {
          int at = std::min(doc.dx, fields.t_mlen);
          std::memmove(str + at - 1, str + at, fields.t_mlen - at + 1);
          --fields.t_mlen;
          if (doc.dx > fields.t_mlen + 1) doc.dx = fields.t_mlen + 1;
          delete_feedback();
        }
        break;
      case INSERT_MODE:
        run_command(INSERT_MODE);
        fields.ins = cfg.ins_flg;
        break;
      case CR_CMD: result = 13; end = true; break;
      case ESC_MENU: result = 27; end = true; break;
      case KEY_K6_TYPE: case KEY_KR_TYPE: case KEY_KR6_TYPE: case OSEKKAI_MODE:
        run_command(c);
        break;
      default:
        break;
    }
    if (end) break;
    t_voice_pin(c);
  }
  doc.dx = save_dx;
  doc.dy = save_dy;
  cfg.ins_flg = save_ins;
  pin_guide_clear();
  fields.ten_i_flg = 0;
  typing_drop();
  cursor(0);
  return result;
}

void set_char_t(int c) { set_char_t(c, fields.ins); }

bool set_char_t(int c, int ins) {
  // A full field takes no more cells; a cell typed over another still goes.
  bool grows = ins == 1 || doc.dx > fields.t_mlen;
  if (grows && fields.t_mlen >= fields.t_max) {
    t_beep();
    return false;
  }
  if (ins == 1) {
    std::memmove(fields.ten_edpt + doc.dx, fields.ten_edpt + doc.dx - 1, fields.t_mlen - doc.dx + 2);
    ++fields.t_mlen;
  } else if (doc.dx > fields.t_mlen) {
    ++fields.t_mlen;
    fields.ten_edpt[fields.t_mlen] = 0;
  }
  fields.ten_edpt[doc.dx - 1] = static_cast<uint8_t>(c);
  if (cfg.voice_all_time || (cfg.voice_flg && cfg.voice_char_flg)) {
    if (cfg.v_cancel && ed.voice_pos_sts && speech.v_set_count > 25) voice_cmd_set(VC_CAN1);
    int prev = (doc.dx > 1 && cfg.yomi != 0) ? fields.ten_edpt[doc.dx - 2] : 0;
    speech.voice_set_char_flg = 1;
    voice_char(prev, c);
    speech.voice_set_char_flg = 0;
  }
  ++doc.dx;
  return true;
}

void disp_ten_line() {
  cursor(0);
  set_scrn_top();
  gotoxy(fields.t_xx, fields.t_yy);
  if (mirrored_view()) {
    char pad[100];
    space(pad, 74 - fields.t_xx - 2 * fields.t_mlen);
    cputs(pad);
    t_cputs(fields.ten_edpt);
  } else {
    t_cputs(fields.ten_edpt);
    clreol();
  }
  gotoxy(fields.t_xx, fields.t_yy);
}

void t_cputs(const uint8_t* s) {
  int len = static_cast<int>(std::strlen(reinterpret_cast<const char*>(s)));
  ConvOptions o = display_conv_options();
  o.page_col = len;
  o.no_end_line = 1;
  conv_line_for_display(s, o);
  // The katakana and NABCC converters always end with the line-end mark.
  size_t n = std::strlen(reinterpret_cast<char*>(conv.ten_buf));
  if (one_column_cells() && n >= 2) conv.ten_buf[n - 2] = 0;
  vram_out(0, 0, con.color_type[c_gide], reinterpret_cast<char*>(conv.ten_buf), 0);
}

}  // namespace tavo
