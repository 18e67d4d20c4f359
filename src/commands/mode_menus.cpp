// Mode menu 1 (End, ^L^M) and mode menu 2 (Shift+End, ^L^C): one key
// reaches a setting that has no key of its own.
#include "commands/braille_display.h"
#include "commands/display_modes.h"
#include "commands/help_cmd.h"
#include "commands/menus.h"
#include "commands/mode_toggles.h"
#include "commands/navigation.h"
#include "commands/page_numbers.h"
#include "base/feedback.h"
#include "base/settings.h"
#include "display/pin.h"
#include "commands/edit_loop.h"
#include "platform/console.h"
#include "screen/fields.h"
#include "keyboard/key_codes.h"
#include "input/kana_keys.h"
#include "input/six_key.h"
#include "commands/kana_menu.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "commands/voice_read.h"

namespace tavo {

namespace {

constexpr const char* kMenu1Labels[10] = {" ﾌｫﾝﾄ ", "凸<>凹", "ｶﾅ表示", "原稿ﾏｽ", "行番号",
                                          "控作成", "保管問", "長ﾁｪｯｸ", "ｳ ﾁｪｯｸ", " 編集 "};
constexpr const char* kMenu2Labels[10] = {"WordLP", "頁処理", "２級点", "読専用", "ﾀﾌﾞ 表",
                                          "警位置", "RS設定", "音機器", "JISｶﾅ ", " 編集 "};

// Runs one menu: `handle` returns true when it acted on the key.
template <typename Handle>
void run_menu(MsgId menu, MsgId key_list, const char* const labels[10], Handle handle) {
  say(menu);
  disp_bottom_guide(labels);
  for (;;) {
    int c = input_1();
    if (c == '+') {
      say(key_list);
      continue;
    }
    if (c == ESC || c == F10 || c == HELP || c == XFER) {
      bottom_guide(0);
      return;
    }
    if (handle(c)) break;
  }
  bottom_guide(0);
  say(MSG_EDITING);
}

void set_layout(int layout) {
  cfg.kytype = layout;
  keybord_type();
}

}  // namespace

void mode_menu() {
  run_menu(MSG_MODE_MENU_1, MSG_MODE_MENU_1_KEYS, kMenu1Labels, [](int c) {
        if (is_key(c, 'X', 0xBB, F1)) {  // ｻ
          cfg.font_type = !cfg.font_type;
          toggle_beep(cfg.font_type);
        } else if (is_key(c, 'R', 0xBD, F2)) {  // ｽ
          rev_mode();
        } else if (is_key(c, 'K', 0xC9, F3)) {  // ﾉ
          chenge_kana_zkana();
          wabun_mode();
        } else if (is_key(c, 'M', 0xD3, F4)) {  // ﾓ
          cfg.spc_masu = cfg.spc_masu == 0 ? 2 : 0;
          one_page_conv();
        } else if (is_key(c, 'G', 0xB7, F5)) {  // ｷ
          line_no();
        } else if (is_key(c, 'B', 0xBA, F6)) {  // ｺ
          cfg.back_up = !cfg.back_up;
          toggle_beep(cfg.back_up);
          say(cfg.back_up ? MSG_BACKUP_ON : MSG_BACKUP_OFF);
          scr.guide_flg = 0;
        } else if (is_key(c, '#', 0xA7, F7) || c == 0xB1) {  // ｧ, ｱ
          cfg.check_file = !cfg.check_file;
          toggle_beep(cfg.check_file);
          say(cfg.check_file ? MSG_ASK_OVERWRITE_ON : MSG_ASK_OVERWRITE_OFF);
          scr.guide_flg = 0;
        } else if (is_key(c, '-', 0, F8)) {
          cfg.check_cyoon = !cfg.check_cyoon;
          say(MSG_LONG_VOWEL_CHECK, on_off(cfg.check_cyoon));
        } else if (is_key(c, '/', 0xCE, F9)) {  // ﾎ
          cfg.check_uon = !cfg.check_uon;
          say(MSG_U_CHECK, on_off(cfg.check_uon));
        } else if (is_key(c, 'F', 0xCA)) {  // ﾊ
          set_layout(perk);
        } else if (is_key(c, 'J', 0xCF)) {  // ﾏ
          set_layout(perk_r);
        } else if (is_key(c, 'O', 0xD7)) {  // ﾗ
          set_layout(kani_r);
        } else if (is_key(c, 'E', 0xB2)) {  // ｲ
          set_layout(kani);
        } else if (is_key(c, '4', 0xB3)) {  // ｳ
          set_layout(tenk);
        } else if (is_key(c, '1', 0)) {
          set_layout(tenk_0);
        } else if (is_key(c, 'S', 0xC4)) {  // ﾄ
          bottom_guide_pgupdn(1);
        } else if (is_key(c, 'P', 0xBE)) {  // ｾ
          cfg.profile = !cfg.profile;
          say(cfg.profile ? MSG_PROFILE_ON : MSG_PROFILE_OFF);
          scr.guide_flg = 0;
        } else if (c == HOME) {
          help_1();
        } else {
          return false;
        }
        return true;
      });
}

void cmds_menu() {
  run_menu(MSG_MODE_MENU_2, MSG_MODE_MENU_2_KEYS, kMenu2Labels, [](int c) {
        if (is_key(c, 'W', 0xC3, F1)) {  // ﾃ
          word_l_off();
        } else if (is_key(c, 'P', 0xBE, F2)) {  // ｾ
          cfg.p_gyou_flg = !cfg.p_gyou_flg;
          one_page_conv();
          toggle_beep(cfg.p_gyou_flg);
          say(cfg.p_gyou_flg ? MSG_PAGE_LINES_ON : MSG_PAGE_LINES_OFF);
          scr.guide_flg = 0;
        } else if (is_key(c, '2', 0xCC, F3)) {  // ﾌ
          level2_mode();
        } else if (is_key(c, 'R', 0xBD, F4)) {  // ｽ
          r_only_mode();
        } else if (is_key(c, 'T', 0xB6, F5)) {  // ｶ
          tab_disp();
        } else if (is_key(c, 'B', 0xBA, F6)) {  // ｺ
          get_beep_pos();
        } else if (is_key(c, 'V', 0xCB, F8)) {  // ﾋ
          voice_mode();
        } else if (is_key(c, 'K', 0xC9, F9)) {  // ﾉ
          jis_kana_toggle();
        } else if (is_key(c, 'C', 0xBF)) {  // ｿ
          cfg.click = !cfg.click;
          toggle_beep(cfg.click);
          say(MSG_CLICK, on_off(cfg.click));
        } else if (is_key(c, 'S', 0xC4)) {  // ﾄ
          cfg.one_space = !cfg.one_space;
          toggle_beep(cfg.one_space);
          say(cfg.one_space ? MSG_ONE_SPACE_AFTER_STOP : MSG_TWO_SPACES_AFTER_STOP);
          scr.guide_flg = 0;
        } else if (is_key(c, 'G', 0xB7)) {  // ｷ
          scr.kana_guide = !scr.kana_guide;
          toggle_beep(scr.kana_guide);
          say(MSG_KANA_GUIDE, on_off(scr.kana_guide));
        } else if (is_key(c, 'A', 0xC1)) {  // ﾁ
          alarm();
        } else if (is_key(c, 'Y', 0xDD)) {  // ﾝ
          voice_yomi_mode();
        } else if (is_key(c, 'U', 0xC5)) {  // ﾅ
          underline_set();
        } else if (is_key(c, '!', 0xC7)) {  // ﾇ
          cfg.v_input_type = !cfg.v_input_type;
          toggle_beep(cfg.v_input_type);
        } else if (is_key(c, '7', 0)) {
          pin.link.pin_cursor_flg = !pin.link.pin_cursor_flg;
          toggle_beep(pin.link.pin_cursor_flg);
        } else if (is_key(c, '/', 0xCE)) {  // ﾎ
          cfg.check_uon = !cfg.check_uon;
          say(MSG_U_CHECK, on_off(cfg.check_uon));
        } else if (is_key(c, '-', 0)) {
          cfg.check_cyoon = !cfg.check_cyoon;
          say(MSG_LONG_VOWEL_CHECK, on_off(cfg.check_cyoon));
        } else if (is_key(c, '@', 0, F7)) {
          pin_dis_set();
        } else if (is_key(c, ':', 0xCF)) {  // ﾏ
          pin_di_mode_set();
        } else if (is_key(c, 'J', 0)) {
          j_com_set();
        } else if (c == HOME) {
          help_1();
        } else {
          return false;
        }
        return true;
      });
}

}  // namespace tavo
