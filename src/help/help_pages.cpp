#include "help/help_pages.h"

#include <algorithm>
#include <cstring>

#include "base/cells.h"
#include "base/settings.h"
#include "braille/cell_code.h"
#include "input/romaji.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"

namespace tavo {

HelpState help_state;

namespace {

std::string on_off(int v) { return v ? "ON" : "OFF"; }

// The serial speed of a speed code (4 to 7).
std::string baud(int code) { return std::to_string(1200 << std::min(std::max(code - 4, 0), 3)); }

// The settings at start.
const Settings& initial() {
  static const Settings s;
  return s;
}
const RunState& initial_run() {
  static const RunState r;
  return r;
}

}  // namespace

const HelpOption help_options[] = {
    {"A", "案内時のブザー", [] { return on_off(initial().beep_msg); }},
    {"B", "バックアップ作成", [] { return on_off(initial().back_up); }},
    {"C", "キークリック", [] { return on_off(initial().click); }},
    {"D", "表示形式を次へ", [] { return std::string(initial().disp_type == tenji ? "点字" : "かな"); }},
    {"E", "２級点字表示", [] { return on_off(initial().level2_flg); }},
    {"F", "背景色青", [] { return on_off(initial().back_color_flg); }},
    {"G", "行番号表示", [] { return on_off(initial().line_no_flg); }},
    {"H?", "このヘルプ", nullptr},
    {"I", "カーソル位置読み", [] { return on_off(initial().voice_char_flg); }},
    {"J", "ブレイルノート", [] { return on_off(initial().j_com); }},
    {"K", "六点キー配列次へ", [] { return std::string(initial().kytype == 0 ? "perk" : "?"); }},
    {"Ln", "開始行", [] { return std::to_string(initial_run().jump_line); }},
    {"M", "メニューモード", nullptr},
    {"Nccrr", "新規桁行",
     [] { return std::to_string(initial().n_page_col * 100 + initial().n_page_row); }},
    {"O", "読み込み専用", [] { return on_off(initial().read_only); }},
    {"P", "頁行の処理", [] { return on_off(initial().p_gyou_flg); }},
    {"Qn", "入力", [] { return std::string(initial().key_kr6_flg ? "かな" : "六点"); }},
    {"R", "凹面表示", [] { return on_off(!initial().totumen); }},
    {"S", "句点後の空白１つ", [] { return on_off(initial().one_space); }},
    {"T", "画面縮小", [] { return on_off(initial().y_row != 21); }},
    {"U", "未入力部の下線", [] { return on_off(initial().underline_flg); }},
    {"Vn", "音声装置次へ", [] { return std::string(initial().voice_flg ? "ON" : "なし"); }},
    {"W", "プロファイル", [] { return on_off(initial().profile); }},
    {"X", "点字ﾌｫﾝﾄ案内", [] { return on_off(initial().font_type); }},
    {"Y", "読みモード次へ", [] { return std::string(initial().yomi == 2 ? "かな" : "点"); }},
    {"Z", "同時発声", [] { return on_off(initial().voice_all_time); }},
    {"!", "記号入力音", [] { return on_off(initial().v_input_type); }},
    {"#", "上書き問合せ", [] { return on_off(initial().check_file); }},
    {"%", "入力で音声中断", [] { return on_off(initial().v_cancel); }},
    {"(n", "通信速度", [] { return std::string(initial().rs_speed == 0 ? "なし" : baud(initial().rs_speed)); }},
    {"+", "JISかな配列", [] { return on_off(initial().jis_kana); }},
    {",", "空白で息継ぎ", [] { return on_off(initial().v_ikitugi); }},
    {"-", "協力のお願い", [] { return on_off(initial_run().nif_guide); }},
    {".n", "警告位置", [] { return std::to_string(initial().beep_pos); }},
    {":", "濁点の表示形式", nullptr},
    {"=", "プリンタフォント", [] { return on_off(initial().pr_font_set); }},
    {"@", "カーソル点滅", [] { return on_off(initial().cur_brink); }},
    {"[x", "データドライブ", nullptr},
    {"_", "空きマス表示", [] { return on_off(initial().spc_masu); }},
    {"ｳ", "ウチェック", [] { return on_off(initial().check_uon); }},
    {"ｷ", "頁キー 頁/画面", nullptr},
    {"ﾁ", "長音チェック", [] { return on_off(initial().check_cyoon); }},
};
const int help_option_count = sizeof help_options / sizeof help_options[0];

const HelpSymbol help_symbols[] = {
    {"句点", "."},          {"読点", ","},        {"疑問符", "?"},       {"感嘆符", "^!"},
    {"中点", "･"},          {"長音", "-"},        {"数符", "#"},         {"外字符", "@A"},
    {"大文字符", "@S"},     {"第1カッコ", "("},   {"閉じ", ")"},         {"第2カッコ", "\\("},
    {"閉じ", "\\)"},        {"かぎ", "["},        {"閉じ", "]"},         {"二重かぎ", "\\["},
    {"閉じ", "\\]"},        {"棒線", "@_"},       {"点線", "@."},        {"点位置 1", "@1"},
    {"点位置 2", "@2"},     {"点位置 3", "@3"},   {"点位置 4", "@4"},    {"点位置 5", "@5"},
    {"点位置 6", "@6"},
};
const int help_symbol_count = sizeof help_symbols / sizeof help_symbols[0];

namespace {

// Names of key values; null for values no key gives.
std::string value_name(int v, bool modified) {
  switch (v) {
    case C_I: return "Tab";
    case C_M: return "Enter";
    // The Insert and Delete keys give the codes of ^P and ^G.
    case C_P: return modified ? "Ins" : "Ins ^P";
    case C_G: return modified ? "Del" : "Del ^G";
    case ESC: return "ESC";
    case RIGHT: return "→";
    case LEFT: return "←";
    case UP: return "↑";
    case DOWN: return "↓";
    case SP: return "Space";
    case RLUP: return "PgUp";
    case RLDN: return "PgDn";
    case HOME: return "Home";
    case HELP: return "End";
    case BS: return "BS";
    case XFER: return "変換";
    case NFER: return "無変換";
    case BN_SL: return "BN左";
    case BN_SR: return "BN右";
    default: break;
  }
  if (v >= F1 && v <= F10) return "F" + std::to_string(v - F1 + 1);
  if (v >= C_A && v <= C_Z) return std::string("^") + static_cast<char>('A' + v - C_A);
  if (v > SP && v < 0x7F) return std::string(1, static_cast<char>(v));
  return "";
}

// The key names of a command, or its label alone when it has none.
std::string item(const char* label, int cmd) {
  std::string s = label;
  std::string keys = command_keys(cmd);
  if (!keys.empty()) s += " " + keys;
  return s;
}

int width(const std::string& s) { return static_cast<int>(s.size()); }

// Items in two columns of 40; one that does not fit a column takes a line.
void columns(std::vector<std::string>& lines, const std::vector<std::string>& items) {
  std::string left;
  bool open = false;
  for (const std::string& it : items) {
    if (width(it) > 38) {
      if (open) lines.push_back(left);
      open = false;
      lines.push_back(" " + it);
      continue;
    }
    if (!open) {
      left = " " + it;
      open = true;
      continue;
    }
    left.resize(40, ' ');
    lines.push_back(left + it);
    open = false;
  }
  if (open) lines.push_back(left);
}

struct Item {
  int cmd;
  const char* label;
};

template <size_t N>
std::vector<std::string> items(const Item (&list)[N]) {
  std::vector<std::string> out;
  for (const Item& i : list) out.push_back(item(i.label, i.cmd));
  return out;
}

const Item kEditing[] = {
    {CUR_UP, "上"},
    {CUR_DOWN, "下"},
    {CUR_RIGHT, "右"},
    {CUR_LEFT, "左"},
    {WORD_RIGHT, "次の語"},
    {WORD_LEFT, "前の語"},
    {SCREEN_UP, "１行上へ送る"},
    {SCREEN_DOWN, "１行下へ送る"},
    {PAGE_UP, "次画面(頁)"},
    {PAGE_DOWN, "前画面(頁)"},
    {ROLL_UP, "連続送り上"},
    {ROLL_DOWN, "連続送り下"},
    {LINE_TOP, "行頭"},
    {LINE_END, "行末"},
    {PAGE_TOP, "頁の先頭"},
    {PAGE_END, "頁の最後"},
    {PAGE_TOGULE, "頁の先頭/最後"},
    {SCRN_END, "画面の最後"},
    {FILE_TOP, "文書の先頭"},
    {FILE_END, "文書の最後"},
    {JUMP_PAGE, "頁へ移動"},
    {JUMP_LIN, "行へ移動"},
    {TITLE_PRV, "前のタイトル"},
    {TITLE_NXT, "次のタイトル"},
    {MES_PRV, "前の文頭"},
    {MES_NXT, "次の文頭"},
    {CHAR_BS, "後退削除"},
    {CHAR_DEL, "文字削除"},
    {INSERT_MODE, "挿入/上書"},
    {CR_CMD, "改行"},
    {LINE_CUT, "行の分割"},
    {WORD_DEL, "語の削除"},
    {LEFT_DEL, "左を削除"},
    {RIGHT_DEL, "右を削除"},
    {LINE_DEL, "行削除"},
    {LINE_INS, "行挿入"},
    {PUSH_LINE, "行記憶"},
    {UNDO_LINE, "行呼び出し"},
    {COPY_LINE, "行複写"},
    {UNDO_CLEAR, "行記憶消去"},
    {UNDO_CHAR, "文字復活"},
    {UNDO_CHAR_CLEAR, "文字記憶消去"},
};

const Item kDisplays[] = {
    {TENJI_MODE, "点字"},
    {WABIN_MODE, "かな"},
    {TOGULE_WA_EI, "かな/点字"},
    {TOGULE_KA_NAB, "NABCC/かな"},
    {KATA_MODE, "半角カタカナ"},
    {TOGULE_NHK_MODE, "和英混在"},
    {NABCC_MODE, "NABCC"},
    {LEVEL2_MODE, "２級点字"},
    {REV_MODE, "凸面/凹面"},
    {FLAME_BACK, "背景色"},
    {R_ONLY_MODE, "読み込み専用"},
    {WORD_L_OFF, "ワードラップ"},
};

const Item kOther[] = {
    {TAB_CMD, "次のタブ"},
    {TAB_SET, "タブ位置設定"},
    {TAB_DISP, "タブ位置表示"},
    {MARK_POINT, "マーク"},
    {MARK_JUMP, "マークへ"},
    {FIND_WORD, "検索文字列"},
    {FIND_GET, "語を検索文字列へ"},
    {FIND_NEXT, "次を検索"},
    {FIND_PREV, "前を検索"},
    {REPL_WORD, "置換"},
    {DUP_WORD, "検索文字列を入力"},
    {ASK_DUP_WORD, "文字列を入力"},
    {CHECK_DATA, "データチェック"},
    {WORD_ADD, "短文登録"},
    {WORD_SELE, "短文呼び出し"},
    {KEY_MACRO_SET, "マクロ記録"},
    {KEY_MACRO_DO, "マクロ実行"},
    {ADD_PAGE_NO, "頁番号付け"},
    {DEL_PAGE_NO, "頁番号消去"},
    {LINE_NO, "行番号"},
    {KEY_K6_TYPE, "入力切替"},
    {KEY_KR6_TYPE, "六点/かな"},
    {OSEKKAI_MODE, "おせっかい"},
    {ALARM, "ブザー"},
    {SCRN_SIZE, "画面行数"},
};

const Item kSpeech[] = {
    {VOICE_MODE, "音声装置"},
    {VOICE_ON_OFF, "音声オン/オフ"},
    {VOICE_SPEED, "速さ"},
    {VOICE_YOMI_TENJ, "点読み"},
    {VOICE_YOMI_KANA, "かな点読み"},
    {VOICE_YOMI_ZKNA, "かな読み"},
    {VOICE_CHAR_MODE, "文字行読み上げ"},
    {VOICE_ALL_SET, "同時読み上げ"},
    {VOICE_IKITUGI, "息継ぎ"},
    {VOICE_CANCEL, "読み飛ばし"},
    {VOICE_PAGE_YOMI, "頁行を読む"},
    {VOICE_INFO, "状態"},
    {VOICE_READ_POS, "位置"},
    {VOICE_READ_CHAR, "文字"},
    {VOICE_READ_WORD, "語"},
    {VOICE_READ_LINE, "行"},
    {VOICE_LTOP_CP, "行頭から"},
    {VOICE_CP_LEND, "行末まで"},
    {VOICE_READ_GAMEN, "画面"},
    {VOICE_READ_PAGE, "頁"},
    {VOICE_READ_FILE, "文書"},
    {VOICE_READ_TOP2NOW, "先頭から"},
    {VOICE_READ_NOW2END, "最後まで"},
    {VOICE_READ_PART, "頁を指定"},
};

const Item kBrailleDisplay[] = {
    {PIN_DISP_MODE, "表示形式"},
    {PIN_DISPLAY_NOW, "現在行"},
    {PIN_DISPLAY_DOWN, "次の行"},
    {PIN_DISPLAY_UP, "前の行"},
    {PIN_BN_20_L, "左へ"},
    {PIN_BN_20_R, "右へ"},

};

// The file commands of ^K.
const Item kFileKeys[] = {
    {SAVE_KANA_FILE, "かな書き出し"}, {READ_PLUS, "頁差し込み"}, {WRITE_PLUS, "頁書き出し"},
    {DELE_FILE, "ファイル削除"},     {CONV_LINE, "行数変換"},
};

// The command a key code is bound to, or -1.
int bound(uint16_t code) {
  for (const KEY_CMD* k = key; k->cmd != 0xFFFF; ++k)
    if (k->key_code == code) return k->cmd;
  return -1;
}

// Short names of the commands on function keys.
const char* fkey_label(int cmd) {
  switch (cmd) {
    case SAVE_FILE_CMD: return "保管";
    case HELP_1: return "ヘルプ";
    case WRITE_PLUS: return "頁書き出し";
    case TOGULE_WA_EI: return "かな/点字";
    case TOGULE_KA_NAB: return "NABCC/かな";
    case READ_PLUS: return "頁差し込み";
    case JUMP_PAGE: return "頁移動";
    case ADD_PAGE_NO: return "頁番号付け";
    case DEL_PAGE_NO: return "頁番号消去";
    case PAGE_DOWN: return "前画面(頁)";
    case FILE_TOP: return "文書の先頭";
    case GLIX: return "目次作成GLIX";
    case PAGE_UP: return "次画面(頁)";
    case FILE_END: return "文書の最後";
    case KTOB: return "ＷＵＭ";
    case FIND_WORD: return "検索文字列";
    case REPL_WORD: return "置換";
    case DELE_FILE: return "ファイル削除";
    case LINE_DEL: return "行削除";
    case UNDO_CLEAR: return "行記憶消去";
    case FILE_HEADER: return "目録";
    case PUSH_LINE: return "行記憶";
    case WORD_ADD: return "短文登録";
    case FIND_GET: return "語を検索へ";
    case UNDO_LINE: return "行呼び出し";
    case WORD_SELE: return "短文呼び出し";
    case PRINT_DATA: return "印刷";
    case KEY_KR6_TYPE: return "六点/かな";
    case LINE_INS: return "行挿入";
    case SCRN_SIZE: return "画面行数";
    default: return "";
  }
}

std::string pad(std::string s, int n) {
  if (width(s) < n) s.resize(static_cast<size_t>(n), ' ');
  return s;
}

std::vector<std::string> page_commandline() {
  std::vector<std::string> l = {
      "使用法：>TAVO [/オプションの並び] [ファイル名]  (/?|H : ヘルプ､この画面です)",
      "  オプションは - か / で始めます（/ を含む名前 /home/me/a.TVO はファイル名）",
      "オプション(重複指定で条件が反転します) ( )内は初期状態",
  };
  std::string row;
  for (int i = 0; i < help_option_count; ++i) {
    const HelpOption& o = help_options[i];
    std::string e = std::string(" ") + o.letters + " " + o.meaning;
    if (o.initial) e += "(" + o.initial() + ")";
    if (i % 3 == 2 || i + 1 == help_option_count)
      l.push_back(row + e);
    else
      row = pad(row + e, (i % 3 + 1) * 26);
    if (i % 3 == 2) row.clear();
  }
  l.push_back("  Qn: 1 かな 2 ローマ字 3 六点とかな  (n: 0 なし 1 1200 2 2400 4 4800 9 9600");
  l.push_back("  ドライブは TAVO_DRIVES で割り当てます（例 A=/media/floppy;D=~/tenji）");
  l.push_back("  変換：>TAVO [/オプション] --convert 入力 出力 (.TVO .brf .pef .txt .kana.txt)");
  return l;
}

std::vector<std::string> page_function_keys() {
  std::vector<std::string> l = {
      "１頁　キー操作（機能、制御）[^]=[CTRL] [\\]=[SHIFT] を押しながらキーを押す",
      "  キー    単独              [\\] SHIFT          [^] CTRL",
  };
  for (int f = F1; f <= F10; ++f) {
    std::string row = pad("  " + key_name(static_cast<uint16_t>(f)), 10);
    const uint16_t codes[3] = {static_cast<uint16_t>(f), static_cast<uint16_t>(SHIFT_MARK << 8 | f),
                               static_cast<uint16_t>(CTRL_MARK << 8 | f)};
    for (int i = 0; i < 3; ++i) {
      int cmd = bound(codes[i]);
      row = pad(row + (cmd >= 0 ? fkey_label(cmd) : ""), 10 + 18 * (i + 1));
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    l.push_back(row);
  }
  columns(l, items(kFileKeys));
  l.push_back("  " + key_name(ESC) + " メニュー（" + command_keys(ESC_MENU) + " のあとにキー）");
  l.push_back("   S 保管     O 新規(開く)   R 頁差し込み   W 頁書き出し   K かな書き出し");
  l.push_back("   X 行数変換 M 目録         E コマンド     P 印刷         Q 終了");
  l.push_back("   A おせっかいレベル  ! メニューモード  _ 空きマス表示  + キーの説明(音声)");
  return l;
}

std::vector<std::string> page_editing() {
  std::vector<std::string> l = {
      "２頁　キー操作（編集、移動）[^]=[CTRL] [\\]=[SHIFT] を押しながらキーを押す",
  };
  columns(l, items(kEditing));
  return l;
}

// Dot numbers of cells: "256", "56-2356".
std::string dots(const std::string& cells) {
  std::string s;
  for (unsigned char c : cells) {
    if (!s.empty()) s += "-";
    s += is_cell(c) ? kDots[c - 0x20] : "?";
  }
  return s;
}

std::vector<std::string> page_symbols() {
  std::vector<std::string> l = {
      "３頁　キー操作（ﾌﾙｷｰ記号入力）[\\][^]は[SHIFT]や[CTRL]ではなく[\\][^]キーを押す",
      "  かな・ローマ字入力で、キーの並びが点字の記号になります（右は点の番号）",
  };
  const std::string rule = "  +------------------------+------------------------+------------------------+";
  l.push_back(rule);
  std::string row;
  for (int i = 0; i < help_symbol_count; ++i) {
    const HelpSymbol& s = help_symbols[i];
    std::string cell = pad(std::string(" ") + s.name, 11) + pad(s.keys, 4) + dots(symbol_cells(s.keys));
    row += "|" + pad(cell, 24);
    if (i % 3 == 2 || i + 1 == help_symbol_count) {
      while (i % 3 != 2) {
        row += "|" + pad("", 24);
        ++i;
      }
      l.push_back("  " + row + "|");
      row.clear();
    }
  }
  l.push_back(rule);
  return l;
}

std::vector<std::string> page_modes() {
  std::vector<std::string> l = {
      "４頁　モード設定１（" + key_name(HELP) + "ｷｰ）[^]=[CTRL] [\\]=[SHIFT] を押しながらキーを押す",
      " モード１（" + command_keys(MODE_MENU) + "）",
      "  X F1 点字ﾌｫﾝﾄ案内  R F2 凸面/凹面   K F3 かな表示形式 M F4 原稿マス",
      "  G F5 行番号        B F6 ﾊﾞｯｸｱｯﾌﾟ    # F7 上書き問合せ - F8 長音ﾁｪｯｸ",
      "  / F9 ウチェック    S 頁キー単位     P プロファイル    + キーの説明(音声)",
      "  六点キー配列 F perk  J perk_r  O kani_r  E kani  4 tenk  1 tenk_0",
      " モード２（" + command_keys(CMDS_MENU) + "）",
      "  W F1 ﾜｰﾄﾞﾗｯﾌﾟ      P F2 頁行の処理  2 F3 ２級点字     R F4 読み込み専用",
      "  T F5 タブ位置表示  B F6 ﾌﾞｻﾞｰ警告位置 @ F7 通信設定   V F8 音声装置",
      "  C クリック  S 句点後の空白  G かなガイド  A ブザー  Y 読上げモード",
      "  U 未入力部の下線  ! 記号入力音  7 ﾋﾟﾝｶｰｿﾙ  : BN表示形式  J BNコマンド",
      "  / ウチェック  - 長音チェック  + キーの説明(音声)",
      "  どちらのモードでも Home でこのヘルプ、ESC F10 で戻ります",
      " 表示の切り替え",
  };
  columns(l, items(kDisplays));
  return l;
}

std::vector<std::string> page_other() {
  std::vector<std::string> l = {
      "５頁　モード設定２（その他）[^]=[CTRL] [\\]=[SHIFT] を押しながらキーを押す",
  };
  columns(l, items(kOther));
  l.push_back(" " + key_name(NFER) + "を押しながらキー: 短文呼び出し  文字列の入力で ↑↓: 履歴");
  l.push_back(" 状態行: 頁 行:桁  T/R/K 六点/ローマ字/かな入力  挿入 上書 不可");
  l.push_back("   Sp 句点後の空白数  Bk ﾊﾞｯｸｱｯﾌﾟ(#問合せ)  Wl ﾜｰﾄﾞﾗｯﾌﾟ  (残り頁/記憶行)");
  l.push_back("   2 ２級点字  E 和英  P プロファイル  文書番号 *変更あり R読専 ファイル名");
  // The katakana display shows these for the symbols.
  std::string kata = " カタカナ表示の記号:";
  for (int c = 0x21; c <= 0x5F; ++c) {
    uint8_t k = nab2kata_tbl[c];
    if (k >= 0xA6 && k <= 0xDD) continue;  // a kana letter
    std::string e = std::string(" ") + static_cast<char>(k) + kDots[c - 0x20];
    if (width(kata) + width(e) > HELP_WIDTH) {
      l.push_back(kata);
      kata = "  ";
    }
    kata += e;
  }
  l.push_back(kata);
  return l;
}

std::vector<std::string> page_speech() {
  std::vector<std::string> l = {
      "６頁　モード設定３（音声他）[^]=[CTRL] [\\]=[SHIFT] を押しながらキーを押す",
  };
  columns(l, items(kSpeech));
  l.push_back(" 読み上げ中: 2 ２行先へ 8 ３行戻る 5 飛ばす 4 6 前/次のタイトル 7 9 前/次の文頭");
  l.push_back(" ヘルプの中: 2 4 6 8 カーソル移動  V 音声装置");
  l.push_back(" 点字ディスプレイ");
  columns(l, items(kBrailleDisplay));
  return l;
}

void write_row(int y, const std::string& text) {
  vram_out(1, y, ATR_NEUTRAL, text.c_str(), 1);
}

}  // namespace

std::string key_name(uint16_t code) {
  const int hi = code >> 8, v = code & 0xFF;
  if (hi == 0) return value_name(v, false);
  std::string base = value_name(v, true);
  if (base.empty()) return "";
  if (hi == SHIFT_MARK) return "\\" + base;
  if (hi == CTRL_MARK) return "^" + base;
  if (hi == C_Q || hi == C_K || hi == C_L) {
    std::string second = v >= C_A && v <= C_Z ? std::string(1, static_cast<char>('A' + v - C_A)) : base;
    return value_name(hi, true) + second;
  }
  return "";
}

std::string command_keys(int cmd) {
  std::string s;
  for (const KEY_CMD* k = key; k->cmd != 0xFFFF; ++k) {
    if (k->cmd != cmd) continue;
    std::string n = key_name(k->key_code);
    if (n.empty()) continue;
    if (!s.empty()) s += " ";
    s += n;
  }
  return s;
}

std::string symbol_cells(const char* keys) {
  for (const RK* r = rk; r->r[0]; ++r)
    if (std::strcmp(r->r, keys) == 0) return r->t;
  return "";
}

std::vector<int> help_page_commands(int no) {
  std::vector<int> cmds;
  auto add = [&](const auto& list) {
    for (const Item& i : list) cmds.push_back(i.cmd);
  };
  switch (no) {
    case 1:  // and the function keys by their commands' names
      add(kFileKeys);
      cmds.push_back(ESC_MENU);
      break;
    case 2: add(kEditing); break;
    case 4:
      cmds.push_back(MODE_MENU);
      cmds.push_back(CMDS_MENU);
      add(kDisplays);
      break;
    case 5:
      add(kOther);
      cmds.push_back(WORD_CALL);
      break;
    case 6:
      add(kSpeech);
      add(kBrailleDisplay);
      break;
    default: break;
  }
  return cmds;
}

std::vector<std::string> help_page(int no) {
  switch (no) {
    case 0: return page_commandline();
    case 1: return page_function_keys();
    case 2: return page_editing();
    case 3: return page_symbols();
    case 4: return page_modes();
    case 5: return page_other();
    case 6: return page_speech();
    default: return {};
  }
}

void help(int no) {
  std::vector<std::string> lines = help_page(no);
  if (no == 0) lines.insert(lines.begin(), "");
  int y = 2;
  for (const std::string& line : lines)
    if (y < 2 + HELP_ROWS) write_row(y++, line);
  while (y < 2 + HELP_ROWS) write_row(y++, "");
  std::string footer = "[ESC] 説明終了 [↑]前頁 [↓][SPACE]次頁";
  if (cfg.voice_flg) footer += " 2468 のキーでカーソル移動";
  write_row(y++, footer);
  while (y <= SCREEN_H) write_row(y++, "");
}

void help_out(int sts, HelpOutput& io) {
  auto stops = [](int k) { return k == ESC || k == C_L; };
  if (sts > 1) io.out(" \n \n");
  for (int p = 0; p < HELP_PAGES; ++p) {
    for (const std::string& line : help_page(p)) {
      io.out(line + "\n");
      int k = io.poll_key();
      if (stops(k)) return;
      if ((k == SP || k == C_S) && stops(io.wait_key())) return;
    }
    if (sts == 1) {
      if (p > 0) io.err(" \n");  // ends the prompt after the page before
      if (p + 1 < HELP_PAGES) {
        io.err("more>");
        if (stops(io.wait_key())) return;
      }
    }
    io.out(" \n");
  }
}

}  // namespace tavo
