#include "screen/fields.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "braille/cell_code.h"
#include "commands/command_table.h"
#include "commands/editing.h"
#include "base/settings.h"
#include "platform/cp932.h"
#include "display/pin.h"
#include "braille/kana.h"
#include "edit/char_entry.h"
#include "edit/edit_loop.h"
#include "input/keys.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/buffers.h"
#include "store/line_store.h"

namespace tavo {

int ex;
int insflg;
int tab_key;

uint8_t* ten_edpt;
int t_mlen, t_max, t_xx, t_yy;
int ins = 1;
int ten_i_flg;

INPUT_PRM i_prm[3] = {
    {1, 9, 1, 1, tmp_buf, "移動頁:[   ]", "ｲﾄﾞｰﾍﾟ'ｰｼﾞ %s", "ｲﾄﾞｰ ﾍﾟｰｼﾞ %s", 1, 1000},
    {1, 13, 1, 1, tmp_buf, "移動行番号:[    ]", "ｲﾄﾞｰ'ｷﾞｮｰ %s", "ｲﾄﾞｰ ｷﾞｮｰ %s", 1, 10000},
    {1, 17, 1, 1, tmp_buf, "ブザー警告位置:[  ]", "ﾌﾞｻﾞｰｲﾁ ｾｯﾃｰ %s ", "ﾌﾞｻﾞｰ ｲﾁ %s", 0, 100},
};

namespace {

// Double-byte text typed through an input method arrives one byte a call.
int pending_trail = -1;

constexpr int kFieldMax = 81;
char buf[kFieldMax + 2];
uint8_t kbuf[kFieldMax + 2];
int L;

void kanset() {
  for (int i = 0; i < L;) {
    uint8_t c = static_cast<uint8_t>(buf[i]);
    if (cp932_is_lead(c) && i + 1 < L && cp932_is_trail(static_cast<uint8_t>(buf[i + 1]))) {
      kbuf[i] = 1;
      kbuf[i + 1] = 2;
      i += 2;
    } else {
      kbuf[i++] = 0;
    }
  }
}

void shift_right(int at, int n) {
  for (int i = L - 1; i >= at + n; --i) buf[i] = buf[i - n];
}

void shift_left(int at, int n) {
  for (int i = at; i < L; ++i) buf[i] = i + n < L ? buf[i + n] : ' ';
}

// A lead byte left without its trail at the end of the field becomes a space.
void fix_last() {
  kanset();
  if (L > 0 && kbuf[L - 1] == 0 && cp932_is_lead(static_cast<uint8_t>(buf[L - 1]))) buf[L - 1] = ' ';
  kanset();
}

int char_len_at(int i) { return (i < L && kbuf[i] == 1) ? 2 : 1; }

void delete_at(int i) {
  if (i >= L) return;
  shift_left(i, char_len_at(i));
  kanset();
}

}  // namespace

void fields_reset() {
  ex = 0;
  insflg = 0;
  tab_key = 0;
  ins = 1;
  ten_i_flg = 0;
  pending_trail = -1;
}

int Input1() {
  if (pending_trail >= 0) {
    int c = pending_trail;
    pending_trail = -1;
    return c;
  }
  KeyPress k;
  for (;;) {
    if (run.stop_key) {
      run.stop_key = 0;
      return 27;
    }
    pr_char_out();
    if (kbd_take(k)) break;
    wait_input_step();
  }
  key_click();
  // With Alt a key other than F1-F10 is an extended key without a meaning here.
  bool fkey = k.key >= Key::F1 && k.key <= Key::F10;
  if ((k.mods & MOD_ALT) && !fkey) return 0;
  if (int e = editing_key_value(k); e >= 0) return e;
  if (k.key == Key::F11 || k.key == Key::F12) return 0;
  int c = key_char_byte(k);
  if (c == 0 && k.key == Key::Char && k.text >= 0x80) {
    uint8_t two[2];
    if (cp932_of_unicode(k.text, two) == 2) {
      pending_trail = two[1];
      return two[0];
    }
  }
  return c;
}

// A one-key answer takes a double-byte character by its first byte only:
// its second byte is no key of its own (ズ would otherwise answer 'Y').
int input1() {
  clear_key_buf();
  int c = Input1();
  pending_trail = -1;
  return c;
}

int input_1() {
  int x = wherex(), y = wherey();
  cursor(1);
  int c = input1();
  if (c >= 'a' && c <= 'z') c -= 32;
  if ((c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xDF)) {  // a letter or a half-width kana
    char s[2] = {static_cast<char>(c), 0};
    vram_out(0, 0, atrv, s, 0);
  }
  gotoxy(x, y);
  cursor(0);
  return c;
}

int Input(char* dst, int num_flg, int pos) {
  int fx = std::clamp(wherex(), 1, 80), fy = std::clamp(wherey(), 1, 25);
  L = std::min(static_cast<int>(std::strlen(dst)), kFieldMax);
  std::memcpy(buf, dst, L);
  buf[L] = 0;
  kanset();
  if (pos > 0)
    ex = pos - 1 < L ? pos - 1 : 0;
  else if (pos < 0)
    ex = 0;
  ex = std::clamp(ex, 0, std::max(L - 1, 0));
  if (ex > 0 && kbuf[ex] == 2) --ex;

  bool redraw = true;
  int key;
  for (;;) {
    if (redraw) vram_out(fx, fy, atrv, buf, 0);
    gotoxy(fx + ex, fy);
    cursor(1);  // the field shows where typing goes; the end hides it again
    redraw = true;
    int c = Input1();
    if (c < 32 || c == 127) {
      if (c == 13 || c == 27 || c == 30 || c == 31) {
        key = c;
        break;
      }
      if (c == 9 || c == 0) {
        if (tab_key) {
          key = c;
          break;
        }
        continue;
      }
      switch (c) {
        case 16: case 22:
          insflg = !insflg;
          insert_feedback(insflg);
          break;
        case 4: case 28:
          if (ex + char_len_at(ex) < L) ex += char_len_at(ex);
          break;
        case 19: case 29:
          if (ex > 0) ex -= (ex >= 2 && kbuf[ex - 1] == 2) ? 2 : 1;
          break;
        case 8:
          if (ex > 0) {
            ex -= (ex >= 2 && kbuf[ex - 1] == 2) ? 2 : 1;
            delete_at(ex);
          }
          break;
        case 7:
          delete_at(ex);
          break;
        default:
          break;
      }
      continue;
    }
    if (cp932_is_lead(static_cast<uint8_t>(c))) {
      int c2 = Input1();
      if (num_flg) {
        if (c == 0x82 && c2 >= 0x4F && c2 <= 0x58)
          c = '0' + (c2 - 0x4F);
        else
          continue;
      } else {
        if (ex <= L - 2 && cp932_is_trail(static_cast<uint8_t>(c2))) {
          if (insflg)
            shift_right(ex, 2);
          else if (kbuf[ex] == 0)
            shift_right(ex + 1, 1);
          buf[ex] = static_cast<char>(c);
          buf[ex + 1] = static_cast<char>(c2);
          fix_last();
          if (ex + 2 <= L - 1) ex += 2;
        }
        if (kbd_hit()) redraw = false;
        continue;
      }
    }
    if (num_flg && !(c == ' ' || (c >= 0x2D && c <= 0x39))) continue;
    if (ex <= L - 1 && L > 0) {
      if (insflg)
        shift_right(ex, 1);
      else if (kbuf[ex] == 1)
        shift_left(ex + 1, 1);
      buf[ex] = static_cast<char>(c);
      fix_last();
      if (ex < L - 1) ++ex;
    }
  }
  std::memcpy(dst, buf, L);
  dst[L] = 0;
  vram_out(fx, fy, atrv, dst, 0);
  cursor(0);
  return key;
}

// The field stands in for the current line while the reading and braille
// display commands run on it.
static void t_voice_pin(int cmd) {
  if (!cfg.voice_flg && !cfg.j_com) return;
  LINE_ stand_in{};
  uint8_t cells[TEN_BUF_SIZE];
  std::memset(cells, FILLER, sizeof cells);
  std::memcpy(cells, ten_edpt, t_mlen);
  cells[t_mlen] = 0;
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

static int cell_width() { return cfg.disp_type < nabcc ? 2 : 1; }

// In the writing-side view cell 1 takes columns 72 and 73 and the field
// grows to the left; the cursor stands on the first column of its cell.
static void place_field_cursor() {
  if (mirrored_view())
    gotoxy(72 - 2 * (doc.dx - 1), t_yy);
  else
    gotoxy(t_xx + cell_width() * (doc.dx - 1), t_yy);
}

int ten_Input(uint8_t* str, int max, int up_sts) {
  ten_i_flg = 1;
  int save_dx = doc.dx, save_dy = doc.dy, save_ins = ins_flg;
  doc.dy = wherey() - 1;
  ins_flg = ins;
  doc.dx = 1;
  t_mlen = static_cast<int>(std::strlen(reinterpret_cast<char*>(str)));
  t_max = max;
  ten_edpt = str;
  t_xx = wherex();
  t_yy = wherey();
  int result;
  for (;;) {
    disp_ten_line();
    place_field_cursor();
    cursor(1);
    unsigned ch;
    int cmd_key;
    int s = get_key(&ch, &cmd_key);
    cursor(0);
    if (s) {
      // The special keys of kana input (not built yet) go to the kana rules,
      // which write into the field while ten_i_flg is set; a short-phrase
      // call is typed as a plain cell.
      if (t_mlen >= t_max)
        t_beep();
      else if (cmd_key != 0 && cmd_key != k_cmd_nfer)
        set_char_special(ch, cmd_key);
      else
        set_char_t(static_cast<int>(ch));
      continue;
    }
    int c = static_cast<int>(ch);
    bool end = false;
    switch (c) {
      case CUR_UP: case CUR_DOWN: case ROLL_UP: case ROLL_DOWN:
        if (up_sts) {
          result = c == CUR_UP ? 30 : c == CUR_DOWN ? 31 : c == ROLL_UP ? 234 : 235;
          end = true;
        }
        break;
      case CUR_RIGHT:
        if (doc.dx < t_mlen + 1) ++doc.dx; else t_beep();
        break;
      case CUR_LEFT:
        if (doc.dx > 1) --doc.dx; else t_beep();
        break;
      case CHAR_BS:
        if (doc.dx > 1 && t_mlen > 0) {
          std::memmove(str + doc.dx - 2, str + doc.dx - 1, t_mlen - doc.dx + 2);
          --t_mlen;
          --doc.dx;
          delete_feedback();
        }
        break;
      case CHAR_DEL:
        // With the cursor after the last cell the last cell goes.
        if (t_mlen > 0) {
          int at = std::min(doc.dx, t_mlen);
          std::memmove(str + at - 1, str + at, t_mlen - at + 1);
          --t_mlen;
          if (doc.dx > t_mlen + 1) doc.dx = t_mlen + 1;
          delete_feedback();
        }
        break;
      case INSERT_MODE:
        run_command(INSERT_MODE);
        ins = ins_flg;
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
  ins_flg = save_ins;
  pin_x_ofs = 0;
  ten_i_flg = 0;
  cursor(0);
  return result;
}

void set_char_t(int c) {
  if (t_mlen >= t_max) {
    t_beep();
    return;
  }
  if (ins_flg == 1) {
    std::memmove(ten_edpt + doc.dx, ten_edpt + doc.dx - 1, t_mlen - doc.dx + 2);
    ++t_mlen;
  } else if (doc.dx > t_mlen) {
    ++t_mlen;
    ten_edpt[t_mlen] = 0;
  }
  ten_edpt[doc.dx - 1] = static_cast<uint8_t>(c);
  if (cfg.voice_all_time || (cfg.voice_flg && cfg.voice_char_flg)) {
    if (cfg.v_cancel && voice_pos_sts && speech.v_set_count > 25) voice_cmd_set(VC_CAN1);
    int prev = (doc.dx > 1 && cfg.yomi != 0) ? ten_edpt[doc.dx - 2] : 0;
    speech.voice_set_char_flg = 1;
    voice_char(prev, c);
    speech.voice_set_char_flg = 0;
  }
  ++doc.dx;
}

void disp_ten_line() {
  cursor(0);
  set_scrn_top();
  gotoxy(t_xx, t_yy);
  if (mirrored_view()) {
    char pad[100];
    space(pad, 74 - t_xx - 2 * t_mlen);
    cputs(pad);
    t_cputs(ten_edpt);
  } else {
    t_cputs(ten_edpt);
    clreol();
  }
  gotoxy(t_xx, t_yy);
}

void t_cputs(const uint8_t* s) {
  int len = static_cast<int>(std::strlen(reinterpret_cast<const char*>(s)));
  int save_col = doc.page_col, save_end = no_end_line;
  doc.page_col = len;
  no_end_line = 1;
  conv_line_for_display(s);
  doc.page_col = save_col;
  no_end_line = save_end;
  // The katakana and NABCC converters always end with the line-end mark.
  size_t n = std::strlen(reinterpret_cast<char*>(ten_buf));
  if (one_column_cells() && n >= 2) ten_buf[n - 2] = 0;
  vram_out(0, 0, color_type[c_gide], reinterpret_cast<char*>(ten_buf), 0);
}

}  // namespace tavo
