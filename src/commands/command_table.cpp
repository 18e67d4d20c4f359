#include "commands/command_table.h"

#include "commands/braille_display.h"
#include "commands/check_data.h"
#include "commands/external_cmds.h"
#include "commands/help_cmd.h"
#include "edit/cursor.h"
#include "commands/display_modes.h"
#include "commands/editing.h"
#include "commands/memory.h"
#include "commands/menus.h"
#include "commands/mode_toggles.h"
#include "commands/page_numbers.h"
#include "commands/phrase_cmds.h"
#include "commands/navigation.h"
#include "commands/search_cmds.h"
#include "edit/cursor_voice.h"
#include "input/kana_keys.h"
#include "programs/external.h"
#include "files/catalog.h"
#include "files/disk.h"
#include "files/open_save.h"
#include "files/pages.h"
#include "print/print_run.h"
#include "speech/voice.h"
#include "commands/voice_read.h"

namespace tavo {

CommandState cmds;

namespace {

// Commands whose keys do nothing.
void word_call() {}
void dummy() {}

}  // namespace

constexpr CMDCOD cmd_func[CMD_COUNT + 1] = {
    {CUR_UP, cur_up},
    {CUR_DOWN, cur_down},
    {CUR_RIGHT, cur_right},
    {CUR_LEFT, cur_left},
    {WORD_RIGHT, word_right},
    {WORD_LEFT, word_left},
    {SCREEN_UP, screen_up},
    {SCREEN_DOWN, screen_down},
    {PAGE_UP, page_up},
    {PAGE_DOWN, page_down},
    {ROLL_UP, roll_up},
    {ROLL_DOWN, roll_down},
    {CHAR_BS, char_bs},
    {CHAR_DEL, char_del},
    {WORD_ADD, word_add},
    {WORD_SELE, word_sele},
    {WORD_CALL, word_call},
    {INSERT_MODE, insert_mode},
    {CR_CMD, cr_cmd},
    {LINE_CUT, line_cut},
    {FORM_FEED, form_feed},
    {LEFT_DEL, left_del},
    {RIGHT_DEL, right_del},
    {WORD_DEL, word_del},
    {LINE_DEL, line_del},
    {LINE_INS, line_ins},
    {LINE_TOP, line_top},
    {LINE_END, line_end},
    {PAGE_TOP, page_top},
    {PAGE_END, page_end},
    {PAGE_TOGULE, page_togule},
    {SCRN_END, scrn_end},
    {FILE_TOP, file_top},
    {FILE_END, file_end},
    {TITLE_PRV, title_prv},
    {TITLE_NXT, title_nxt},
    {MES_PRV, mes_prv},
    {MES_NXT, mes_nxt},
    {BLOCK_BGN, block_bgn},
    {BLOCK_END, block_end},
    {FIND_WORD, find_word},
    {FIND_GET, find_get},
    {FIND_PREV, find_prev},
    {FIND_NEXT, find_next},
    {REPL_WORD, repl_word},
    {DUP_WORD, dup_word},
    {ASK_DUP_WORD, ask_dup_word},
    {CHECK_DATA, check_data},
    {TAB_SET, tab_set},
    {TAB_CMD, tab_cmd},
    {TAB_DISP, tab_disp},
    {JUMP_PAGE, jump_page},
    {JUMP_LIN, jump_lin},
    {PUSH_LINE, push_line},
    {UNDO_LINE, undo_line},
    {UNDO_CLEAR, undo_clear},
    {UNDO_CHAR, undo_char},
    {UNDO_CHAR_CLEAR, undo_char_clear},
    {COPY_LINE, copy_line},
    {MARK_POINT, mark_point},
    {MARK_JUMP, mark_jump},
    {KEY_MACRO_SET, key_macro_set},
    {KEY_MACRO_DO, key_macro_do},
    {WORD_L_OFF, word_l_off},
    {ADD_PAGE_NO, add_page_no},
    {DEL_PAGE_NO, del_page_no},
    {LINE_NO, line_no},
    {FLAME_BACK, flame_back},
    {REV_MODE, rev_mode},
    {TENJI_MODE, tenji_mode},
    {WABIN_MODE, wabun_mode},
    {TOGULE_WA_EI, togule_wa_ei},
    {TOGULE_KA_NAB, togule_ka_nab},
    {KATA_MODE, kata_mode},
    {TOGULE_NHK_MODE, togule_nhk_mode},
    {NABCC_MODE, nabcc_mode},
    {LEVEL2_MODE, level2_mode},
    {R_ONLY_MODE, r_only_mode},
    {ALARM, alarm},
    {SCRN_SIZE, scrn_size},
    {VOICE_MODE, voice_mode},
    {VOICE_ON_OFF, voice_on_off},
    {VOICE_CHAR_MODE, voice_char_mode},
    {VOICE_IKITUGI, voice_ikitugi},
    {VOICE_CANCEL, voice_cancel},
    {VOICE_YOMI_MODE, voice_yomi_mode},
    {VOICE_YOMI_TENJ, voice_yomi_tenj},
    {VOICE_YOMI_KANA, voice_yomi_kana},
    {VOICE_YOMI_ZKNA, voice_yomi_zkna},
    {VOICE_PAGE_YOMI, voice_page_yomi},
    {VOICE_SPEED, voice_speed},
    {VOICE_INFO, voice_info},
    {VOICE_READ_POS, voice_read_pos},
    {VOICE_READ_CHAR, voice_read_char},
    {VOICE_ALL_SET, voice_all_set},
    {VOICE_READ_WORD, voice_read_word},
    {VOICE_READ_LINE, voice_read_line},
    {VOICE_LTOP_CP, voice_ltop_cp},
    {VOICE_CP_LEND, voice_cp_lend},
    {VOICE_READ_GAMEN, voice_read_gamen},
    {VOICE_READ_PAGE, voice_read_page},
    {VOICE_READ_FILE, voice_read_file},
    {VOICE_READ_TOP2NOW, voice_read_top2now},
    {VOICE_READ_NOW2END, voice_read_now2end},
    {VOICE_READ_PART, voice_read_part},
    {PIN_DISP_MODE, pin_disp_mode},
    {PIN_DISPLAY_NOW, pin_display_now},
    {PIN_DISPLAY_DOWN, pin_display_down},
    {PIN_DISPLAY_UP, pin_display_up},
    {PIN_BN_20_L, pin_bn_20_l},
    {PIN_BN_20_R, pin_bn_20_r},
    {PRINT_DATA, print_data},
    {GLIX, glix},
    {KTOB, ktob},
    {SAVE_FILE_CMD, save_file_cmd},
    {SAVE_KANA_FILE, save_kana_file},
    {READ_PLUS, read_plus},
    {WRITE_PLUS, write_plus},
    {DELE_FILE, dele_file},
    {FILE_HEADER, file_header},
    {KEY_K6_TYPE, key_k6_type},
    {KEY_KR_TYPE, key_kr_type},
    {KEY_KR6_TYPE, key_kr6_type},
    {CONV_LINE, conv_line},
    {HELP_1, help_1},
    {OSEKKAI_MODE, osekkai_mode},
    {DUMMY, dummy},
    {MODE_MENU, mode_menu},
    {CMDS_MENU, cmds_menu},
    {ESC_MENU, esc_cmd},
    {-1, nullptr},
};

namespace {

constexpr bool indexed_by_code() {
  for (int i = 0; i < CMD_COUNT; ++i)
    if (cmd_func[i].cmd_code != i) return false;
  return cmd_func[CMD_COUNT].cmd_code == -1;
}
static_assert(indexed_by_code(), "entry c of the command table must have code c");

}  // namespace

void run_command(int code) {
  if (code < 0 || code >= CMD_COUNT) return;
  if (auto* f = cmd_func[code].cmd_proc) f();
}

}  // namespace tavo
