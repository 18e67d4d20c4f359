// The speech settings: the device, speed and reading-mode menus and the
// toggles of what is spoken.
#include <cstdio>

#include "base/feedback.h"
#include "base/settings.h"
#include "help/help_pages.h"
#include "screen/fields.h"
#include "keyboard/key_codes.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "commands/voice_read.h"

namespace tavo {

namespace {

// A menu answer: a digit, or a function key (F1 for 0 ... F10 for 9).
int menu_digit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= F1 && c <= F10) return c - F1;
  return -1;
}

// A menu in its three forms, answered with one key.
int menu_key(MsgId menu) {
  say(menu);
  int c = input_1();
  clear_sts_line();
  return c;
}

void set_yomi(int mode, MsgId name) {
  if (!cfg.voice_flg) return;
  cfg.yomi = mode;
  if (cfg.beep_msg) s_beep();
  say(name);
}

}  // namespace

void voice_mode() {
  static const char* const kLabels[10] = {" OFF  ", " VSS  ", "YL･NTT", " VSU  ", " AOK  ",
                                          "OTOJRO", "NTT(B)", " BRPC ", "      ", "      "};
  static const MsgId kDevices[7] = {MSG_DEVICE_VSS,     MSG_DEVICE_YLV,        MSG_DEVICE_VSU, MSG_DEVICE_AOK,
                                    MSG_DEVICE_OTOJIRO, MSG_DEVICE_SHABERINBO, MSG_DEVICE_BRPC};
  disp_bottom_guide(kLabels);
  int v = menu_digit(menu_key(MSG_SPEECH_DEVICE_MENU));
  voice_cmd_set(VC_CAN1);
  int old = cfg.voice_flg;
  if (v >= 1 && v <= 7) {
    cfg.underline_flg = 1;
    if (!help_state.help_mode_flg) one_page_conv();
    cfg.voice_flg = v;
    if (v != old) voice_cmd_set(VC_CAN);
    speech.voice_off_dev = v;
    say(kDevices[v - 1]);
  } else if (v == 0 && old) {
    voice_cmd_set(VC_CAN);
    speech.voice_abort = 1;
    speech.voice_off_dev = old;
    cfg.voice_flg = 0;
  }
  bottom_guide(0);
  d_beep();
}

void voice_char_mode() {
  if (!cfg.voice_flg) return;
  cfg.voice_char_flg = !cfg.voice_char_flg;
  toggle_beep(cfg.voice_char_flg);
  say(cfg.voice_char_flg ? MSG_CHAR_LINE_READING_ON : MSG_CHAR_LINE_READING_OFF);
}

void voice_ikitugi() {
  if (!cfg.voice_flg) return;
  cfg.v_ikitugi = !cfg.v_ikitugi;
  toggle_beep(cfg.v_ikitugi);
  say(MSG_BREATH_PAUSES, on_off(cfg.v_ikitugi));
}

void voice_cancel() {
  if (!cfg.voice_flg) return;
  cfg.v_cancel = !cfg.v_cancel;
  toggle_beep(cfg.v_cancel);
  say(MSG_SKIP_READING, on_off(cfg.v_cancel));
}

void voice_all_set() {
  if (!cfg.voice_flg) return;
  cfg.voice_all_time = !cfg.voice_all_time;
  say(MSG_READ_AS_TYPED, on_off(cfg.voice_all_time));
}

void voice_page_yomi() {
  if (!cfg.voice_flg) return;
  speech.v_page_yomi = !speech.v_page_yomi;
  if (cfg.beep_msg) t_beep();
  say(speech.v_page_yomi ? MSG_PAGE_LINES_READ : MSG_PAGE_LINES_NOT_READ);
}

void voice_yomi_tenj() { set_yomi(0, MSG_READ_BRAILLE); }
void voice_yomi_kana() { set_yomi(1, MSG_READ_KANA_BRAILLE); }
void voice_yomi_zkna() { set_yomi(2, MSG_READ_KANA); }

void voice_yomi_mode() {
  if (!cfg.voice_flg) return;
  int c = menu_key(MSG_READING_MODE_MENU);
  if (c == '1' || c == F1)
    voice_yomi_tenj();
  else if (c == '2' || c == F2)
    voice_yomi_kana();
  else if (c == '3' || c == F3)
    voice_yomi_zkna();
}

void voice_speed() {
  if (!cfg.voice_flg) return;
  int c = menu_key(MSG_SPEED_MENU);
  if (c < '1' || c > '5') return;
  cfg.v_speed = c;
  voice_cmd_set(VC_SPEED);
  char digit[2] = {static_cast<char>(c), 0};
  say(MSG_SPEED, digit);
}

}  // namespace tavo
