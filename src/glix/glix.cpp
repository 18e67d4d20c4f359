#include "glix/glix.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/sibling.h"
#include "base/feedback.h"
#include "base/file_kind.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "docfile/paths.h"
#include "files/catalog.h"
#include "files/open_save.h"
#include "input/kana_text.h"
#include "platform/cp932.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

namespace {

constexpr char kLeader = '3';  // dots 2-5

std::string number_cells(int n) {
  std::string out = "#";
  for (char d : std::to_string(n)) out += d == '0' ? 'J' : static_cast<char>('A' + (d - '1'));
  return out;
}

std::string page_line(int page, int cols) {
  std::string num = number_cells(page);
  if (static_cast<int>(num.size()) > cols) return {};
  return std::string(static_cast<size_t>(cols) - num.size(), ' ') + num;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The document's lines as cells.
std::vector<std::string> document_lines() {
  std::vector<std::string> out;
  for (LINE_* p = doc.root; p; p = p->nxt_p) {
    std::string cells;
    for (int i = 0; i < doc.page_col && p->m_buf[i] && p->m_buf[i] != 0xFF; ++i) cells += static_cast<char>(p->m_buf[i]);
    out.push_back(rtrim(cells));
  }
  return out;
}

struct Options {
  std::string in, out;
  bool force = false;
};

bool parse_args(std::vector<std::string> args, Options& o) {
  o.force = take_flag(args, "force");
  if (args.empty() || args.size() > 2) return false;
  for (const std::string& a : args)
    if (a.rfind("--", 0) == 0) return false;
  o.in = args[0];
  if (args.size() > 1) o.out = args[1];
  return true;
}

}  // namespace

int page_number_of(const std::string& page_line) {
  std::string s = rtrim(page_line);
  size_t sign = s.rfind('#');
  if (sign == std::string::npos || sign + 1 >= s.size()) return 0;
  int n = 0;
  for (size_t i = sign + 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == 'J') n = n * 10;
    else if (c >= 'A' && c <= 'I') n = n * 10 + (c - 'A' + 1);
    else return 0;
    if (n > 99999) return 0;
  }
  return n;
}

std::vector<IndexEntry> collect_titles(const std::vector<std::string>& lines, int rows) {
  std::vector<IndexEntry> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (static_cast<int>(i) % rows == 0) continue;  // a page line
    const std::string& l = lines[i];
    if (l.compare(0, 3, "   ") != 0) continue;
    size_t at = l.find_first_not_of(' ');
    if (at == std::string::npos) continue;
    IndexEntry e;
    e.indent = static_cast<int>(at);
    e.cells = rtrim(l.substr(at));
    const size_t page_start = i - i % static_cast<size_t>(rows);
    e.page = page_number_of(lines[page_start]);
    if (e.page == 0) e.page = static_cast<int>(i) / rows + 1;
    out.push_back(e);
  }
  return out;
}

std::vector<std::string> index_lines(const std::vector<IndexEntry>& entries, int cols, int rows) {
  std::vector<std::string> lines;
  auto emit = [&](const std::string& line) {
    if (static_cast<int>(lines.size()) % rows == 0) lines.push_back(page_line(static_cast<int>(lines.size()) / rows + 1, cols));
    lines.push_back(rtrim(line));
  };
  KanaSettings s;
  s.osekkai = 3;
  emit("    " + braille_from_kana("ﾓｸｼﾞ", s).cells);
  emit("");
  // The more a title is indented in the book, the bigger it is: the
  // biggest stand at the left.
  std::set<int, std::greater<int>> indents;
  for (const IndexEntry& e : entries) indents.insert(e.indent);
  for (const IndexEntry& e : entries) {
    const int level = static_cast<int>(std::distance(indents.begin(), indents.find(e.indent)));
    const size_t start = static_cast<size_t>(std::min(2 * level, 8));
    const std::string num = number_cells(e.page);
    // The entry's words, wrapped; the last line keeps room for at least
    // two leader cells and the number, each with a space before it.
    std::vector<std::string> words;
    for (size_t i = 0; i < e.cells.size();) {
      size_t j = e.cells.find(' ', i);
      if (j == std::string::npos) j = e.cells.size();
      if (j > i) words.push_back(e.cells.substr(i, j - i));
      i = j + 1;
    }
    std::string line(start, ' ');
    const size_t more = start + 2, width = static_cast<size_t>(cols);
    const size_t tail = 1 + 2 + 1 + num.size();
    bool empty = true;
    auto next_line = [&] {
      emit(line);
      line.assign(more, ' ');
      empty = true;
    };
    for (size_t w = 0; w < words.size(); ++w) {
      std::string word = words[w];
      const size_t reserve = w + 1 == words.size() ? tail : 0;
      if (!empty && line.size() + 1 + word.size() + reserve > width) next_line();
      // A word longer than a line is cut where the line ends.
      while (line.size() + (empty ? 0 : 1) + word.size() > width) {
        if (!empty) line += ' ';
        const size_t n = width - line.size();
        line += word.substr(0, n);
        word = word.substr(n);
        next_line();
      }
      if (!empty) line += ' ';
      line += word;
      empty = false;
    }
    if (line.size() + tail > width) next_line();
    const size_t dots = static_cast<size_t>(cols) - line.size() - 2 - num.size();
    line += ' ' + std::string(dots, kLeader) + ' ' + num;
    emit(line);
  }
  return lines;
}

std::string glix_help() {
  return "GLIX(1)                    点字文書の目次                     GLIX(1)\n"
         "\n"
         "名前\n"
         "  glix - 点字文書の目次を作る\n"
         "\n"
         "書式\n"
         "  glix [--force] [--batch] 点字文書 [目次文書]\n"
         "\n"
         "説明\n"
         "  点字文書の見出し（頁行でなく、三マス以上空けて始まる行）を集め、\n"
         "  見出しごとに一項目の目次を新しい点字文書にします。項目は見出しの\n"
         "  文字、2-5の点の点線、右端に頁番号です。頁番号は見出しのある頁の\n"
         "  頁行の右端の番号（なければ文書の頁の順番）です。文書で大きく\n"
         "  字下げした見出しほど左から書きます。桁数と行数は元の文書と同じで、\n"
         "  各頁の一行目は目次の頁番号の頁行です。\n"
         "  目次文書の名前を与えないと「文書名-index.TVO」です。エディタでは\n"
         "  Ctrl+F4 で名前を尋ねてから起動します。\n"
         "\n"
         "オプション\n"
         "  --force   目次文書がもうあれば置き換える (前の文書は .BAK)\n"
         "  --batch   端末を使わず、メッセージを標準エラーに出す\n"
         "\n"
         "終了状態\n"
         "  0 作った  1 取り消した  2 文書の誤り、見出しがない\n";
}

bool glix_plain_ok(const std::vector<std::string>& args) {
  Options o;
  return parse_args(args, o);
}

int glix_run(const std::vector<std::string>& args) {
  Options o;
  if (!parse_args(args, o)) {
    std::fputs(utf8_from_cp932(glix_help()).c_str(), stderr);
    return 2;
  }
  cfg.read_only = 0;  // the index is a new document
  say(MSG_MAKING_INDEX);
  const std::string in = absolute_path(o.in);
  if (file_set(in, 2) != 1) {
    sibling_report(format1("\"%s\" を読めません", cp932_from_utf8(in)));
    if (sibling.on_terminal) feedback().wait_key();
    return 2;
  }
  const int cols = doc.page_col, rows = doc.page_row;
  std::vector<IndexEntry> titles = collect_titles(document_lines(), rows);
  const std::string shown_in = cp932_from_utf8(in);
  if (titles.empty()) {
    voice_r("%s", shown_in);
    say(MSG_GLIX_NO_TITLES, shown_in);
    sibling_report(format1(message(MSG_GLIX_NO_TITLES).screen, shown_in));
    feedback().wait_key();
    return 2;
  }
  std::string out = o.out.empty() ? dir_part(in) + base_part(name_part(in)) + "-index.TVO"
                                  : absolute_path(with_document_extension(o.out));
  if (file_exists(out) && !o.force) {
    const std::string shown = cp932_from_utf8(out);
    set_document_path(out);
    bool replace = false;
    if (sibling.on_terminal) {
      voice_r("%s", shown);
      replace = ask(MSG_ASK_OVERWRITE, 2, shown) == 1;
    }
    if (!replace) {
      voice_r("%s", shown);
      say(MSG_SIBLING_EXISTS, shown);
      sibling_report(format1(message(MSG_SIBLING_EXISTS).screen, shown));
      return 1;
    }
  }
  // The book's catalog, told apart as its index.
  std::string note = cp932_padded("目次", catalog_len[9]);
  std::snprintf(catalog.catalog_value[9], sizeof catalog.catalog_value[9], "%s", note.c_str());
  if (!sibling_document(index_lines(titles, cols, rows), cols, rows, out) || !save_file()) {
    sibling_report(format1("\"%s\" を保存できませんでした", cp932_from_utf8(out)));
    if (sibling.on_terminal) feedback().wait_key();
    return 2;
  }
  const int n = static_cast<int>(titles.size());
  say(MSG_GLIX_DONE, n);
  voice_r("%s", doc.path_name);
  say(MSG_GLIX_WRITTEN, doc.path_name);
  sibling_report(format1(message(MSG_GLIX_DONE).screen, n));
  sibling_report(format1(message(MSG_GLIX_WRITTEN).screen, doc.path_name));
  if (sibling.on_terminal) feedback().wait_key();
  return 0;
}

}  // namespace tavo
