#include "app/options.h"

#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "app/definition.h"
#include "app/profile.h"
#include "base/settings.h"
#include "commands/command_table.h"
#include "display/pin.h"
#include "edit/char_entry.h"
#include "docfile/drives.h"
#include "base/file_kind.h"
#include "files/open_save.h"
#include "docfile/paths.h"
#include "files/selector.h"
#include "screen/status.h"
#include "store/line_store.h"

namespace tavo {

namespace {

void toggle(int& v) { v = v ? 0 : 1; }

bool digit(char c) { return c >= '0' && c <= '9'; }

// Serial speed codes for the digits 0 to 9.
constexpr int kSerialSpeed[10] = {0, 4, 5, 4, 6, 4, 4, 4, 4, 7};

}  // namespace

void options_reset() {
  app.cmd_line_file.clear();
}

bool is_option_arg(const char* arg) {
  if (arg[0] == '-') return true;
  if (arg[0] != '/') return false;
  // "/home/me/book.TVO" is a path; "/BGS" is options.
  return !file_exists(arg) && std::strchr(arg + 1, '/') == nullptr;
}

void option_chars(const char* s) {
  for (const char* p = s; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
    // Options with a value take its first character with them; further
    // digits are met as option characters and mean nothing.
    const char* value = p + 1;
    switch (c) {
      case 'A': toggle(cfg.beep_msg); break;
      case 'B': toggle(cfg.back_up); break;
      case 'C': toggle(cfg.click); break;
      case 'D':
        cfg.disp_type = (cfg.disp_type + 1) % 8;
        cfg.kana_type = cfg.disp_type >= 1 && cfg.disp_type <= 5 ? cfg.disp_type : 2;
        cfg.no_edit = cfg.disp_type == 4 || cfg.disp_type == 5 ? 1 : 0;
        break;
      case 'E': toggle(cfg.level2_flg); break;
      case 'F': toggle(cfg.back_color_flg); break;
      case 'G': toggle(cfg.line_no_flg); break;
      case 'H':
      case '?':
        ++run.help_flg;
        run.exit_flg = 1;
        run.nif_guide = 0;
        break;
      case 'I': toggle(cfg.voice_char_flg); break;
      case 'J':
        toggle(cfg.j_com);
        cfg.pin_di_mode = *p == 'J' ? 1 : 0;
        if (digit(*value)) {
          cfg.j_com = 1;
          if (*value == '2') pin.bn_kisyu = 2;
          if (*value == '4') pin.bn_kisyu = 3;
          ++p;
        }
        break;
      case 'K': cfg.kytype = (cfg.kytype + 1) % 6; break;
      case 'L':
        run.jump_line = std::atoi(value);
        if (run.jump_line < 1) run.jump_line = 1;
        if (*value) ++p;
        break;
      case 'M': toggle(cmds.menu_mode); break;
      case 'N':
        new_file_masuketa(value);
        if (*value) ++p;
        break;
      case 'O': toggle(cfg.read_only); break;
      case 'P': toggle(cfg.p_gyou_flg); break;
      case 'Q': {
        int d = digit(*value) ? *value - '0' : 0;
        cfg.key_kr6_flg = d == 1 || d == 2 ? 1 : 0;
        cfg.key_kr_flg = d == 1 || d == 3 ? 1 : 2;
        if (digit(*value)) {
          if (value[1] >= '0' && value[1] <= '3') {
            cfg.osekkai = value[1] - '0';
            ++p;
          }
          ++p;
        }
        break;
      }
      case 'R':
        toggle(cfg.totumen);
        if (cfg.totumen == 0) cfg.kytype = 1;
        break;
      case 'S': toggle(cfg.one_space); break;
      case 'T':
        if (cfg.y_row == 21) cfg.y_row = 17;
        break;
      case 'U': toggle(cfg.underline_flg); break;
      case 'V':
        if (++cfg.voice_flg > 7) cfg.voice_flg = 0;
        if (cfg.voice_flg != 0 && *value >= '1' && *value <= '5') {
          cfg.v_speed = *value;
          run.speed_set = 1;
          ++p;
        }
        break;
      case 'W': toggle(cfg.profile); break;
      case 'X': toggle(cfg.font_type); break;
      case 'Y': cfg.yomi = (cfg.yomi + 1) % 3; break;
      case 'Z': toggle(cfg.voice_all_time); break;
      case '!': toggle(cfg.v_input_type); break;
      case '#': toggle(cfg.check_file); break;
      case '%': toggle(cfg.v_cancel); break;
      case '(':
        if (digit(*value)) {
          cfg.rs_speed = kSerialSpeed[*value - '0'];
          ++p;
        }
        break;
      case ',': toggle(cfg.v_ikitugi); break;
      case '-': toggle(run.nif_guide); break;
      case '.':
        cfg.beep_pos = std::atoi(value);
        if (*value) ++p;
        break;
      case ':': toggle(cfg.daku_type); break;
      case '=': toggle(cfg.pr_font_set); break;
      case '@': toggle(cfg.cur_brink); break;
      case '[': {
        int l = static_cast<unsigned char>(*value);
        if (l >= 'a' && l <= 'z') l -= 32;
        if (l >= 'A' && l <= 'Z') {
          run.set_drv = l - 'A' < drives.max_disk && drive_mapped(l - 'A') ? l - 'A' : -1;
          ++p;
        }
        break;
      }
      case '_': cfg.spc_masu = cfg.spc_masu == 2 ? 0 : 2; break;
      case 0xB3: toggle(cfg.check_uon); break;    // ｳ
      case 0xB7: bottom_guide_pgupdn(1); break;  // ｷ
      case 0xC1: toggle(cfg.check_cyoon); break;  // ﾁ
      default: break;
    }
    if (!*p) break;
  }
}

void option_set(const char* av) {
  if (av[0]) option_chars(av + 1);
}

void get_cmdlin_option(int ac, char** av) {
  for (int i = 1; i < ac; ++i) {
    if (!is_option_arg(av[i])) continue;
    option_set(av[i]);
    if (run.exit_flg) break;
  }
}

int cmd_line_file_set(const std::string& av) {
  std::string name = av;
  if (!select_file(name, ed_file)) return 0;
  file_set(name, ed_file);
  return 1;
}

int get_cmdlin_file(int ac, char** av) {
  const char* arg = nullptr;
  for (int i = 1; i < ac && !arg; ++i)
    if (!is_option_arg(av[i])) arg = av[i];
  int taken = arg ? cmd_line_file_set(arg) : 0;
  if (cfg.profile) read_def_files(2);
  if (doc.max_edit == 0 && cfg.profile && !app.cmd_line_file.empty() && (!arg || taken)) {
    std::string name = app.cmd_line_file;
    if (select_file(name, ed_file) && file_set(name, ed_file) == 1) {
      run.jump_line = run.prof_line;
      run.prof_use = 1;
    }
  }
  return taken;
}

std::string cmdline_help() {
  return "使用法：>TAVO [/オプションの並び] [ファイル名]  (/?|H : ヘルプ､この画面です)\n"
         "  オプションは - で始めます。/ で始まる引数も、そのファイルがあるか、\n"
         "  さらに / を含むとき（/home/me/book.TVO）はファイル名です。\n"
         "オプション(重複指定で条件が反転します) ( )内は初期状態\n"
         "  A 案内時のブザー    (OFF)      B バックアップ作成    (ON)\n"
         "  C キークリック      (OFF)      D 表示形式を次へ      (点字)\n"
         "  E ２級点字表示      (OFF)      F 背景色青            (ON)\n"
         "  G 行番号表示        (ON)       H ? このヘルプ\n"
         "  I カーソル位置読み  (OFF)      J ブレイルノート (j2 j4 J2 J4)\n"
         "  K 六点キー配列を次へ(perk)     L 開始行 Ln          (2)\n"
         "  M メニューモード    (OFF)      N 新規桁行 Nccrr     (3222)\n"
         "  O 読み込み専用      (OFF)      P 頁行の処理          (ON)\n"
         "  Q 入力 1かな 2ローマ字 3六点＋かな (六点)\n"
         "  R 凹面表示          (凸面)     S 句点の後の空白１つ  (OFF)\n"
         "  T 画面縮小          (OFF)      U 未入力部の下線      (ON)\n"
         "  V 音声装置を次へ Vn n=速度     W プロファイル        (OFF)\n"
         "  X 点字フォント案内  (OFF)      Y 読みモードを次へ\n"
         "  Z 同時発声          (OFF)      ! 記号入力音          (ON)\n"
         "  # 保管時上書き問合せ(OFF)      % 入力で音声中断      (ON)\n"
         "  (n 通信速度 0,1,2,4,9          , 空白で区切り読み    (OFF)\n"
         "  - 協力のお願い表示  (ON)       .n 警告位置\n"
         "  : 濁点の表示形式               = プリンタフォント    (ON)\n"
         "  @ カーソル点滅      (ON)       [x データドライブ\n"
         "  _ 空きマスの表示    (ON)       ｳ ｳ チェック ﾁ 長音チェック\n"
         "  ｷ 頁キーの単位（頁／画面）\n"
         "  ドライブ名は TAVO_DRIVES で割り当てます（例 A=/media/floppy;D=~/tenji）\n"
         "変換: >TAVO [/オプション] --convert 入力 出力  (端末を使いません)\n"
         "  .TVO .brf(.brl) .pef .txt(Unicode点字) の間、かなテキスト .kana.txt(.utf8.txt) へ\n";
}

}  // namespace tavo
