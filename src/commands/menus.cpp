#include "commands/menus.h"

#include "base/feedback.h"
#include "base/settings.h"
#include "commands/external_cmds.h"
#include "commands/mode_toggles.h"
#include "platform/console.h"
#include "commands/command_table.h"
#include "programs/external.h"
#include "files/catalog.h"
#include "files/open_save.h"
#include "files/pages.h"
#include "print/print_menu.h"
#include "screen/fields.h"
#include "keyboard/kbd.h"
#include "keyboard/key_codes.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"

namespace tavo {

namespace {

constexpr const char* kEscLabels[10] = {" 保管 ", " 新規 ", " 差込 ", " 書出 ", "ｶﾅ書出",
                                        "行変換", " 目録 ", "MS-DOS", " 印刷 ", " 終了 "};

// Saves what is to be saved, then asks; 1 when the program is to end.
int ask_end_of_edit() {
  const QuitQuestions answered_unseen;
  if (save_all_file() == 0) return 0;
  if (ask(MSG_ASK_END, 1) != 1) return 0;
  run.exit_flg = 1;
  return 1;
}

}  // namespace

void esc_cmd() {
  if (cfg.voice_flg && speech.v_set_count > 0) {
    voice_cmd_set(VC_CAN);
    speech.voice_abort = 1;
    return;
  }
  bool speak_on_leave = true;
  bool top = true;
  for (;;) {
    if (top) {
      say(MSG_ESC_MENU);
      disp_bottom_guide(kEscLabels);
    }
    top = true;
    int c = input_1();
    if (is_key(c, 'S', 0xC4, F1)) {  // ﾄ
      edit_file_save();
    } else if (is_key(c, 'O', 0xD7, F2)) {  // ﾗ
      if (new_file_load()) break;
    } else if (is_key(c, 'R', 0xBD, F3)) {  // ｽ
      if (read_plus_main()) break;
    } else if (is_key(c, 'W', 0xC3, F4)) {  // ﾃ
      write_plus();
    } else if (is_key(c, 'K', 0xC9, F5)) {  // ﾉ
      save_kana_file();
    } else if (is_key(c, 'X', 0xBB, F6)) {  // ｻ
      conv_line();
      break;
    } else if (is_key(c, 'M', 0xD3, F7)) {  // ﾓ
      file_header();
      break;
    } else if (is_key(c, 'E', 0xB2, F8)) {  // ｲ
      do_exec_cmd();
      break;
    } else if (is_key(c, 'P', 0xBE, F9)) {  // ｾ
      print_menu();  // it says where the user is when it is left
      speak_on_leave = false;
      break;
    } else if (is_key(c, 'Q', 0xC0, F10)) {  // ﾀ
      if (ask_end_of_edit()) {
        speak_on_leave = false;
        break;
      }
    } else if (is_key(c, 'A', 0xC1)) {  // ﾁ
      osekkai_mode();
      top = false;
    } else if (c == '+') {
      say(MSG_ESC_MENU_KEYS);
      top = false;
    } else if (c == '!') {
      cmds.menu_mode = !cmds.menu_mode;
    } else if (c == '_') {
      cfg.spc_masu = cfg.spc_masu == 0 ? 1 : cfg.spc_masu == 1 ? 2 : 0;
      one_page_conv();
    } else if (c == 27) {
      break;
    } else {
      top = false;  // keys the menu does not know: keep waiting
    }
  }
  if (speak_on_leave) say(MSG_EDITING);
  bottom_guide(0);
  if (cfg.beep_msg) d_beep();
}

}  // namespace tavo
