#include "print/print_menu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/feedback.h"
#include "base/settings.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "print/print_options.h"
#include "print/print_run.h"
#include "screen/fields.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"

namespace tavo {

namespace {

// The option guide over the lower part of the editing area.
constexpr const char* kGuide[9] = {
    "= 内容 =============== 切替 変更方法 ===========================================",
    "        : 印刷ﾃﾞｰﾀ種別 [F1]  G)外部ファイル   H)編集中データ    I)短文登録内容",
    "        : 墨字出力形式 [F2]  2)２行:墨字と墨点字同時       1)１行:画面表示形式",
    "        : 出力ﾌﾟﾘﾝﾀｰ   [F3]  N)PC-PR: NEC  E)ESC/P 規格ﾌﾟﾘﾝﾀｰ   F)FMPR: 富士通",
    "                             7)ESA721  T)RS232C点字出力  S)ｾﾝﾄﾛ点字出力  Z)翼 ",
    " [  ]字 : 左余白数     [F4]  M)印刷左側余白(半角文字数) 墨字､墨点字印刷､翼のみ",
    "        : 点字印刷方法 [F5]  K)片面 R)両面 O)表 U)裏  R,O,U は ESA721 18行専用",
    " [  ]部 : 印刷部数     [F6]  B)部数",
    "======= 墨字出力は画面表示内容と同じ形で印刷されます ===== [@]:RS232C 設定 =====",
};

// Guide line k (from 1); the last one is the editing area's last row.
int guide_row(int k) { return cfg.y_row - 8 + k; }

void show_values() {
  const int attr = con.color_type[c_gide];
  vram_out(2, guide_row(2), attr, pr_opt_msg(cfg.print_src).screen, 0);
  vram_out(2, guide_row(3), attr, pr_opt_msg(cfg.print_p12).screen, 0);
  vram_out(2, guide_row(4), attr, pr_opt_msg(cfg.print_dpr).screen, 0);
  vram_out(11, guide_row(5), attr, pr_opt_msg(pr_type(cfg.print_dpr)).screen, 0);
  vram_out(3, guide_row(6), attr, format1("%2d", cfg.print_margin).c_str(), 0);
  vram_out(2, guide_row(7), attr, pr_opt_msg(cfg.print_bot).screen, 0);
  vram_out(3, guide_row(8), attr, format1("%2d", cfg.print_busuu).c_str(), 0);
  static const char* labels[10];
  labels[0] = pr_opt_msg(cfg.print_src).screen;
  labels[1] = pr_opt_msg(cfg.print_p12).screen;
  labels[2] = pr_opt_msg(cfg.print_dpr).screen;
  labels[3] = "左余白";
  labels[4] = pr_opt_msg(cfg.print_bot).screen;
  labels[5] = " 部数 ";
  labels[6] = labels[7] = "      ";
  labels[8] = "RS設定";
  labels[9] = " 編集 ";
  disp_bottom_guide(labels);
}

void draw_menu() {
  for (int k = 1; k <= 9; ++k) vram_out(1, guide_row(k), con.color_type[c_gide], kGuide[k - 1], 1);
  show_values();
}

// The option a key sets, and to what: false for a key of none.
bool option_key(int c, int*& setting, int& value) {
  static const char kPrinters[] = "NEF7TSZ";
  static const char kSides[] = "KROU";
  if (c == 'G' || c == 'H' || c == 'I') {
    setting = &cfg.print_src;
    value = P_FILE + (c - 'G');
  } else if (c == F1) {
    setting = &cfg.print_src;
    value = cfg.print_src >= P_TANB ? P_FILE : cfg.print_src + 1;
  } else if (c == '2' || c == '1') {
    setting = &cfg.print_p12;
    value = c == '2' ? P_KNGO : P_GMEN;
  } else if (c == F2) {
    setting = &cfg.print_p12;
    value = cfg.print_p12 == P_KNGO ? P_GMEN : P_KNGO;
  } else if (c > 0 && c < 128 && std::strchr(kPrinters, c)) {
    setting = &cfg.print_dpr;
    value = P_PCPR + static_cast<int>(std::strchr(kPrinters, c) - kPrinters);
  } else if (c == F3) {
    setting = &cfg.print_dpr;
    value = cfg.print_dpr >= P_TBSA || cfg.print_dpr < P_PCPR ? P_PCPR : cfg.print_dpr + 1;
  } else if (c > 0 && c < 128 && std::strchr(kSides, c)) {
    setting = &cfg.print_bot;
    value = P_KATA + static_cast<int>(std::strchr(kSides, c) - kSides);
  } else if (c == F5) {
    setting = &cfg.print_bot;
    value = cfg.print_bot >= P_URA || cfg.print_bot < P_KATA ? P_KATA : cfg.print_bot + 1;
  } else {
    return false;
  }
  return true;
}

}  // namespace

int print_get_parm(int ypos, const char* label, int num, int min, int max) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%-2d", num);
  INPUT_PRM p{3, 3, ypos, 1, buf, "", label, label, min, max};
  if (cfg.beep_msg) s_beep();
  int r = input_parm(&p);
  if (r == 1 && cfg.beep_msg) d_beep();
  return r == 1 ? std::atoi(buf) : num;
}

void print_menu() {
  bool top = true;
  int ax = 1, ay = cfg.y_row + 2;  // where the answer is echoed: after the prompt
  for (;;) {
    if (top) {
      draw_menu();
      say(MSG_PRINT_MENU);
      ax = wherex();
      ay = wherey();
      top = false;
    }
    gotoxy(ax, ay);
    int c = input_1();
    int* setting = nullptr;
    int value = 0;
    if (c == 13 || c == 'P') {
      print_main();
      top = true;
    } else if (c == ESC || c == F10) {
      break;
    } else if (c == '+') {
      say(MSG_PRINT_MENU_KEYS);
    } else if (option_key(c, setting, value)) {
      *setting = value;
      say(MSG_PRINT_OPTION, pr_opt_msg(value).speech);
      show_values();
    } else if (c == 'M' || c == F4) {
      cfg.print_margin = print_get_parm(guide_row(6), "ﾏｰｼﾞﾝ %s", cfg.print_margin, 0, 100);
      show_values();
    } else if (c == 'B' || c == F6) {
      cfg.print_busuu = print_get_parm(guide_row(8), "ﾌﾞｽｰ %s", cfg.print_busuu, 1, 100);
      show_values();
    } else if (c == '=') {
      cfg.pr_font_set = !cfg.pr_font_set;
      toggle_beep(cfg.pr_font_set);
      draw_menu();
      say(cfg.pr_font_set ? MSG_PRINT_FONT_ON : MSG_PRINT_FONT_OFF);
    }
  }
  one_page_conv();
  bottom_guide(0);
  say(MSG_EDITING);
}

}  // namespace tavo
