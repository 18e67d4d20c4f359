#include "app/app.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "braille/cell_code.h"
#include "braille/kana.h"
#include "commands/command_table.h"
#include "commands/navigation.h"
#include "commands/phrase_cmds.h"
#include "app/definition.h"
#include "programs/external.h"
#include "app/options.h"
#include "app/profile.h"
#include "base/feedback.h"
#include "base/settings.h"
#include "platform/cp932.h"
#include "display/pin.h"
#include "edit/search.h"
#include "help/help_pages.h"
#include "screen/pin_host.h"
#include "edit/char_entry.h"
#include "commands/edit_loop.h"
#include "files/catalog.h"
#include "files/disk.h"
#include "docfile/drives.h"
#include "base/file_kind.h"
#include "files/open_save.h"
#include "docfile/paths.h"
#include "files/selector.h"
#include "files/document_io.h"
#include "files/recovery.h"
#include "print/print_run.h"
#include "screen/fields.h"
#include "keyboard/kbd.h"
#include "input/keys.h"
#include "input/six_key.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/speechd_service.h"
#include "speech/voice.h"
#include "store/phrases.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {

AppState app;

namespace {

// The comment line of the full screen during start-up prompts.
struct FullScreenRows {
  int saved = cfg.y_row;
  FullScreenRows() { cfg.y_row = 21; }
  ~FullScreenRows() { cfg.y_row = saved; }
};

void reset_document_state() {
  doc = Document{};
  mark = Mark{};
  for (auto& f : file_id) f = Document{};
  file_id[0].new_file = -1;
  undo = LineMemory{};
  pool.mem_full = 0;
  in_file_close();
  dfile = DocFileState{};
}

}  // namespace

void pram_init_sub() {
  cfg = Settings{};
  static constexpr int kColors[COLOR_ROLES] = {2, 6, 7, 16, 7, 6, 16, 7, 0, 0};
  for (int i = 0; i < COLOR_ROLES; ++i) color_setting(i, kColors[i]);
}

void pram_init() {
  reset_document_state();
  macro = Macro{};
  cmds = CommandState{};
  phrase_lists = PhraseLists{};
  phrase_lists.save = save_tango_data;
  voice_reset();
  pin = BrailleDisplay{};
  ed = Editing{};
  finds = SearchState{};
  help_state = HelpState{};
  scr = ScreenState{};
  conv = ConvOut{};
  ext = External{};
  status_reset();
  pram_init_sub();
  cfg.page_updn_flg = 1;
  bottom_guide_pgupdn(0);
}

int world_init() {
  set_fatal_exit(ERREXT);
  console_reset();
  run = RunState{};
  pram_init();
  keys_reset();
  fields_reset();
  feedback_install();
  kbd_flush();
  catalog_clear();
  kana_state_reset();
  options_reset();
  definition_reset();
  selector_reset();
  drive_table_set("");
  saving = SaveState{};
  recovery_reset();
  print_run_reset();
  app = AppState{};
  if (mem_init(doc.page_col) != 0) return -1;
  return 0;
}

void set_hard_vect() { keys_reset(); }
void reset_hard_vect() {}

void print_version() {
  FullScreenRows rows;
  int x = wherex(), y = wherey();
  gotoxy(x, y);
  textattr(ATR_NEUTRAL);
  cursor(0);
  cputs("\r\n");
  cputs("  ==============================================================\r\n");
  cputs("    TAVO  点字エディタ  Version 1.59bL01\r\n");
  cputs("    For DOS/V  Linux 端末版\r\n");
  cputs("    点訳者のための点字文書エディタ\r\n");
  cputs("    音声・点字ディスプレイ・画面で操作できます\r\n");
  cputs("    DOS/V Version 1.10bL01\r\n");
  cputs("  ==============================================================\r\n");
  cputs("\r\n");
  if (run.nif_guide) {
    cputs("  作成した点訳データは、点字図書館などの\r\n");
    cputs("  点字データライブラリーに提供して、\r\n");
    cputs("  多くの人が読めるように\r\n");
    cputs("  ご協力をお願いします。\r\n");
    cputs("\r\n\r\n");
  }
}

int environment_offer() {
  if (ask(MSG_ASK_SETUP, 2) != 1) return 0;
  if (cfg.beep_msg) s_beep();
  if (!dir_ready(program_dir())) return 0;
  auto stamps = [] {
    std::map<std::string, long long> m;
    for (const auto& p : config_places("TAVO.DEF")) {
      struct stat st;
      if (::stat(p.c_str(), &st) == 0) m[p] = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return m;
  };
  auto before = stamps();
  do_user_cmd(PRG_FEPO);
  auto after = stamps();
  if (after.empty() || after == before) return 0;
  if (cfg.beep_msg) d_beep();
  char drive[3] = {drive_letter_of(current_dir()), ':', 0};
  say(MSG_SETUP_DONE, drive);
  const std::string done = format1("設定終了。%s>TAVO とすると再起動します。", drive);
  vram_out(1, 23, ATR_NEUTRAL, done.c_str(), 1);
  // The program ends now: the terminal it gives back keeps the line.
  app.exit_message = done + "\n";
  voice_buf_flush();
  return 1;
}

void braille_link_start() {
  FullScreenRows rows;
  if (!machine().serial_present()) {
    cfg.rs_speed = 0;  // no serial device on this machine: the port is unused
    bottom_guide_set();
  } else if (rs232c_set() != 0) {
    rs232c_err(0);
  }
  if (cfg.j_com) pin_j_com_init();
}

int init(int argc, char** argv) {
  if (world_init() != 0) ERREXT("メモリーが足りません\n");
  // A hang-up or a termination ends the program where it waits: the
  // unsaved document is kept in its recovery copy first.
  set_ending_hook(recovery_write_now);
  run.start_path = current_dir();
  const char* drives = std::getenv("TAVO_DRIVES");
  drive_table_set(drives ? drives : "");
  read_def_file();
  get_cmdlin_option(argc, argv);
  braille_link_start();
  print_version();
  app.help_count = run.help_flg;
  if (run.exit_flg) return 0;
  run.spc_cnt_bak = cfg.one_space;
  {
    FullScreenRows rows;
    voice_service_init();
    if (run.speed_set) voice_cmd_set(VC_SPEED);
    say(MSG_GREETING);
    pin_brlapi_start();
    keybord_type();
    if (run.set_drv >= 0 && disk_sts_check(run.set_drv, 0)) select_drive(run.set_drv);
    get_cmdlin_file(argc, argv);
    while (doc.max_edit == 0) {
      if (!ask_file_name()) {
        environment_offer();
        return 0;
      }
    }
    bottom_guide_set_key();
  }
  run.first = 0;
  back_color_set(cfg.back_color_flg);
  if (cfg.y_row != 21) clrscr();
  return 1;
}

void syuuryou() {
  // The start directory may be gone: the current one stays then.
  if (!run.start_path.empty() && dir_ready(run.start_path)) set_current_dir(run.start_path);
  if (run.prof_use) write_profile();
  pin_disp_jis("ｼｭｰﾘｮｰｼﾏｼﾀ");
  pin_brlapi_close();
  pin_port_close();
  back_color_set(0);
  clear_sts_line();
  cursor(1);
  cfg.cur_brink = 1;
  reset_hard_vect();
  screen_flush();
}

void ERREXT(const char* msg) {
  recovery_write_now();
  t_beep();
  cputs(msg);
  syuuryou();
  app.exit_message = msg;
  std::exit(1);
}

const std::string& pending_exit_message() { return app.exit_message; }
int pending_help() { return app.help_count; }

int tavo_main(int argc, char** argv) {
  set_hard_vect();
  if (init(argc, argv)) {
    edit();
    if (cfg.profile) run.prof_use = 1;
    // Ended by the user: the document was saved, or its changes given up.
    recovery_forget();
  }
  syuuryou();
  return 0;
}

}  // namespace tavo
