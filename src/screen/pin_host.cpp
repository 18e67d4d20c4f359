#include "screen/pin_host.h"

#include <cstdio>
#include <string>

#include "base/feedback.h"
#include "base/settings.h"
#include "display/pin.h"
#include "input/keys.h"
#include "keyboard/kbd.h"
#include "platform/console.h"
#include "screen/fields.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"

namespace tavo {

namespace {

// The progress line of the document being sent, kept to be drawn again.
std::string g_progress;

void draw_progress() {
  if (g_progress.empty()) return;
  vram_out(1, 2, con.color_type[c_gide], g_progress.c_str(), 1);
}

class ScreenPinHost : public BnHost {
 public:
  bool key_waiting() override { return kbd_hit(); }
  void speech_step() override { pr_char_out(); }
  bool stop_pressed() override {
    if (run.stop_key) {
      run.stop_key = 0;
      return true;
    }
    // Only an Escape is taken; any other key stays for its reader.
    if (!kbd_hit()) return false;
    KeyPress k;
    if (!kbd_take(k)) return false;
    if (k.key == Key::Escape) return true;
    KeyEvent ev;
    ev.key = k.key;
    ev.kind = k.repeat ? KeyKind::Repeat : KeyKind::Press;
    ev.mods = k.mods;
    ev.base = k.base;
    ev.text = k.text;
    ev.t_us = k.t_us;
    kbd_unget(ev);
    return false;
  }
  bool ask_stop() override { return ask(MSG_ASK_STOP_RS232C, 1) == 1; }
  void redraw_progress() override { draw_progress(); }
  void link_lost(BnLoss why, const std::string&) override {
    // Off at once, so that what is said now does not go to the link.
    cfg.rs_speed = 0;
    cfg.j_com = 0;
    bottom_guide_set();
    say(bn_loss_message(why));
    feedback().hold();
  }
};

ScreenPinHost g_host;

}  // namespace

void pin_host_install() { pin_set_host(&g_host); }

int rs232c_set() {
  int r = pin_port_open() ? 0 : 1;
  bottom_guide_set();
  return r;
}

int rs232c_err(int ask) {
  say(ask ? MSG_ASK_RS232C_ERROR : MSG_RS232C_ERROR);
  int c = feedback().read_key();
  scr.guide_flg = 1;
  if (ask && c != 'Y' && c != 13) return 1;
  cfg.j_com = 0;
  cfg.rs_speed = 0;
  pin_port_close();
  bottom_guide_set();
  return 0;
}

void rs_no_use() { say(MSG_RS_NO_USE); }

void print_guide_msg(bool bnote, int s_pge, int e_pge) {
  char text[96];
  std::snprintf(text, sizeof text, "<<RS232C %s 出力>> 中止:[ESC] P.%3d- P.%3d 出力中 Page ", bnote ? " B.Note " : "点字印刷",
                s_pge, e_pge);
  g_progress = text;
  draw_progress();
}

void print_guide_clear() { g_progress.clear(); }

int j_com_wait(int done) {
  if (cfg.beep_msg) s_beep();
  if (done == 0) {
    if (ask(MSG_BN_SEND_WAIT, 3) != 1) return -1;
    pin_j_com_clear();
    draw_progress();
    return 0;
  }
  say(MSG_BN_SEND_DONE);
  feedback().wait_key();
  pin_j_com_init();
  return 1;
}

}  // namespace tavo
