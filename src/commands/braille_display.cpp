#include "commands/braille_display.h"

#include "base/feedback.h"
#include "base/settings.h"
#include "commands/menus.h"
#include "display/pin.h"
#include "edit/cursor.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "screen/fields.h"
#include "screen/pin_host.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

namespace {

// The line commands show and read every line, the page lines too.
struct PageLinesOff {
  int saved = cfg.p_gyou_flg;
  PageLinesOff() { cfg.p_gyou_flg = 0; }
  ~PageLinesOff() { cfg.p_gyou_flg = saved; }
};

// With the command mode on the display follows the line by itself.
void show_and_read() {
  if (!cfg.j_com) pin_disp_data_now();
  voice_read_data(doc.ep->m_buf);
}

void step(bool down) {
  PageLinesOff off;
  auto move = [down] { down ? cur_down() : cur_up(); };
  move();
  if (doc.now_line == pin.pin_disp_line) move();
  show_and_read();
  pin.pin_disp_line = doc.now_line;
}

void half(int dst_n) {
  // In a braille field the prompt before it counts.
  if (cfg.j_com && pin.link.bn_kisyu == BN_20A) pin_bn_half(dst_n, fields.ten_i_flg ? pin_guide_len() : 0);
  scr.guide_flg = 0;
}

// The command mode's state, told after a switch: -1 the port is unused.
void tell_command_mode(int on) {
  if (on < 0) {
    rs_no_use();
    return;
  }
  if (cfg.beep_msg) on ? s_beep() : d_beep();
  say(on ? MSG_BN_COMMANDS_ON : MSG_BN_COMMANDS_OFF);
}

}  // namespace

void pin_disp_mode() {
  pin.link.pin_pg_mode = (pin.link.pin_pg_mode + 1) % 3;
  pin_display_now();
}

void pin_display_now() {
  PageLinesOff off;
  show_and_read();
}

void pin_display_down() { step(true); }
void pin_display_up() { step(false); }
void pin_bn_20_l() { half(29); }
void pin_bn_20_r() { half(28); }

void j_com_set() {
  tell_command_mode(pin_j_com_switch());
  scr.guide_flg = 0;
}

void pin_di_mode_set() {
  tell_command_mode(pin_framing_switch());
  scr.guide_flg = 0;
}

void pin_dis_set() {
  static constexpr const char* kLabels[10] = {"未使用", " 1200 ", " 2400 ", " 4800 ", " 9600 ",
                                              "BN自動", "BN 40A", "BN 20A", "      ", " 編集 "};
  // The speed codes of the keys 0 1 2 4 9, and the models of A B C.
  static constexpr struct {
    int key, fkey, speed;
  } kSpeeds[] = {{'0', F1, 0}, {'1', F2, 4}, {'2', F3, 5}, {'4', F4, 6}, {'9', F5, 7}};
  static constexpr struct {
    int key, fkey, model;
  } kModels[] = {{'A', F6, BN_DETECT}, {'B', F7, BN_40A}, {'C', F8, BN_20A}};
  say(MSG_RS_SETUP);
  disp_bottom_guide(kLabels);
  for (;;) {
    int c = input_1();
    if (c == '+') {
      say(MSG_RS_SETUP);
      continue;
    }
    if (c == ESC || c == F10) break;
    bool done = false;
    for (const auto& s : kSpeeds)
      if (c == s.key || c == s.fkey) {
        cfg.rs_speed = s.speed;
        if (rs232c_set() != 0) rs232c_err(0);
        done = true;
      }
    for (const auto& m : kModels)
      if (c == m.key || c == m.fkey) {
        pin.link.bn_kisyu = m.model;
        pin_get_bn_kisyu();
        if (cfg.j_com) pin_j_com_init();
        done = true;
      }
    if (done) break;
  }
  if (cfg.beep_msg) d_beep();
  bottom_guide(0);
}

}  // namespace tavo
