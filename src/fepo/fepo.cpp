#include "fepo/fepo.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/app.h"
#include "app/definition.h"
#include "app/sibling.h"
#include "base/feedback.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "commands/command_table.h"
#include "display/pin.h"
#include "docfile/drives.h"
#include "docfile/paths.h"
#include "docfile/safe_write.h"
#include "input/six_key.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/fields.h"
#include "screen/prompts.h"
#include "speech/utterance.h"
#include "speech/voice.h"

namespace tavo {

namespace {

struct Choice {
  int value;
  const char* shown;
  const char* spoken;
};

struct RowDef {
  char letter;
  const char* label;
  const char* spoken;
  int (*get)(const DefValues&);
  void (*set)(DefValues&, int);
  std::vector<Choice> choices;  // empty: a number from lo to hi
  int lo = 0, hi = 0;
};

#define FIELD(f) [](const DefValues& v) { return v.f; }, [](DefValues& v, int x) { v.f = x; }
#define COLOUR(i) [](const DefValues& v) { return v.colors[i]; }, [](DefValues& v, int x) { v.colors[i] = x; }

const std::vector<Choice> kOnOff = {{0, "OFF", "ｵ'ﾌ"}, {1, "ON", "ｵ'ﾝ"}};

std::vector<Choice> colour_codes() {
  static const char* const kNames[8] = {"黒", "赤", "緑", "黄", "青", "紫", "水", "白"};
  static const char* const kSpoken[8] = {"ｸﾛ", "ｱｶ", "ﾐﾄﾞﾘ", "ｷ", "ｱｵ", "ﾑﾗｻｷ", "ﾐｽﾞ", "ｼﾛ"};
  static const char* const kForms[4] = {"", "反転", "点滅", "反転点滅"};
  static const char* const kFormsSpoken[4] = {"", " ﾊﾝﾃﾝ", " ﾃﾝﾒﾂ", " ﾊﾝﾃﾝﾃﾝﾒﾂ"};
  static std::vector<std::string> shown, spoken;
  std::vector<Choice> out;
  if (shown.empty())
    for (int a = 0; a < 4; ++a)
      for (int c = 0; c < 8; ++c) {
        shown.push_back(format1("%02d ", a * 10 + c) + kNames[c] + kForms[a]);
        spoken.push_back(std::string(kSpoken[c]) + kFormsSpoken[a]);
      }
  for (int k = 0; k < 32; ++k) out.push_back({(k / 8) * 10 + k % 8, shown[k].c_str(), spoken[k].c_str()});
  return out;
}

std::vector<Choice> layouts() {
  std::vector<Choice> out;
  for (int i = 0; i < 6; ++i) out.push_back({i, kytype_names[i].screen, kytype_names[i].shortname});
  return out;
}

std::vector<Choice> drives_choices() {
  static std::vector<std::string> names;
  std::vector<Choice> out{{-1, "なし", "ﾅｼ"}};
  names.clear();
  for (int d = 0; d < drives.max_disk && d < 26; ++d)
    if (drive_mapped(d)) names.push_back(std::string(1, static_cast<char>('A' + d)) + ":");
  int k = 0;
  for (int d = 0; d < drives.max_disk && d < 26; ++d)
    if (drive_mapped(d)) {
      out.push_back({d, names[static_cast<size_t>(k)].c_str(), names[static_cast<size_t>(k)].c_str()});
      ++k;
    }
  return out;
}

// The input kind of option Q from its two settings.
int input_kind(const DefValues& v) { return v.key_kr6_flg ? (v.key_kr_flg == 1 ? 1 : 2) : (v.key_kr_flg == 1 ? 3 : 0); }
void set_input_kind(DefValues& v, int k) {
  v.key_kr6_flg = k == 1 || k == 2 ? 1 : 0;
  v.key_kr_flg = k == 1 || k == 3 ? 1 : 2;
}

const std::vector<RowDef>& rows() {
  static const std::vector<RowDef> kRows = [] {
    std::vector<RowDef> r = {
        {'A', "案内時のブザー", "ｱﾝﾅｲｼﾞﾉ ﾌﾞｻﾞｰ", FIELD(beep_msg), kOnOff},
        {'B', "バックアップ作成", "ﾊﾞｯｸｱｯﾌﾟ", FIELD(back_up), kOnOff},
        {'C', "キークリック", "ｷｰ ｸﾘｯｸ", FIELD(click), kOnOff},
        {'D', "表示形式", "ﾋｮｳｼﾞ ｹｲｼｷ", FIELD(disp_type),
         {{0, "点字", "ﾃﾝｼﾞ"}, {1, "かな", "ｶﾅ"}, {2, "全角かな", "ｾﾞﾝｶｸ ｶﾅ"}, {3, "NHK", "NHK"},
          {4, "WUM", "WUM"}, {5, "NWUM", "NWUM"}, {6, "NABCC", "NABCC"}, {7, "カタカナ", "ｶﾀｶﾅ"}}},
        {'E', "２級点字表示", "2ｷｭｳ ﾃﾝｼﾞ", FIELD(level2_flg), kOnOff},
        {'F', "背景色青", "ﾊｲｹｲ ｱｵ", FIELD(back_color_flg), kOnOff},
        {'G', "行番号表示", "ｷﾞｮｳ ﾊﾞﾝｺﾞｳ", FIELD(line_no_flg), kOnOff},
        {'I', "カーソル位置読み", "ｶｰｿﾙ ｲﾁ ﾖﾐ", FIELD(voice_char_flg), kOnOff},
        {'J', "ブレイルノート", "ﾌﾞﾚｲﾙﾉｰﾄ", FIELD(j_com), kOnOff},
        {'J', "ブレイルノート表示モード", "ﾌﾞﾚｲﾙﾉｰﾄ ﾓｰﾄﾞ", FIELD(pin_di_mode), {{0, "0 (j)", "0"}, {1, "1 (J)", "1"}}},
        {'J', "ブレイルノート機種", "ﾌﾞﾚｲﾙﾉｰﾄ ｷｼｭ", FIELD(bn_kisyu),
         {{0, "自動", "ｼﾞﾄﾞｳ"}, {2, "20セル", "20ｾﾙ"}, {3, "40セル", "40ｾﾙ"}}},
        {'K', "六点キー配列", "ﾛｸﾃﾝ ｷｰ", FIELD(kytype), layouts()},
        {'L', "開始行", "ｶｲｼｷﾞｮｳ", FIELD(jump_line), {}, 1, 9999},
        {'M', "メニューモード", "ﾒﾆｭｰ ﾓｰﾄﾞ", FIELD(menu_mode), kOnOff},
        {'N', "新規文書の桁数", "ｼﾝｷ ｹﾀｽｳ", FIELD(n_page_col), {}, 10, 65},
        {'N', "新規文書の行数", "ｼﾝｷ ｷﾞｮｳｽｳ", FIELD(n_page_row), {}, 5, 99},
        {'O', "読み込み専用", "ﾖﾐｺﾐ ｾﾝﾖｳ", FIELD(read_only), kOnOff},
        {'P', "頁行の処理", "ﾍﾟｰｼﾞｷﾞｮｳ", FIELD(p_gyou_flg), kOnOff},
        {'Q', "入力", "ﾆｭｳﾘｮｸ", input_kind, set_input_kind,
         {{0, "六点", "ﾛｸﾃﾝ"}, {1, "かな", "ｶﾅ"}, {2, "ローマ字", "ﾛｰﾏｼﾞ"}, {3, "六点＋かな", "ﾛｸﾃﾝ ﾄ ｶﾅ"}}},
        {'Q', "かな入力の点字規則", "ｶﾅ ﾆｭｳﾘｮｸ ｷｿｸ", FIELD(osekkai), {}, 0, 3},
        {'R', "面", "ﾒﾝ", FIELD(totumen), {{1, "凸面", "ﾄﾂﾒﾝ"}, {0, "凹面", "ｵｳﾒﾝ"}}},
        {'S', "句点の後の空白１つ", "ｸﾃﾝﾉ ｱﾄﾉ ｸｳﾊｸ 1", FIELD(one_space), kOnOff},
        {'T', "画面縮小", "ｶﾞﾒﾝ ｼｭｸｼｮｳ", FIELD(y_row), {{21, "OFF", "ｵ'ﾌ"}, {17, "ON", "ｵ'ﾝ"}}},
        {'U', "未入力部の下線", "ﾐﾆｭｳﾘｮｸﾌﾞﾉ ｶｾﾝ", FIELD(underline_flg), kOnOff},
        {'V', "音声装置", "ｵﾝｾｲ ｿｳﾁ", FIELD(voice_flg),
         {{0, "なし", "ﾅｼ"}, {1, "VSS", "VSS"}, {2, "YL・NTT", "YL NTT"}, {3, "VSU", "VSU"}, {4, "AOK", "AOK"},
          {5, "音次郎", "ｵﾄｼﾞﾛｳ"}, {6, "NTT(B)", "NTT B"}, {7, "BRPC", "BRPC"}}},
        {'V', "音声速度", "ｵﾝｾｲ ｿｸﾄﾞ", FIELD(v_speed),
         {{'1', "1", "1"}, {'2', "2", "2"}, {'3', "3", "3"}, {'4', "4", "4"}, {'5', "5", "5"}}},
        {'W', "プロファイル", "ﾌﾟﾛﾌｧｲﾙ", FIELD(profile), kOnOff},
        {'X', "点字フォント案内", "ﾃﾝｼﾞ ﾌｫﾝﾄ", FIELD(font_type), kOnOff},
        {'Y', "読みモード", "ﾖﾐ ﾓｰﾄﾞ", FIELD(yomi), {{0, "点読み", "ﾃﾝﾖﾐ"}, {1, "かな点読み", "ｶﾅﾃﾝﾖﾐ"}, {2, "かな読み", "ｶﾅﾖﾐ"}}},
        {'Z', "同時発声", "ﾄﾞｳｼﾞ ﾊｯｾｲ", FIELD(voice_all_time), kOnOff},
        {'!', "記号入力音", "ｷｺﾞｳ ﾆｭｳﾘｮｸｵﾝ", FIELD(v_input_type), kOnOff},
        {'#', "保管時上書き問合せ", "ｳﾜｶﾞｷ ﾄｲｱﾜｾ", FIELD(check_file), kOnOff},
        {'%', "入力で音声中断", "ﾆｭｳﾘｮｸﾃﾞ ｵﾝｾｲ ﾁｭｳﾀﾞﾝ", FIELD(v_cancel), kOnOff},
        {'(', "通信速度", "ﾂｳｼﾝ ｿｸﾄﾞ", FIELD(rs_speed),
         {{0, "未使用", "ﾐｼﾖｳ"}, {4, "1200", "1200"}, {5, "2400", "2400"}, {6, "4800", "4800"}, {7, "9600", "9600"}}},
        {',', "空白で区切り読み", "ｸｳﾊｸﾃﾞ ｸｷﾞﾘ", FIELD(v_ikitugi), kOnOff},
        {'-', "協力のお願い表示", "ｷｮｳﾘｮｸﾉ ｵﾈｶﾞｲ", FIELD(nif_guide), kOnOff},
        {'.', "警告位置", "ｹｲｺｸ ｲﾁ", FIELD(beep_pos), {}, 0, 65},
        {':', "濁点の表示形式", "ﾀﾞｸﾃﾝﾉ ｹｲｼｷ", FIELD(daku_type), {{0, "0", "0"}, {1, "1", "1"}}},
        {'=', "プリンタフォント", "ﾌﾟﾘﾝﾀ ﾌｫﾝﾄ", FIELD(pr_font_set), kOnOff},
        {'@', "カーソル点滅", "ｶｰｿﾙ ﾃﾝﾒﾂ", FIELD(cur_brink), kOnOff},
        {'[', "データドライブ", "ﾃﾞｰﾀ ﾄﾞﾗｲﾌﾞ", FIELD(set_drv), drives_choices()},
        {'_', "空きマスの表示", "ｱｷﾏｽﾉ ﾋｮｳｼﾞ", FIELD(spc_masu), {{0, "OFF", "ｵ'ﾌ"}, {2, "ON", "ｵ'ﾝ"}}},
        {'\xB3', "ウ チェック", "ｳ ﾁｪｯｸ", FIELD(check_uon), kOnOff},
        {'\xC1', "長音チェック", "ﾁｮｳｵﾝ ﾁｪｯｸ", FIELD(check_cyoon), kOnOff},
        {'\xB7', "頁キーの単位", "ﾍﾟｰｼﾞｷｰﾉ ﾀﾝｲ", FIELD(page_updn_flg), {{0, "画面", "ｶﾞﾒﾝ"}, {1, "頁", "ﾍﾟｰｼﾞ"}}},
    };
    static const char* const kRoles[10] = {"編集行", "頁行", "かなガイド", "状態行", "案内", "短縮語", "ファンクション", "行番号", "役 8", "役 9"};
    static const char* const kRolesSpoken[10] = {"ﾍﾝｼｭｳｷﾞｮｳ", "ﾍﾟｰｼﾞｷﾞｮｳ", "ｶﾅｶﾞｲﾄﾞ", "ｼﾞｮｳﾀｲｷﾞｮｳ", "ｱﾝﾅｲ", "ﾀﾝｼｭｸｺﾞ", "ﾌｧﾝｸｼｮﾝ", "ｷﾞｮｳﾊﾞﾝｺﾞｳ", "ﾔｸ 8", "ﾔｸ 9"};
    const RowDef colour_rows[10] = {{0, "", "", COLOUR(0), {}}, {0, "", "", COLOUR(1), {}}, {0, "", "", COLOUR(2), {}},
                                    {0, "", "", COLOUR(3), {}}, {0, "", "", COLOUR(4), {}}, {0, "", "", COLOUR(5), {}},
                                    {0, "", "", COLOUR(6), {}}, {0, "", "", COLOUR(7), {}}, {0, "", "", COLOUR(8), {}},
                                    {0, "", "", COLOUR(9), {}}};
    static std::string labels[10], spoken[10];
    for (int i = 0; i < 10; ++i) {
      RowDef c = colour_rows[i];
      labels[i] = format1("色 %d ", i) + kRoles[i];
      spoken[i] = format1("ｲﾛ %d ", i) + kRolesSpoken[i];
      c.label = labels[i].c_str();
      c.spoken = spoken[i].c_str();
      c.choices = colour_codes();
      r.push_back(c);
    }
    r.push_back({0, "タブ位置", "ﾀﾌﾞ ｲﾁ", nullptr, nullptr, {}, 0, 0});
    r.push_back({0, "印刷するもの", "ｲﾝｻﾂ ｽﾙﾓﾉ", FIELD(print_src),
                 {{0, "外部ファイル", "ｶﾞｲﾌﾞ ﾌｧｲﾙ"}, {1, "編集中の文書", "ﾍﾝｼｭｳﾁｭｳﾉ ﾌﾞﾝｼｮ"}, {2, "短縮語", "ﾀﾝｼｭｸｺﾞ"}}});
    r.push_back({0, "墨字の形", "ｽﾐｼﾞﾉ ｶﾀﾁ", FIELD(print_p12), {{12, "かなと点字の二行", "2ｷﾞｮｳ"}, {13, "画面どおり", "ｶﾞﾒﾝﾄﾞｵﾘ"}}});
    r.push_back({0, "プリンタ", "ﾌﾟﾘﾝﾀ", FIELD(print_dpr),
                 {{5, "PC-PR", "PC PR"}, {6, "ESC/P", "ESC P"}, {7, "FMPR", "FMPR"}, {8, "ESA721", "ESA721"},
                  {9, "RS-232C 点字", "RS232C ﾃﾝｼﾞ"}, {10, "セントロ 点字", "ｾﾝﾄﾛ ﾃﾝｼﾞ"}, {11, "つばさ", "ﾂﾊﾞｻ"}}});
    r.push_back({0, "左余白", "ﾋﾀﾞﾘ ﾖﾊｸ", FIELD(print_margin), {}, 0, 99});
    r.push_back({0, "点字の面", "ﾃﾝｼﾞﾉ ﾒﾝ", FIELD(print_bot),
                 {{14, "片面", "ｶﾀﾒﾝ"}, {15, "両面", "ﾘｮｳﾒﾝ"}, {16, "表のみ", "ｵﾓﾃ ﾉﾐ"}, {17, "裏のみ", "ｳﾗ ﾉﾐ"}}});
    r.push_back({0, "部数", "ﾌﾞｽｳ", FIELD(print_busuu), {}, 1, 99});
    return r;
  }();
  return kRows;
}

#undef FIELD
#undef COLOUR

bool is_tabs(const RowDef& r) { return r.get == nullptr; }

std::string tab_list(const DefValues& v) {
  std::string out;
  for (int i = 0; i < 65; ++i)
    if (v.tabs[i]) out += (out.empty() ? "" : " ") + std::to_string(i + 1);
  return out;
}

const Choice* choice_of(const RowDef& r, int value) {
  for (const Choice& c : r.choices)
    if (c.value == value) return &c;
  return nullptr;
}

// The definition file: the one the editor reads, else where a new one goes.
std::string definition_path(const std::string& given) {
  if (!given.empty()) return absolute_path(given);
  std::string found = found_config_file("TAVO.DEF");
  return found.empty() ? new_config_file("TAVO.DEF") : found;
}

void make_parent_dirs(const std::string& path) {
  std::string dir = dir_part(path);
  for (size_t i = 1; i < dir.size(); ++i)
    if (dir[i] == '/') ::mkdir(dir.substr(0, i).c_str(), 0755);
}

// The form: rows, the current one highlighted, each spoken.
class Form {
 public:
  Form(DefValues& v, const std::string& path) : v_(v), path_(path) {}

  // Runs the form; true when the user chose to write.
  bool run() {
    say(MSG_FEPO_GUIDE);
    for (;;) {
      draw();
      speak();
      gotoxy(2, top_ + cur_ - first_);
      int k = input1();
      voice_cmd_set(VC_CAN1);
      if (k >= 'a' && k <= 'z') k -= 32;
      const int n = static_cast<int>(rows().size());
      if (k == DOWN) {
        if (cur_ + 1 < n) ++cur_; else s_beep();
      } else if (k == UP) {
        if (cur_ > 0) --cur_; else s_beep();
      } else if (k == RLDN) {
        cur_ = std::min(n - 1, cur_ + height());
      } else if (k == RLUP) {
        cur_ = std::max(0, cur_ - height());
      } else if (k == RIGHT || k == SP || k == BN_SR) {
        step(+1);
      } else if (k == LEFT || k == BN_SL) {
        step(-1);
      } else if (k == 13) {
        type();
      } else if (k == ESC) {
        int a = ask(MSG_FEPO_ASK_SAVE, 2);
        if (a == 1) return true;
        if (a == 0) return false;
        say(MSG_FEPO_GUIDE);
      } else if (k > 0 && k < 256) {
        jump(static_cast<char>(k));
      }
      if (cur_ < first_ || cur_ >= first_ + height()) first_ = std::max(0, cur_ - height() / 2);
    }
  }

 private:
  int height() const { return cfg.y_row - 1; }

  void draw() {
    clrscr();
    std::string bar(80, '=');
    vram_out(1, 1, con.color_type[c_gide], bar.c_str(), 0);
    vram_out(3, 1, con.color_type[c_gide], (" 環境設定 " + cp932_from_utf8(path_) + " ").c_str(), 0);
    for (int r = 0; r < height() && first_ + r < static_cast<int>(rows().size()); ++r) {
      const int i = first_ + r;
      const RowDef& d = rows()[static_cast<size_t>(i)];
      char key[4] = {' ', d.letter ? d.letter : ' ', ' ', 0};
      std::string line = std::string(key) + cp932_padded(d.label, 26) + cp932_padded(fepo_value_shown(i, v_), 20) + " (" +
                         fepo_allowed(i) + ")";
      line.resize(static_cast<size_t>(cp932_fit(line.c_str(), 78)));
      vram_out(2, top_ + r, i == cur_ ? 197 : con.color_type[c_gide], line.c_str(), 0);
    }
  }

  void speak() {
    const RowDef& d = rows()[static_cast<size_t>(cur_)];
    voice("%s", std::string(d.spoken) + " " + fepo_value_spoken(cur_, v_));
    pin_disp_jis("%s", std::string(d.letter ? std::string(1, d.letter) + " " : "") + d.spoken + " " + fepo_value_spoken(cur_, v_));
  }

  void step(int dir) {
    if (fepo_typed(cur_) && rows()[static_cast<size_t>(cur_)].choices.empty() && is_tabs(rows()[static_cast<size_t>(cur_)])) {
      type();
      return;
    }
    fepo_step(cur_, v_, dir);
  }

  void type() {
    if (!fepo_typed(cur_)) {
      fepo_step(cur_, v_, +1);
      return;
    }
    char field[72];
    std::snprintf(field, sizeof field, "%-40.40s", fepo_value_shown(cur_, v_).c_str());
    clear_sts_line();
    vram_out(1, cfg.y_row + 2, con.color_type[c_gide], (std::string(rows()[static_cast<size_t>(cur_)].label) + "：").c_str(), 0);
    for (;;) {
      int k = Input(field, 0, 1);
      if (k == 27) break;
      if (k != 13) continue;
      std::string typed = field;
      if (fepo_type(cur_, v_, typed)) break;
      ask(MSG_FEPO_OUT_OF_RANGE, 0, fepo_allowed(cur_));
    }
    clear_sts_line();
  }

  void jump(char letter) {
    for (size_t i = 0; i < rows().size(); ++i)
      if (rows()[i].letter == letter) {
        cur_ = static_cast<int>(i);
        return;
      }
  }

  DefValues& v_;
  std::string path_;
  int cur_ = 0, first_ = 0, top_ = 2;
};

void print_settings(const DefValues& v) {
  for (size_t i = 0; i < rows().size(); ++i) {
    const RowDef& d = rows()[i];
    char key[4] = {d.letter ? d.letter : ' ', ' ', 0, 0};
    sibling_report(std::string(key) + cp932_padded(d.label, 26) + fepo_value_shown(static_cast<int>(i), v));
  }
}

}  // namespace

DefValues evaluate_definition(const DefFile& f) {
  DefValues out{};
  int fds[2];
  if (::pipe(fds) != 0) return out;
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // Nothing the reader does may reach the speech service of the parent.
    set_speech_service(nullptr);
    pram_init_sub();
    run = RunState{};
    pin = BrailleDisplay{};
    cmds = CommandState{};
    std::memset(cfg.tab_tbl, 0, sizeof cfg.tab_tbl);
    app.section = -1;
    for (const DefLine& l : f.lines) init_by_def(l.text.c_str());
    DefValues v{};
    v.beep_msg = cfg.beep_msg, v.back_up = cfg.back_up, v.click = cfg.click, v.disp_type = cfg.disp_type;
    v.level2_flg = cfg.level2_flg, v.back_color_flg = cfg.back_color_flg, v.line_no_flg = cfg.line_no_flg;
    v.voice_char_flg = cfg.voice_char_flg, v.j_com = cfg.j_com, v.pin_di_mode = cfg.pin_di_mode, v.bn_kisyu = pin.link.bn_kisyu;
    v.kytype = cfg.kytype, v.jump_line = run.jump_line, v.menu_mode = cmds.menu_mode, v.n_page_col = cfg.n_page_col;
    v.n_page_row = cfg.n_page_row, v.read_only = cfg.read_only, v.p_gyou_flg = cfg.p_gyou_flg, v.key_kr6_flg = cfg.key_kr6_flg;
    v.key_kr_flg = cfg.key_kr_flg, v.osekkai = cfg.osekkai, v.totumen = cfg.totumen, v.one_space = cfg.one_space;
    v.y_row = cfg.y_row, v.underline_flg = cfg.underline_flg, v.voice_flg = cfg.voice_flg, v.v_speed = cfg.v_speed;
    v.speed_set = run.speed_set, v.profile = cfg.profile, v.font_type = cfg.font_type, v.yomi = cfg.yomi;
    v.voice_all_time = cfg.voice_all_time, v.v_input_type = cfg.v_input_type, v.check_file = cfg.check_file;
    v.v_cancel = cfg.v_cancel, v.rs_speed = cfg.rs_speed, v.v_ikitugi = cfg.v_ikitugi, v.nif_guide = run.nif_guide;
    v.beep_pos = cfg.beep_pos, v.daku_type = cfg.daku_type, v.pr_font_set = cfg.pr_font_set, v.cur_brink = cfg.cur_brink;
    v.set_drv = run.set_drv, v.spc_masu = cfg.spc_masu, v.check_uon = cfg.check_uon, v.page_updn_flg = cfg.page_updn_flg;
    v.check_cyoon = cfg.check_cyoon;
    for (int i = 0; i < 10; ++i) v.colors[i] = con.color_code[i];
    for (int i = 0; i < 65; ++i) v.tabs[i] = cfg.tab_tbl[i];
    v.print_src = cfg.print_src, v.print_p12 = cfg.print_p12, v.print_dpr = cfg.print_dpr;
    v.print_margin = cfg.print_margin, v.print_bot = cfg.print_bot, v.print_busuu = cfg.print_busuu;
    const char* p = reinterpret_cast<const char*>(&v);
    size_t left = sizeof v;
    while (left > 0) {
      ssize_t n = ::write(fds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  if (pid > 0) {
    char* p = reinterpret_cast<char*>(&out);
    size_t got = 0;
    while (got < sizeof out) {
      ssize_t n = ::read(fds[0], p + got, sizeof out - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(fds[0]);
  return out;
}

std::vector<FepoRow> fepo_rows() {
  std::vector<FepoRow> out;
  for (const RowDef& r : rows()) out.push_back({r.letter, r.label, r.spoken});
  return out;
}

std::string fepo_value_shown(int row, const DefValues& v) {
  const RowDef& r = rows()[static_cast<size_t>(row)];
  if (is_tabs(r)) return tab_list(v);
  const int x = r.get(v);
  if (r.choices.empty()) return std::to_string(x);
  const Choice* c = choice_of(r, x);
  return c ? c->shown : std::to_string(x);
}

std::string fepo_value_spoken(int row, const DefValues& v) {
  const RowDef& r = rows()[static_cast<size_t>(row)];
  if (is_tabs(r)) return tab_list(v).empty() ? "ﾅｼ" : tab_list(v);
  const int x = r.get(v);
  if (r.choices.empty()) return std::to_string(x);
  const Choice* c = choice_of(r, x);
  return c ? c->spoken : std::to_string(x);
}

std::string fepo_allowed(int row) {
  const RowDef& r = rows()[static_cast<size_t>(row)];
  if (is_tabs(r)) return "1-65";
  if (r.choices.empty()) return std::to_string(r.lo) + "-" + std::to_string(r.hi);
  if (r.choices.size() <= 4) {
    std::string out;
    for (const Choice& c : r.choices) out += (out.empty() ? "" : "/") + std::string(c.shown);
    return out;
  }
  return format1("%d 通り", static_cast<int>(r.choices.size()));
}

bool fepo_typed(int row) {
  const RowDef& r = rows()[static_cast<size_t>(row)];
  return is_tabs(r) || r.choices.empty();
}

void fepo_step(int row, DefValues& v, int dir) {
  const RowDef& r = rows()[static_cast<size_t>(row)];
  if (is_tabs(r)) return;
  const int x = r.get(v);
  if (r.choices.empty()) {
    r.set(v, std::clamp(x + dir, r.lo, r.hi));
    return;
  }
  const int n = static_cast<int>(r.choices.size());
  int at = 0;
  for (int i = 0; i < n; ++i)
    if (r.choices[static_cast<size_t>(i)].value == x) at = i;
  r.set(v, r.choices[static_cast<size_t>(((at + dir) % n + n) % n)].value);
  // A speed chosen is written with the device.
  if (std::strcmp(r.label, "音声速度") == 0) v.speed_set = 1;
}

bool fepo_type(int row, DefValues& v, const std::string& typed) {
  const RowDef& r = rows()[static_cast<size_t>(row)];
  if (is_tabs(r)) {
    int stops[65] = {};
    std::string t = typed;
    for (char& c : t)
      if (c == ',' || c == '\t') c = ' ';
    std::istringstream in(t);
    std::string tok;
    while (in >> tok) {
      char* end = nullptr;
      long n = std::strtol(tok.c_str(), &end, 10);
      if (*end || n < 1 || n > 65) return false;
      stops[n - 1] = 1;
    }
    std::memcpy(v.tabs, stops, sizeof stops);
    return true;
  }
  char* end = nullptr;
  std::string t = typed;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  long n = std::strtol(t.c_str(), &end, 10);
  if (t.empty() || *end || n < r.lo || n > r.hi) return false;
  r.set(v, static_cast<int>(n));
  return true;
}

std::string fepo_help() {
  return "FEPO(1)                    環境設定                           FEPO(1)\n"
         "\n"
         "名前\n"
         "  fepo - エディタの定義ファイル TAVO.DEF の設定を変える\n"
         "\n"
         "書式\n"
         "  fepo [--file 定義ファイル] [--print]\n"
         "\n"
         "説明\n"
         "  定義ファイルの設定（オプション文字、画面の色、タブ位置、印刷の設定）\n"
         "  を一画面の表にし、項目ごとに今の値と選べる値を出して読み上げます。\n"
         "  上下の矢印で項目、左右の矢印かスペースで値を変え、数値とタブ位置は\n"
         "  Enter で入力します。オプション文字のキーでその項目に移ります。\n"
         "  ESC で終わり、書き込むかどうかを尋ねます。書き込みは一時ファイルと\n"
         "  名前の付け替えで行い、コメントや知らない行、変えない行はそのまま残し\n"
         "  ます。定義ファイルはエディタと同じ順に探し（今のディレクトリ、プロ\n"
         "  グラムのディレクトリ、~/.config/tavo）、なければプログラムのディレク\n"
         "  トリ（書けなければ ~/.config/tavo）に作ります。\n"
         "  エディタは文書を選ばずに起動したとき、環境設定を行うか尋ねてこの\n"
         "  プログラムを起動し、定義ファイルが変われば再起動を促します。\n"
         "\n"
         "オプション\n"
         "  --file PATH  この定義ファイルを編集する\n"
         "  --print      設定の一覧を標準出力に書くだけにする\n"
         "\n"
         "終了状態\n"
         "  0 書き込んだか変更なし  1 書き込まずに終えた  2 書き込めなかった\n";
}

bool fepo_plain_ok(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--print") != args.end();
}

int fepo_run(const std::vector<std::string>& in_args) {
  std::vector<std::string> args = in_args;
  const std::string path = definition_path(take_option(args, "file"));
  const bool print_only = take_flag(args, "print");
  if (!args.empty()) {
    std::fputs(utf8_from_cp932(fepo_help()).c_str(), stderr);
    return 2;
  }
  std::string bytes;
  if (file_exists(path)) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    bytes = ss.str();
  }
  DefFile file = read_def(bytes);
  const DefValues before = evaluate_definition(file);
  DefValues want = before;
  if (print_only) {
    print_settings(before);
    return 0;
  }
  say(MSG_FEPO_GREETING);
  voice_r("%s", cp932_from_utf8(path));
  Form form(want, path);
  if (!form.run()) return 1;
  const std::string shown = cp932_from_utf8(path);
  if (same_settings(want, before)) {
    say(MSG_FEPO_NO_CHANGE);
    sibling_report(message(MSG_FEPO_NO_CHANGE).screen);
    return 0;
  }
  if (!apply_values(file, want, evaluate_definition)) {
    say(MSG_FEPO_CANNOT_EXPRESS);
    feedback().wait_key();
    return 2;
  }
  make_parent_dirs(path);
  if (!write_file_safely(path, def_bytes(file))) {
    voice_r("%s", shown);
    say(MSG_FEPO_WRITE_FAILED, shown);
    sibling_report(format1(message(MSG_FEPO_WRITE_FAILED).screen, shown));
    feedback().wait_key();
    return 2;
  }
  voice_r("%s", shown);
  say(MSG_FEPO_SAVED, shown);
  sibling_report(format1(message(MSG_FEPO_SAVED).screen, shown));
  return 0;
}

}  // namespace tavo
