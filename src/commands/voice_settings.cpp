// The speech settings: the device, speed and reading-mode menus and the
// toggles of what is spoken.
#include <cstdio>

#include "base/settings.h"
#include "display/pin.h"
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
int menu_key(const char* speech, const char* braille, const char* screen) {
  msg3(speech, braille, screen);
  int c = input_1();
  clear_sts_line();
  return c;
}

void set_yomi(int mode, const char* name) {
  if (!cfg.voice_flg) return;
  cfg.yomi = mode;
  if (cfg.beep_msg) s_beep();
  voice(name);
}

}  // namespace

void voice_mode() {
  static const char* const kLabels[10] = {" OFF  ", " VSS  ", "YL･NTT", " VSU  ", " AOK  ",
                                          "OTOJRO", "NTT(B)", " BRPC ", "      ", "      "};
  static const char* const kNames[8] = {"ｵ'ﾝｾｰ ｵ'ﾌ", "VSS", "YLV", "VSU", "AOK", "ｵﾄｼﾞﾛｰ", "ｼｬﾍﾞﾘﾝﾎﾞｰ", "BRPC"};
  disp_bottom_guide(kLabels);
  int v = menu_digit(menu_key("ｵﾝｾｰﾓ'ｰﾄﾞ 0 ｵ'ﾌ 1 VSS 2 YLV 3 VSU 4 AOK 5 ｵﾄｼﾞﾛｰ 6 ｼｬﾍﾞﾘﾝﾎﾞｰ 7 BRPC",
                               "ｵﾝｾｲ 0 ｵﾌ  1ｶﾗ 7 ｵﾝ",
                               "音声装置 0:OFF 1:VSS 2:YL･NTT(prn) 3:VSU 4:AOK 5:OTOJIRO 6:NTT(bord) 7:BRPC ? "));
  voice_cmd_set(VC_CAN1);
  int old = cfg.voice_flg;
  if (v >= 1 && v <= 7) {
    cfg.underline_flg = 1;
    if (!run.help_flg) one_page_conv();
    cfg.voice_flg = v;
    if (v != old) voice_cmd_set(VC_CAN);
    speech.voice_off_dev = v;
    voice(kNames[v]);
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
  voice("ﾓｼﾞ~ｷﾞｮｰﾖ'ﾐｱｹﾞ %s", on_off(cfg.voice_char_flg));
  pin_disp_jis("ﾓｼﾞ ｷﾞｮｰﾖﾐｱｹﾞ %s", cfg.voice_char_flg ? "ｵﾝ" : "ｵﾌ");
}

void voice_ikitugi() {
  if (!cfg.voice_flg) return;
  cfg.v_ikitugi = !cfg.v_ikitugi;
  toggle_beep(cfg.v_ikitugi);
  voice("ｲｷ'ﾂｷﾞ%s", on_off(cfg.v_ikitugi));
}

void voice_cancel() {
  if (!cfg.voice_flg) return;
  cfg.v_cancel = !cfg.v_cancel;
  toggle_beep(cfg.v_cancel);
  voice("ﾖﾐ ﾄﾊﾞｼ %s", on_off(cfg.v_cancel));
}

void voice_all_set() {
  if (!cfg.voice_flg) return;
  cfg.voice_all_time = !cfg.voice_all_time;
  voice("ﾓ'ｼﾞ~ﾄﾞｰｼﾞﾖ'ﾐｱｹﾞ%s", on_off(cfg.voice_all_time));
}

void voice_page_yomi() {
  if (!cfg.voice_flg) return;
  speech.v_page_yomi = !speech.v_page_yomi;
  if (cfg.beep_msg) t_beep();
  voice("ﾍﾟ'ｰｼﾞｷﾞｮｰ %s", speech.v_page_yomi ? "ﾖﾑ" : "ﾖﾏ*ﾅｲ");
}

void voice_yomi_tenj() { set_yomi(0, "ﾃﾝﾖﾐ"); }
void voice_yomi_kana() { set_yomi(1, "ｶﾅﾃﾝﾖﾐ"); }
void voice_yomi_zkna() { set_yomi(2, "ｶﾅﾖﾐ"); }

void voice_yomi_mode() {
  if (!cfg.voice_flg) return;
  int c = menu_key("ﾖﾐｱｹﾞ ﾓ'ｰﾄﾞ 1 ﾃﾝﾖﾐ 2 ｶﾅﾃﾝﾖﾐ 3 ｶﾅﾖﾐ", "ﾖﾐｱｹﾞ ﾓｰﾄﾞ 1 ﾃﾝ 2 ｶﾅﾃﾝ 3 ｶﾅ",
                   "読上モード 1:点読み 2:かな点読み 3:かな読み ? ");
  if (c == '1' || c == F1)
    voice_yomi_tenj();
  else if (c == '2' || c == F2)
    voice_yomi_kana();
  else if (c == '3' || c == F3)
    voice_yomi_zkna();
}

void voice_speed() {
  if (!cfg.voice_flg) return;
  int c = menu_key("ﾊｯｾｲ ｽﾋﾟ'ｰﾄﾞ 1'ｶﾗ  5", "ﾊｯｾｲ ｽﾋﾟｰﾄﾞ 1ｶﾗ 5", "発声スピードを入れて下さい ? ");
  if (c < '1' || c > '5') return;
  cfg.v_speed = c;
  voice_cmd_set(VC_SPEED);
  char digit[2] = {static_cast<char>(c), 0};
  voice("ｽﾋﾟｰﾄﾞ %s", digit);
}

}  // namespace tavo
