#include "screen/prompts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/fatal.h"
#include "base/feedback.h"
#include "base/settings.h"
#include "platform/cp932.h"
#include "display/pin.h"
#include "input/keys.h"
#include "keyboard/kbd.h"
#include "screen/fields.h"
#include "screen/pin_host.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

const char* const askmsg[4] = {" [Y] ", " [Y/N] ", " [Y/N] ", " [Y] "};

namespace {

int comment_row() { return cfg.y_row + 2; }

}  // namespace

namespace {

void speak(const Message& m, MsgArg arg) {
  if (!m.speech) return;
  switch (m.voice) {
    case Voice::plain: voice(m.speech, arg); break;
    case Voice::spelled: voice_r(m.speech, arg); break;
    case Voice::high: voice_high(m.speech, arg); break;
  }
}

void ring(Bell b) {
  switch (b) {
    case Bell::none: break;
    case Bell::one: s_beep(); break;
    case Bell::two: d_beep(); break;
    case Bell::three: t_beep(); break;
  }
}

// Messages reach the user through the speech device, the braille display
// and the comment line.
class ScreenFeedback : public Feedback {
 public:
  void say(MsgId id, MsgArg arg, MsgArg shown) override {
    const Message& m = message(id);
    speak(m, arg);
    if (m.braille) pin_disp_jis(m.braille, arg);
    if (m.screen) comment(m.screen, shown);
    if (m.bell != Bell::none) {
      screen_flush();  // read before the bells have rung out
      ring(m.bell);
    }
  }
  int ask(MsgId id, int kind, MsgArg arg) override {
    const Message& m = message(id);
    speak(m, arg);
    if (m.braille) pin_disp_jis(m.braille, arg);
    return ask_question(kind, m.screen ? m.screen : "", arg, m.bell);
  }
  void wait_key() override {
    cursor(1);
    wait_any_key();
    cursor(0);
  }
  int read_key() override { return input_1(); }
  void hold() override { scr.guide_flg = 0; }
  void drop_input() override { kbd_flush(); }
};

ScreenFeedback screen_feedback;

}  // namespace

void feedback_install() {
  set_feedback(&screen_feedback);
  pin_host_install();
  input.on_mods = bottom_guide;
  // An unfinished syllable shown at the cursor goes when its line is drawn again.
  input.on_echo_end = [] { disp_line(doc.ep->m_buf, doc.dy); };
  input.on_input_mode = [] {
    bottom_guide_set_key();
    set_scrn_top();
  };
}

void msg3(const char* speech, const char* braille, const char* screen, MsgArg prm) {
  if (speech) voice(speech, prm);
  if (braille) pin_disp_jis(braille, prm);
  if (screen) comment(screen, prm);
}

// The whole row: the kana guide reaches column 80, and a message or a
// clearing that stops at 79 left the last byte of its last character there.
void clear_sts_line() {
  char blanks[SCREEN_W + 1];
  std::memset(blanks, ' ', SCREEN_W);
  blanks[SCREEN_W] = 0;
  vram_out(1, comment_row(), ATR_NEUTRAL, blanks, 0);
}

void comment(const char* msg, MsgArg prm) {
  clear_sts_line();
  if (cfg.beep_msg) s_beep();
  char buf[128];
  format1(buf, sizeof buf, msg, prm);
  buf[cp932_fit(buf, 79)] = 0;
  vram_out(1, comment_row(), con.color_type[c_gide], buf, 0);
}

int askyn(int kind, const char* msg, MsgArg prm) { return ask_question(kind, msg, prm, Bell::none); }

int ask_question(int kind, const char* msg, MsgArg prm, Bell bell) {
  if (kind < 0 || kind > 3) fatal_exit("Internal ERROR in askyn:\n");
  comment(msg, prm);
  const char* hint = askmsg[kind];
  int hint_len = static_cast<int>(std::strlen(hint));
  int x = wherex();
  if (x + hint_len - 1 > 78) {
    x = 78 - hint_len + 1;
    // The hint covers the end of the text: a character it cuts in half
    // loses its first byte too, so no broken character is left before it.
    const ScreenCell* row = con.vram.cell[comment_row() - 1];
    int col = 1;
    while (col < x - 1) col += cp932_is_lead(row[col - 1].ch) && cp932_is_trail(row[col].ch) ? 2 : 1;
    if (col == x - 1 && cp932_is_lead(row[col - 1].ch) && cp932_is_trail(row[col].ch))
      vram_out(col, comment_row(), con.color_type[c_gide], " ", 0);
  }
  vram_out(x, comment_row(), con.color_type[c_gide], hint, 0);
  int ax = wherex(), ay = wherey();
  cursor(1);
  if (bell != Bell::none) {
    // The question is read before its bells have rung out.
    gotoxy(ax, ay);
    screen_flush();
    ring(bell);
  }
  int answer;
  for (;;) {
    gotoxy(ax, ay);
    int c = input1();
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xDF)) {  // letters, signs and kana
      const char echo[2] = {static_cast<char>(c), 0};
      vram_out(ax, ay, con.color_type[c_gide], echo, 0);
    }
    if (c == 13 || c == 'Y' || c == 'y' || c == 0xDD) {
      answer = 1;
    } else if (c == 9 || c == 'N' || c == 'n' || c == 0xD0) {
      answer = 0;
    } else if (c == 27 || c == 'Q' || c == 'q' || c == 0xC0) {
      answer = -1;
    } else {
      continue;
    }
    bool ends = answer == 1 || (answer == 0 && (kind == 1 || kind == 2)) ||
                (answer == -1 && (kind == 2 || kind == 3));
    if (ends) break;
  }
  if (cfg.beep_msg) d_beep();
  textattr(ATR_NEUTRAL);
  cursor(0);
  scr.guide_flg = 1;
  return answer;
}

int input_parm(INPUT_PRM* ip) {
  bool again = false;
  for (;;) {
    voice(ip->v_msg, ip->buf);
    // The prompt stays on the braille display and the field follows it.
    pin_guide_set(ip->p_msg, "");
    vram_out(ip->x, ip->y, con.color_type[c_gide], ip->s_msg, 0);
    gotoxy(ip->ix, ip->y);
    int k = Input(ip->buf, 1, again ? 0 : ip->pos);
    pin_guide_clear();
    again = true;
    if (k == 13) {
      long v = std::strtol(ip->buf, nullptr, 10);
      if (v >= ip->min && v < ip->max) return 1;
      t_beep();
    } else if (k == 27) {
      return 0;
    }
  }
}

int rtrim(char* str) {
  int n = static_cast<int>(std::strlen(str));
  while (n > 0 && str[n - 1] == ' ') --n;
  str[n] = 0;
  return n;
}

void space(char* buf, int n) {
  if (n < 0) n = 0;
  std::memset(buf, ' ', n);
  buf[n] = 0;
}

void delete_feedback() {
  if (cfg.voice_flg && cfg.v_input_type)
    s_beep();
  else
    say(MSG_DELETED);
}

void insert_feedback(int on) {
  toggle_beep(on);
  say(on ? MSG_INSERT_MODE : MSG_OVERWRITE_MODE);
}

}  // namespace tavo
