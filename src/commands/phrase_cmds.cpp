#include "commands/phrase_cmds.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/feedback.h"
#include "base/settings.h"
#include "braille/cell_code.h"
#include "commands/braille_field.h"
#include "display/pin.h"
#include "edit/char_entry.h"
#include "input/kana_layout.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/fields.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "store/phrases.h"
#include "store/pool.h"

namespace tavo {

PhraseLists phrase_lists;

namespace {

constexpr int kPerPage = 16;
constexpr int kRegAttr = 0xC1;  // yellow
constexpr int kSelAttr = 0xE1;  // white
constexpr int kHighlight = ATR_NEUTRAL | ATR_REVERSE;

const char* cells_of(int n) { return reinterpret_cast<const char*>(phrases.tango_buf[n].buf); }
uint8_t key_of(int n) { return static_cast<uint8_t>(TANGO_FIRST_KEY + n); }
int page_of(int n) { return n / kPerPage + 1; }
int row_of(int n) { return n % kPerPage + 3; }

// While one lives the editing area is not drawn; at its end it is drawn
// again whole.
struct DrawingOff {
  int saved = scr.disp_flg;
  DrawingOff() { scr.disp_flg = 0; }
  ~DrawingOff() {
    scr.disp_flg = saved;
    NoGiveWay whole;
    one_page_conv();
  }
};

// The ink-only kana forms cannot show cells being edited: the list runs in
// the kana form 2 and the display comes back afterwards.
struct EditableDisplay {
  int disp_type = cfg.disp_type, kana_type = cfg.kana_type;
  EditableDisplay() {
    if (cfg.disp_type == wum || cfg.disp_type == nwum) cfg.disp_type = cfg.kana_type = zkana;
  }
  ~EditableDisplay() {
    cfg.disp_type = disp_type;
    cfg.kana_type = kana_type;
  }
};

// The key's label in the list: "   ｱ: " before the cells, " :ｱ  " after
// them in the writing-side view.
std::string label(int n) {
  char buf[8];
  if (mirrored_view())
    std::snprintf(buf, sizeof buf, " :%c  ", static_cast<char>(key_of(n)));
  else
    std::snprintf(buf, sizeof buf, "   %c: ", static_cast<char>(key_of(n)));
  return buf;
}

int label_col() { return mirrored_view() ? 73 : 1; }

void draw_row(int n) {
  int y = row_of(n);
  int attr = con.color_type[c_tango];
  const uint8_t* cells = phrases.tango_buf[n].buf;
  if (mirrored_view()) {
    int len = static_cast<int>(std::strlen(cells_of(n)));
    char pad[80];
    space(pad, 72 - 2 * len);
    vram_out(1, y, attr, pad, 0);
    t_cputs(cells);
    vram_out(0, 0, attr, label(n).c_str(), 1);
  } else {
    vram_out(1, y, attr, label(n).c_str(), 0);
    t_cputs(cells);
    textattr(attr);
    clreol();
    textattr(ATR_NEUTRAL);
  }
}

void draw_label(int n, int attr) { vram_out(label_col(), row_of(n), attr, label(n).c_str(), 0); }

// What the list stands on is read out as a line is: the key's name and the
// cells spoken, the key on the braille display before the field (`prompt`).
void read_phrase(int n, const char* prompt) {
  voice(tango_key_name(n));
  voice_read_data(phrases.tango_buf[n].buf);
  char key[2] = {static_cast<char>(key_of(n)), 0};
  pin_disp_jis(prompt, key);
}

// Registration stores what was edited when the phrase is left.
void store_edit(int sts, int n) {
  if (sts) tango_store(phrases, n, phrases.tango_ed_buf.buf);
}

}  // namespace

const char* tango_key_name(int n) {
  static char names[TANGO_COUNT][2];
  if (n == 0) return "ﾁｮ'ｰｵﾝ";
  if (n == 46) return "ﾀﾞ'ｸﾃﾝ";
  if (n == 47) return "ﾊﾝﾀﾞ'ｸﾃﾝ";
  if (n < 0 || n >= TANGO_COUNT) return "";
  names[n][0] = static_cast<char>(key_of(n));
  return names[n];
}

void tango_add(int pos) {
  if (pos < 0 || pos >= TANGO_COUNT) return;
  if (page_line_refuses_entry()) return;
  DrawingOff off;
  for (const uint8_t* p = phrases.tango_buf[pos].buf; *p; ++p) {
    // A full document or one that cannot be edited takes no more.
    if (pool.mem_full || cfg.no_edit) break;
    set_char(*p);
  }
}

namespace {

int phrase_of_cell(uint8_t ch) {
  uint8_t t = ch < 0x80 ? nab2txt_tbl[ch] : 0;
  if (t == '-') t = TANGO_FIRST_KEY;
  return tango_no(t);
}

}  // namespace

void tango_set(uint8_t ch, int sts) {
  int n = phrase_of_cell(ch);
  if (sts && n >= 0) tango_add(n);
}

void tango_set_field(uint8_t ch) {
  int n = phrase_of_cell(ch);
  if (n < 0) return;
  const uint8_t* p = phrases.tango_buf[n].buf;
  int len = static_cast<int>(std::strlen(cells_of(n)));
  int after = fields.ins == 1 ? fields.t_mlen + len : std::max(fields.t_mlen, doc.dx - 1 + len);
  if (after > fields.t_max) {
    t_beep();
    return;
  }
  for (; *p; ++p) set_char_t(*p, fields.ins);
}

void disp_tango_pge(int pge, int sts) {
  if (pge < 1 || pge > 3) return;
  int attr = sts ? kRegAttr : kSelAttr;
  char bar[SCREEN_W + 1];
  std::memset(bar, '=', SCREEN_W);
  bar[SCREEN_W] = 0;
  vram_out(1, 2, attr, bar, 0);
  vram_out(5, 2, attr,
           sts ? " <<短文登録>> ↓↑で選択 [ﾘﾀｰﾝ]↓↑:登録 [ESC]:終了 [Pgup][Pgdn]:頁替 "
               : " ［短文呼出］ ↓↑で選択後[ﾘﾀｰﾝ] [ESC]:中止 [Pgup][Pgdn][SPACE]頁替 ",
           0);
  for (int i = 0; i < kPerPage; ++i) draw_row(kPerPage * (pge - 1) + i);
  if (cfg.y_row == 17) bar[SCREEN_W - 1] = 0;
  vram_out(1, 19, attr, bar, 0);
  std::string path = cp932_from_utf8(phrases.tango_path);
  path.resize(static_cast<size_t>(cp932_fit(path.c_str(), SCREEN_W - 7 - 1)));
  vram_out(7, 19, attr, path.c_str(), 0);
}

int do_tango_cmd(int cmd, int* lin, int sts, int x) {
  int n = *lin;
  auto leave = [&] {
    store_edit(sts, n);
    if (!sts) vram_out(x, row_of(n), con.color_type[c_gyo], label(n).c_str(), 0);
  };
  switch (cmd) {
    case C_M:
      if (!sts) {
        tango_add(n);
        return 1;
      }
      store_edit(sts, n);
      return 0;
    case ESC:
      return 1;
    case UP:
      leave();
      *lin = (n + TANGO_COUNT - 1) % TANGO_COUNT;
      if (*lin % kPerPage == kPerPage - 1) disp_tango_pge(page_of(*lin), sts);
      return 0;
    case DOWN:
      leave();
      *lin = (n + 1) % TANGO_COUNT;
      if (*lin % kPerPage == 0) disp_tango_pge(page_of(*lin), sts);
      return 0;
    case SP:
      if (sts) return 0;
      [[fallthrough]];
    case RLUP:
      // A page key leaves the phrase as the arrows do: what was typed is kept.
      store_edit(sts, n);
      *lin = (n + kPerPage) % TANGO_COUNT;
      disp_tango_pge(page_of(*lin), sts);
      return 0;
    case RLDN:
      store_edit(sts, n);
      *lin = (n + TANGO_COUNT - kPerPage) % TANGO_COUNT;
      disp_tango_pge(page_of(*lin), sts);
      return 0;
    default:
      return 0;
  }
}

void word_add() {
  int& pos = phrase_lists.reg_pos;
  {
    EditableDisplay editable;
    if (cfg.beep_msg) s_beep();
    say(MSG_PHRASE_REGISTER);
    disp_tango_pge(page_of(pos), 1);
    for (;;) {
      std::memcpy(phrases.tango_ed_buf.buf, phrases.tango_buf[pos].buf, sizeof phrases.tango_ed_buf.buf);
      read_phrase(pos, "ﾀﾝ %s  ");
      {
        // The field follows the phrase's key on the braille display.
        char key[2] = {static_cast<char>(key_of(pos)), 0};
        pin_guide_set("ﾀﾝ %s  ", key);
      }
      gotoxy(7, row_of(pos));
      int key = ten_Input(phrases.tango_ed_buf.buf, TANGO_CELLS, 1);
      int left = pos;
      if (do_tango_cmd(key, &pos, 1, 7)) break;
      // The row left shows what the phrase now holds.
      if (page_of(left) == page_of(pos)) draw_row(left);
    }
  }
  if (cfg.beep_msg) d_beep();
  say(MSG_EDITING);
  drow_full_scrn();
  if (phrases.tango_chg_flg && phrase_lists.save) phrase_lists.save();
}

void word_sele() {
  int& pos = phrase_lists.sel_pos;
  if (cfg.beep_msg) s_beep();
  say(MSG_PHRASE_SELECT);
  disp_tango_pge(page_of(pos), 0);
  int x = label_col();
  for (;;) {
    draw_label(pos, kHighlight);
    read_phrase(pos, "%s.  ");
    gotoxy(x, row_of(pos));
    int c = input1();
    if (c >= 'a' && c <= 'z') c -= 32;
    if (c >= '0' && c <= '_') c = eiji2kana(static_cast<uint8_t>(c));
    if (int n = tango_no(static_cast<uint8_t>(c)); n >= 0 && c <= 0xFF) {
      pos = n;
      tango_add(n);
      break;
    }
    if (do_tango_cmd(c, &pos, 0, x)) break;
  }
  say(MSG_EDITING);
  if (cfg.beep_msg) d_beep();
  drow_full_scrn();
}

}  // namespace tavo
