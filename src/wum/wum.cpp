#include "wum/wum.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "app/sibling.h"
#include "base/feedback.h"
#include "base/file_kind.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "docfile/paths.h"
#include "files/catalog.h"
#include "files/open_save.h"
#include "files/selector.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/fields.h"
#include "screen/prompts.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

namespace {

enum Status { kDone = 0, kCancelled = 1, kFailed = 2, kNoAnalyzer = 3 };

struct Options {
  std::string in, out;
  int cols = 0, rows = 0;  // 0: asked, or the new-document geometry
  bool force = false;
  AnalyzerPlaces places;
};

bool parse_args(std::vector<std::string> args, Options& o) {
  o.cols = std::atoi(take_option(args, "cols").c_str());
  o.rows = std::atoi(take_option(args, "rows").c_str());
  o.force = take_flag(args, "force");
  std::string dic = take_option(args, "dictionary");
  if (!dic.empty()) o.places.dictionary = dic;
  std::string lib = take_option(args, "mecab-library");
  if (!lib.empty()) o.places.library = lib;
  if (args.size() > 2) return false;
  for (const std::string& a : args)
    if (a.rfind("--", 0) == 0) return false;
  if (!args.empty()) o.in = args[0];
  if (args.size() > 1) o.out = args[1];
  return true;
}

void report_missing_analyzer(AnalyzerError e) {
  MsgId id = e == AnalyzerError::no_library  ? MSG_WUM_NO_MECAB
             : e == AnalyzerError::not_ipadic ? MSG_WUM_NOT_IPADIC
                                              : MSG_WUM_NO_DICTIONARY;
  say(id);
  sibling_report(message(id).screen);
  feedback().wait_key();
}

// The text file's name, asked as the editor asks a name; a wildcard, a
// directory or an empty name opens the file selector.
bool ask_text_name(std::string& path) {
  std::string def = path;
  for (;;) {
    char field[72];
    std::snprintf(field, sizeof field, "%s", cp932_padded(cp932_from_utf8(def), 63).c_str());
    clear_sts_line();
    say(MSG_WUM_TEXT_FIELD, field);
    voice_r("%s", field);
    if (cfg.beep_msg) s_beep();
    vram_out(1, cfg.y_row + 2, con.color_type[c_gide], "テキストファイル名：", 0);
    int k = Input(field, 0, 1);
    textattr(ATR_NEUTRAL);
    if (k == 27) {
      if (cfg.beep_msg) s_beep();
      return false;
    }
    if (k != 13) continue;
    std::string typed = cp932_padded(field, 63);
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    std::string name = expand_home(utf8_from_cp932(typed));
    if (select_file(name, ka_file)) {
      path = name;
      return true;
    }
    def = name;
  }
}

// The text of the file, or a message naming it.
bool read_text(const std::string& path, std::vector<std::string>& lines) {
  const std::string shown = cp932_from_utf8(path);
  if (!file_exists(path) || is_directory(path)) {
    voice_r("%s", shown);
    say(MSG_WUM_NO_TEXT, shown);
    feedback().wait_key();
    sibling_report(format1(message(MSG_WUM_NO_TEXT).screen, shown));
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  if (f) ss << f.rdbuf();
  if (!f || f.bad()) {
    voice_r("%s", shown);
    say(MSG_WUM_CANNOT_READ, shown);
    feedback().wait_key();
    sibling_report(format1(message(MSG_WUM_CANNOT_READ).screen, shown));
    return false;
  }
  if (!decode_text(ss.str(), lines)) {
    voice_r("%s", shown);
    say(MSG_WUM_NOT_TEXT, shown);
    feedback().wait_key();
    sibling_report(format1(message(MSG_WUM_NOT_TEXT).screen, shown));
    return false;
  }
  return true;
}

// Tells the program that started this one which document was made.
void tell_result(const std::string& path) {
  const char* to = std::getenv("TAVO_RESULT");
  if (!to || !*to) return;
  std::ofstream(to, std::ios::binary | std::ios::trunc) << path;
}

std::string shown_char(char32_t c) {
  std::string u;
  utf8_append(u, c);
  std::string cp;
  if (cp932_from_utf8(u, cp) != 0) cp = "?";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return "「" + cp + "」" + code;
}

void set_field(int i, const std::string& text) {
  std::string v = cp932_padded(text, catalog_len[i]);
  std::memcpy(catalog.catalog_value[i], v.data(), static_cast<size_t>(catalog_len[i]));
  catalog.catalog_value[i][catalog_len[i]] = 0;
}

}  // namespace

std::string wum_help() {
  return "WUM(1)                     点字文書の変換                     WUM(1)\n"
         "\n"
         "名前\n"
         "  wum - 日本語のテキストを点字文書 (.TVO) に変換する\n"
         "\n"
         "書式\n"
         "  wum [--cols N] [--rows N] [--force] [--batch] [テキスト [点字文書]]\n"
         "\n"
         "説明\n"
         "  テキストファイル (UTF-8 または Shift JIS) を形態素解析 (MeCab と IPA 辞書)\n"
         "  で読み、日本語の点字表記に従って点字文書にします。助詞の「は」「へ」は\n"
         "  「ワ」「エ」、ウ段・オ段の長音は長音符、分かち書き、数符とつなぎ符、\n"
         "  外字符と大文字符は、エディタのかな入力と同じ規則で書きます。句点の後は\n"
         "  二マス、読点の後は一マス空けます。行は語の切れ目で折り返し、各頁の\n"
         "  一行目は頁行で、右端に頁番号があります。段落は三マス目から、前後が\n"
         "  空行の短い行は見出しとして五マス目から書きます。\n"
         "  点字に書けない文字（辞書にない漢字、点字のない記号）は印 (5の点と\n"
         "  4-5-6の点の二マス) で残し、テキストの行と桁、文書の頁・行・マスを一覧に\n"
         "  します。データチェックはこの印で止まります。\n"
         "  名前を与えないと、テキストファイル名、点字文書名、桁数と行数を尋ねます\n"
         "  (エディタの Ctrl+F5 はこの形で起動し、できた文書を開きます)。\n"
         "\n"
         "オプション\n"
         "  --cols N    一行のマス数 (10-65、既定は新規文書の桁数)\n"
         "  --rows N    一頁の行数 (5-99、頁行を含む)\n"
         "  --force     点字文書がもうあれば置き換える (前の文書は .BAK)\n"
         "  --batch     端末を使わず、メッセージを標準エラーに出す\n"
         "  --dictionary DIR  MeCab の IPA 辞書 (既定 /var/lib/mecab/dic/ipadic-utf8)\n"
         "  --mecab-library LIB  MeCab のライブラリ (既定 libmecab.so.2)\n"
         "\n"
         "終了状態\n"
         "  0 変換した  1 取り消した  2 ファイルの誤り  3 MeCab か辞書がない\n"
         "\n"
         "必要なもの\n"
         "  Debian のパッケージ mecab, libmecab2, mecab-ipadic-utf8\n";
}

bool wum_plain_ok(const std::vector<std::string>& args) {
  Options o;
  return parse_args(args, o) && !o.in.empty() && !o.out.empty();
}

void wum_catalog(const std::string& text_path) {
  catalog_clear();
  const std::string name = cp932_from_utf8(name_part(text_path));
  set_field(0, cp932_from_utf8(base_part(name_part(text_path))));
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char date[16];
  std::strftime(date, sizeof date, "%Y.%m.%d", &tm);
  set_field(8, date);
  set_field(9, "原文 " + name);
  set_field(10, "WUM による自動点訳：校正が必要です");
}

std::vector<std::string> unread_lines(const std::vector<UnreadChar>& unread, int rows) {
  std::vector<std::string> out;
  for (const UnreadChar& u : unread) {
    const int page = (u.doc_line - 1) / rows + 1, line = (u.doc_line - 1) % rows + 1;
    char pos[96];
    std::snprintf(pos, sizeof pos, "%d行 %d字 → %d頁 %d行 %dマス", u.src_line, u.src_col, page, line, u.cell);
    out.push_back(shown_char(u.ch) + " " + pos);
  }
  return out;
}

int wum_run(const std::vector<std::string>& args) {
  Options o;
  if (!parse_args(args, o)) {
    std::fputs(utf8_from_cp932(wum_help()).c_str(), stderr);
    return kFailed;
  }
  // A draft is written as a new document; the session's read-only mode
  // is for documents opened for editing.
  cfg.read_only = 0;
  say(MSG_WUM_GREETING);
  AnalyzerError err;
  std::unique_ptr<Analyzer> analyzer = Analyzer::open(o.places, err);
  if (!analyzer) {
    report_missing_analyzer(err);
    return kNoAnalyzer;
  }
  const bool asked = o.in.empty();
  std::vector<std::string> text;
  for (;;) {
    if (o.in.empty() || asked) {
      if (!ask_text_name(o.in)) return kCancelled;
    }
    o.in = absolute_path(o.in);
    if (read_text(o.in, text)) break;
    if (!asked) return kFailed;
  }
  if (o.out.empty()) {
    set_document_path(replace_ext(o.in, ".TVO"));
    if (!ask_out_file_name(wr_file)) return kCancelled;
    o.out = doc.path_native;
  } else {
    o.out = absolute_path(with_document_extension(o.out));
    if (file_exists(o.out) && !o.force) {
      const std::string shown = cp932_from_utf8(o.out);
      voice_r("%s", shown);
      say(MSG_SIBLING_EXISTS, shown);
      sibling_report(format1(message(MSG_SIBLING_EXISTS).screen, shown));
      return kFailed;
    }
  }
  if (o.cols == 0 && o.rows == 0 && asked) {
    char answer[8];
    std::snprintf(answer, sizeof answer, "%02d%02d", cfg.n_page_col % 100, cfg.n_page_row % 100);
    saving.row_col_answer = answer;
    if (!ask_row_col()) return kCancelled;
  }
  ConvertOptions co;
  co.cols = o.cols ? o.cols : cfg.n_page_col;
  co.rows = o.rows ? o.rows : cfg.n_page_row;
  if (co.cols < 10 || co.cols > 65 || co.rows < 5 || co.rows > 99) {
    ask(MSG_ROW_COL_OUT_OF_RANGE, 0, format1("%d", co.cols) + format1("/%d", co.rows));
    return kFailed;
  }
  co.one_space = cfg.one_space;
  const std::string shown_in = cp932_from_utf8(o.in);
  say(MSG_WUM_CONVERTING, shown_in);
  screen_flush();
  Conversion c = convert_text(text, *analyzer, co);
  wum_catalog(o.in);
  if (!sibling_document(c.lines, co.cols, co.rows, o.out)) {
    say(MSG_WUM_TOO_LONG);
    sibling_report(message(MSG_WUM_TOO_LONG).screen);
    feedback().wait_key();
    return kFailed;
  }
  if (!save_file()) {
    sibling_report(format1("\"%s\" を保存できませんでした", doc.path_name));
    return kFailed;
  }
  tell_result(o.out);
  say(MSG_WUM_DONE, c.pages);
  sibling_report(format1(message(MSG_WUM_DONE).screen, c.pages) + " \"" + doc.path_name + "\"");
  if (!c.unread.empty()) {
    const int n = static_cast<int>(c.unread.size());
    sibling_report(format1(message(MSG_WUM_UNREAD).screen, n));
    std::vector<std::string> list = unread_lines(c.unread, co.rows);
    for (const std::string& l : list) sibling_report("  " + l);
    if (sibling.on_terminal) {
      say(MSG_WUM_UNREAD, n);
      std::vector<ListRow> rows;
      for (size_t i = 0; i < list.size(); ++i) {
        const UnreadChar& u = c.unread[i];
        const int page = (u.doc_line - 1) / co.rows + 1, line = (u.doc_line - 1) % co.rows + 1;
        std::string from = format1("ﾃｷｽﾄﾉ %dｷﾞｮｰﾒ ", u.src_line) + format1("%dﾓｼﾞﾒ ", u.src_col);
        std::string where = format1("%dﾍﾟｰｼﾞ ", page) + format1("%dｷﾞｮｰ ", line) + format1("%dﾏｽ", u.cell);
        rows.push_back({list[i], from + where, where});
      }
      show_list(format1(message(MSG_WUM_UNREAD).screen, n), rows);
    }
  }
  return kDone;
}

}  // namespace tavo
