#include "screen/status.h"

#include <algorithm>
#include <cstring>

#include "base/feedback.h"
#include "braille/cell_code.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "platform/cp932.h"
#include "docfile/paths.h"
#include "screen/fields.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "display/pin.h"
#include "store/phrases.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {


namespace {

constexpr const char* kPlain[10] = {" 保管 ", "ｶﾅ<>点", "頁移動", "前画面", "次画面",
                                    " 検索 ", "行削除", "行記憶", "行呼出", "６点式"};
constexpr const char* kShift[10] = {" 説明 ", "NB<>ｶﾅ", " 頁付 ", "先頭頁", "最終頁",
                                    " 置換 ", "行記消", "短登録", "短文呼", "行挿入"};
constexpr const char* kCtrl[10] = {" 書出 ", " 差込 ", "頁番消", "目次作", "ＷＵＭ",
                                   "Ｆ削除", " 目録 ", "検設定", " 印刷 ", "画面替"};

// Writes `text` into top_guide at `at`, without a terminator.
void put_at(int at, const char* text) {
  int n = static_cast<int>(std::strlen(text));
  n = std::min(n, 80 - at);
  if (n > 0) std::memcpy(scr.top_guide + at, text, n);
}

void put_fmt(int at, const char* fmt, MsgArg a) {
  char buf[96];
  format1(buf, sizeof buf, fmt, a);
  put_at(at, buf);
}

void put_position() {
  put_fmt(1, "%3dP", get_now_page(doc));
  char buf[32];
  format1(buf, sizeof buf, "%4d:", shown_line_no(doc));
  std::string s = buf;
  s += format1("%-2d", doc.dx);
  put_at(6, s.c_str());
}

// Paths on this system are long: a path that does not fit shows its end,
// where the document's name is, after a "~".
std::string status_path(const std::string& path) {
  constexpr int kRoom = 25;
  if (static_cast<int>(path.size()) <= kRoom) return path;
  return "~" + shown_tail(path, kRoom - 1);
}

}  // namespace

void status_reset() {
  for (int i = 0; i < 10; ++i) {
    scr.btm_guide[0][i] = kPlain[i];
    scr.btm_guide[1][i] = kShift[i];
    scr.btm_guide[2][i] = kCtrl[i];
  }
  scr.tab_set_flg = 1;
  scr.tab_disp_flg = 0;
  scr.guide_row_shown = 0;
  bottom_guide_set();
}

void set_scrn_top() {
  if (scr.tab_disp_flg) {
    tab_disp_top();
    return;
  }
  // The file part goes first; the mode text then overwrites its leading space.
  std::string path = status_path(doc.path_name);
  char mark = cfg.read_only ? 'R' : doc.update ? '*' : ' ';
  char num[8];
  format1(num, sizeof num, "%2d", doc.edit_file_no + 1);
  std::string fp = std::string(" ") + num + mark + " " + path;
  fp.resize(31, ' ');
  put_at(50, fp.c_str());

  put_at(14, cfg.key_kr6_flg == 0 ? "T" : cfg.key_kr_flg == 2 ? "R" : "K");
  char layout[2] = {cfg.key_kr6_flg == 0 ? "fo4je1"[std::clamp(cfg.kytype, 0, 5)] : "0123"[std::clamp(cfg.osekkai, 0, 3)], 0};
  put_at(15, layout);
  put_at(17, (cfg.no_edit || pool.mem_full) ? "不可" : cfg.ins_flg ? "挿入" : "上書");

  const char* bk = cfg.check_file ? (cfg.back_up ? "On#" : "Of#") : (cfg.back_up ? "On " : "Off");
  char cm = cfg.check_cyoon ? '-' : cfg.check_uon ? static_cast<char>("ｳ"[0]) : ' ';
  int free_lines = pool.max_line - doc.m_line - undo.u_line;
  std::string mode = format1("Sp%d", cfg.one_space ? 1 : 2);
  mode += format1(" Bk%s", bk);
  mode += format1(" Wl%s", cfg.w_l_flg ? "On " : "Off");
  mode += cm;
  if (cfg.p_gyou_flg)
    mode += format1("(%3dP/", free_lines / doc.page_row);
  else
    mode += format1("(%4d/", std::min(free_lines, 9999));
  mode += format1("%3d)", undo.u_line);
  mode += cfg.level2_flg ? '2' : ' ';
  mode += (cfg.disp_type == 3 || cfg.disp_type == 5) ? 'E' : ' ';
  mode += cfg.profile ? (cfg.p_gyou_flg ? 'P' : 'p') : ' ';
  put_at(22, mode.c_str());

  put_position();
  disp_scrn_top();
}

void set_scrn_top_xy() {
  if (scr.tab_disp_flg) return;
  put_position();
  disp_scrn_top();
}

void disp_scrn_top() {
  scr.top_guide[80] = 0;
  int x = wherex(), y = wherey();
  vram_out(1, 1, con.color_type[c_sts_lin], scr.top_guide, 1);
  gotoxy(x, y);
  textattr(ATR_NEUTRAL);
}

void disp_bottom_guide(const char* const labels[10]) {
  int x = wherex(), y = wherey();
  for (int i = 0; i < 10; ++i) {
    int col = i < 5 ? 5 + 7 * i : 8 + 7 * i;  // columns 5, 12 .. 33, then 43 .. 71
    vram_out(col, cfg.y_row + 3, con.color_type[c_sft], labels[i], 0);
  }
  gotoxy(x, y);
  textattr(ATR_NEUTRAL);
}

void bottom_guide(int n) {
  n = std::clamp(n, 0, 2);
  scr.guide_row_shown = n;
  disp_bottom_guide(scr.btm_guide[n]);
}

void bottom_guide_set() { scr.btm_guide[2][8] = cfg.rs_speed ? " 印刷 " : "      "; }

void bottom_guide_pgupdn(int v_sts) {
  cfg.page_updn_flg = !cfg.page_updn_flg;
  scr.btm_guide[0][3] = cfg.page_updn_flg ? " 前頁 " : "前画面";
  scr.btm_guide[0][4] = cfg.page_updn_flg ? " 次頁 " : "次画面";
  if (v_sts) say(cfg.page_updn_flg ? MSG_PAGE_KEYS_BY_PAGE : MSG_PAGE_KEYS_BY_SCREEN);
}

void bottom_guide_set_key() {
  scr.btm_guide[0][9] = cfg.key_kr6_flg == 0 ? "６点式" : cfg.key_kr_flg == 2 ? " ﾛｰﾏｼﾞ" : cfg.jis_kana ? " JISｶﾅ" : "英数ｶﾅ";
  bottom_guide(0);
}

void tab_buf_set(char* tbuf) {
  std::memset(tbuf, ' ', 80);
  bool one = one_column_cells();
  int width = one ? 1 : 2;
  for (int k = 1; k <= doc.page_col; ++k) {
    char mark[3] = {0, 0, 0};
    if (cfg.tab_tbl[k - 1] == 1) {
      if (one) mark[0] = 'v'; else mark[0] = static_cast<char>(0x81), mark[1] = static_cast<char>(0xA5);
    } else if (k % 10 == 0) {
      int d = (k / 10) % 10;
      if (one) mark[0] = static_cast<char>('0' + d); else mark[0] = static_cast<char>(0x82), mark[1] = static_cast<char>(0x4F + d);
    } else if (k % 5 == 0) {
      if (one) mark[0] = '+'; else mark[0] = static_cast<char>(0x81), mark[1] = static_cast<char>(0x7B);
    } else {
      if (one) mark[0] = static_cast<char>(0xA5); else mark[0] = static_cast<char>(0x81), mark[1] = static_cast<char>(0x45);
    }
    int at = cell_column(k) - 1;
    if (at < 0 || at + width > 80) continue;
    std::memcpy(tbuf + at, mark, width);
  }
  tbuf[80] = 0;
  scr.tab_set_flg = 0;
}

void tab_disp_top() {
  // Built every time: the width, the display and the stops may all have
  // changed since it was last shown.
  char ruler[84];
  tab_buf_set(ruler);
  int x = wherex(), y = wherey();
  vram_out(1, 1, con.color_type[c_sts_lin], ruler, 1);
  gotoxy(x, y);
  textattr(ATR_NEUTRAL);
}

void ask_tab_pos() {
  say(MSG_TAB_SETTING);
  bool reverse = mirrored_view();
  int pos = reverse ? doc.page_col : 1;  // screen order: the leftmost cell first
  int save = scr.tab_disp_flg;
  scr.tab_disp_flg = 1;
  for (;;) {
    tab_disp_top();
    gotoxy(cell_column(pos), 1);
    cursor(1);
    int c = input1();
    cursor(0);
    if (c == 13 || c == 27) {
      if (cfg.beep_msg) d_beep();
      clear_sts_line();
      break;
    }
    if (c == RIGHT) {
      if (reverse) pos = std::max(pos - 1, 1); else pos = std::min(pos + 1, doc.page_col);
    } else if (c == LEFT) {
      if (reverse) pos = std::min(pos + 1, doc.page_col); else pos = std::max(pos - 1, 1);
    } else if (c == ' ') {
      cfg.tab_tbl[pos - 1] = cfg.tab_tbl[pos - 1] ? 0 : 1;
    }
  }
  scr.tab_disp_flg = save;
  scr.tab_set_flg = 1;
}

}  // namespace tavo
