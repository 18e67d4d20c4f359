#include "screen/fields.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "braille/cell_code.h"
#include "base/settings.h"
#include "platform/cp932.h"
#include "display/pin.h"
#include "braille/kana.h"
#include "input/keys.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {

Fields fields;

const INPUT_PRM i_prm[3] = {
    {1, 9, 1, 1, fields.tmp_buf, "移動頁:[   ]", "ｲﾄﾞｰﾍﾟ'ｰｼﾞ %s", "ｲﾄﾞｰ ﾍﾟｰｼﾞ %s", 1, 1000},
    {1, 13, 1, 1, fields.tmp_buf, "移動行番号:[    ]", "ｲﾄﾞｰ'ｷﾞｮｰ %s", "ｲﾄﾞｰ ｷﾞｮｰ %s", 1, 10000},
    {1, 17, 1, 1, fields.tmp_buf, "ブザー警告位置:[  ]", "ﾌﾞｻﾞｰｲﾁ ｾｯﾃｰ %s ", "ﾌﾞｻﾞｰ ｲﾁ %s", 0, 100},
};

namespace {


void kanset() {
  for (int i = 0; i < fields.L;) {
    uint8_t c = static_cast<uint8_t>(fields.buf[i]);
    if (cp932_is_lead(c) && i + 1 < fields.L && cp932_is_trail(static_cast<uint8_t>(fields.buf[i + 1]))) {
      fields.kbuf[i] = 1;
      fields.kbuf[i + 1] = 2;
      i += 2;
    } else {
      fields.kbuf[i++] = 0;
    }
  }
}

void shift_right(int at, int n) {
  for (int i = fields.L - 1; i >= at + n; --i) fields.buf[i] = fields.buf[i - n];
}

void shift_left(int at, int n) {
  for (int i = at; i < fields.L; ++i) fields.buf[i] = i + n < fields.L ? fields.buf[i + n] : ' ';
}

// A lead byte left without its trail at the end of the field becomes a space.
void fix_last() {
  kanset();
  if (fields.L > 0 && fields.kbuf[fields.L - 1] == 0 && cp932_is_lead(static_cast<uint8_t>(fields.buf[fields.L - 1]))) fields.buf[fields.L - 1] = ' ';
  kanset();
}

int char_len_at(int i) { return (i < fields.L && fields.kbuf[i] == 1) ? 2 : 1; }

// The field after the prompt kept for it on the braille display, the
// cursor on the character being edited.
void display_field() {
  if (pin_guide_len() == 0) return;
  char text[FIELD_MAX + 2];
  int n = fields.L;
  while (n > fields.ex + 1 && fields.buf[n - 1] == ' ') --n;
  std::memcpy(text, fields.buf, n);
  text[n] = 0;
  uint8_t cells[BN_TEXT_MAX + 1];
  conv_asc2nabcc(text, cells);
  text[fields.ex] = 0;
  uint8_t before[BN_TEXT_MAX + 1];
  int dx = conv_asc2nabcc(text, before) + 1;
  pin_disp_field(cells, dx);
}

void delete_at(int i) {
  if (i >= fields.L) return;
  shift_left(i, char_len_at(i));
  kanset();
}

}  // namespace

void fields_reset() { fields = Fields{}; }

namespace {

// A key of the braille display for a field or a one-key answer (0: none).
// The scroll keys of a 20-cell Braille Note move its window over the
// prompt without ending the wait.
int display_field_key() {
  pin_brlapi_check();
  for (;;) {
    int b = pin_bn_key(true);
    if (b == 0) break;
    if (b == BN_SL || b == BN_SR) {
      pin_bn_half(b == BN_SL ? 29 : 28, pin_guide_len());
      continue;
    }
    // Backspace edits the field (its own key value is a lead byte here).
    return b == BS ? 8 : b;
  }
  BrlKey k;
  while (pin_brl_key(k)) {
    switch (k.kind) {
      case BrlKey::Key: return k.code == BS ? 8 : k.code;
      case BrlKey::Route: return FIELD_ROUTE + k.column;
      case BrlKey::Cell: return k.cell;  // its NABCC character: the letters answer as letters
      case BrlKey::Text:
        if (k.text.size() > 1) fields.pending_trail = static_cast<uint8_t>(k.text[1]);
        return static_cast<uint8_t>(k.text[0]);
      case BrlKey::None: break;
    }
  }
  return 0;
}

}  // namespace

int Input1() {
  if (fields.pending_trail >= 0) {
    int c = fields.pending_trail;
    fields.pending_trail = -1;
    return c;
  }
  KeyPress k;
  for (;;) {
    if (run.stop_key) {
      run.stop_key = 0;
      return 27;
    }
    pr_char_out();
    if (int d = display_field_key()) {
      key_click();
      return d;
    }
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
      fields.pending_trail = two[1];
      return two[0];
    }
  }
  return c;
}

// A one-key answer takes a double-byte character by its first byte only:
// its second byte is no key of its own (ズ would otherwise answer 'Y').
int input1() {
  clear_key_buf();
  int c;
  do c = Input1(); while (c >= FIELD_ROUTE);
  fields.pending_trail = -1;
  return c;
}

int input_1() {
  int x = wherex(), y = wherey();
  cursor(1);
  int c = input1();
  if (c >= 'a' && c <= 'z') c -= 32;
  if ((c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xDF)) {  // a letter or a half-width kana
    char s[2] = {static_cast<char>(c), 0};
    vram_out(0, 0, con.atrv, s, 0);
  }
  gotoxy(x, y);
  cursor(0);
  return c;
}

namespace {

// The field's bytes as a string with a change applied, refused when it
// would push more than blanks out of the field.
bool apply(std::string text, size_t at, size_t remove, const std::string& put) {
  text.replace(at, remove, put);
  const size_t L = static_cast<size_t>(fields.L);
  if (text.size() > L) {
    if (text.find_first_not_of(' ', L) != std::string::npos) return false;
    text.resize(L);
  }
  text.resize(L, ' ');
  std::memcpy(fields.buf, text.data(), L);
  fix_last();
  return true;
}

// Where the text ends: after its last character that is not a blank.
int text_end() {
  int n = fields.L;
  while (n > 0 && fields.buf[n - 1] == ' ') --n;
  return n;
}

// The part of a field wider than its place on the screen that shows: the
// cursor always in it, never half a double-byte character.
void draw_field(int fx, int fy, int view, int& view_at) {
  const int L = fields.L;
  if (fields.ex < view_at) view_at = fields.ex;
  if (fields.ex >= view_at + view) view_at = fields.ex - view + 1;
  view_at = std::clamp(view_at, 0, std::max(L - view, 0));
  std::string shown(fields.buf + view_at, static_cast<size_t>(std::min(view, L - view_at)));
  if (!shown.empty() && fields.kbuf[view_at] == 2) shown[0] = ' ';
  const int last = view_at + static_cast<int>(shown.size()) - 1;
  if (!shown.empty() && fields.kbuf[last] == 1) shown.back() = ' ';
  vram_out(fx, fy, con.atrv, shown.c_str(), 0);
}

}  // namespace

int Input(char* dst, int num_flg, int pos, int view) {
  int fx = std::clamp(wherex(), 1, 80), fy = std::clamp(wherey(), 1, 25);
  fields.L = std::min(static_cast<int>(std::strlen(dst)), FIELD_MAX);
  std::memcpy(fields.buf, dst, fields.L);
  fields.buf[fields.L] = 0;
  kanset();
  if (pos > 0)
    fields.ex = pos - 1 < fields.L ? pos - 1 : 0;
  else if (pos < 0)
    fields.ex = 0;
  fields.ex = std::clamp(fields.ex, 0, std::max(fields.L - 1, 0));
  if (fields.ex > 0 && fields.kbuf[fields.ex] == 2) --fields.ex;
  if (view <= 0 || view > fields.L) view = fields.L;
  int view_at = 0;
  // A default not yet edited goes whole when a character is typed, as a
  // selected text does; the cursor and editing keys keep it for editing.
  bool fresh = text_end() > 0;

  bool redraw = true;
  int key;
  for (;;) {
    if (redraw) {
      draw_field(fx, fy, view, view_at);
      display_field();
    }
    gotoxy(fx + fields.ex - view_at, fy);
    cursor(1);  // the field shows where typing goes; the end hides it again
    redraw = true;
    int c = Input1();
    if (c >= FIELD_ROUTE) {  // a routing key: the cursor to that character
      fields.ex = std::clamp(c - FIELD_ROUTE - 1, 0, std::max(fields.L - 1, 0));
      if (fields.ex > 0 && fields.kbuf[fields.ex] == 2) --fields.ex;
      fresh = false;
      continue;
    }
    if (c < 32 || c == 127) {
      if (c == 13 || c == 27 || c == 30 || c == 31) {
        key = c;
        break;
      }
      if (c == 9 || c == 0) {
        if (fields.tab_key) {
          key = c;
          break;
        }
        continue;
      }
      switch (c) {
        case 16: case 22:
          fields.insflg = !fields.insflg;
          insert_feedback(fields.insflg);
          break;
        case 4: case 28:
          fresh = false;
          if (fields.ex + char_len_at(fields.ex) < fields.L) fields.ex += char_len_at(fields.ex);
          break;
        case 19: case 29:
          fresh = false;
          if (fields.ex > 0) fields.ex -= (fields.ex >= 2 && fields.kbuf[fields.ex - 1] == 2) ? 2 : 1;
          break;
        case 8:
          fresh = false;
          if (fields.ex > 0) {
            fields.ex -= (fields.ex >= 2 && fields.kbuf[fields.ex - 1] == 2) ? 2 : 1;
            delete_at(fields.ex);
          }
          break;
        case 7:
          fresh = false;
          delete_at(fields.ex);
          break;
        case 25:  // ^Y: the field emptied
          fresh = false;
          std::memset(fields.buf, ' ', fields.L);
          kanset();
          fields.ex = 0;
          break;
        default:
          break;
      }
      continue;
    }
    const bool lead = cp932_is_lead(static_cast<uint8_t>(c));
    if (lead && fields.pending_trail < 0) {
      // A function or editing key, not a character typed.
      if (c == HOME || c == HELP) {
        fresh = false;
        fields.ex = c == HOME ? 0 : std::min(text_end(), std::max(fields.L - 1, 0));
      }
      continue;
    }
    std::string put(1, static_cast<char>(c));
    if (lead) {
      int c2 = Input1();
      if (num_flg) {
        if (c == 0x82 && c2 >= 0x4F && c2 <= 0x58)
          put.assign(1, static_cast<char>('0' + (c2 - 0x4F)));
        else
          continue;
      } else if (!cp932_is_trail(static_cast<uint8_t>(c2))) {
        continue;
      } else {
        put += static_cast<char>(c2);
      }
    }
    if (num_flg && !(put[0] == ' ' || (put[0] >= 0x2D && put[0] <= 0x39))) continue;
    if (fresh) {
      std::memset(fields.buf, ' ', fields.L);
      kanset();
      fields.ex = 0;
      fresh = false;
    }
    const std::string text(fields.buf, static_cast<size_t>(fields.L));
    const size_t at = static_cast<size_t>(fields.ex);
    // Over the character under the cursor, or before it; never past the
    // field's end: what does not fit is refused, not stored over the end.
    size_t remove = fields.insflg || fields.ex >= fields.L ? 0 : static_cast<size_t>(char_len_at(fields.ex));
    if (fields.ex >= fields.L || !apply(text, at, remove, put)) {
      t_beep();
      continue;
    }
    fields.ex += static_cast<int>(put.size());
    if (kbd_hit()) redraw = false;
  }
  std::memcpy(dst, fields.buf, fields.L);
  dst[fields.L] = 0;
  draw_field(fx, fy, view, view_at);
  cursor(0);
  return key;
}

}  // namespace tavo
