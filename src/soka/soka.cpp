#include "soka/soka.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/sibling.h"
#include "base/feedback.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "docfile/paths.h"
#include "files/catalog.h"
#include "files/document_io.h"
#include "files/open_save.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/fields.h"
#include "screen/prompts.h"
#include "speech/voice.h"
#include "display/pin.h"

namespace tavo {

namespace {

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The single-byte part of a text: what the speech devices and the braille
// display can take.
std::string single_bytes(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    if (cp932_is_lead(c) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
  }
  return out;
}

std::string shown_name(const HeaderInfo& h) { return cp932_from_utf8(name_part(h.path)); }

std::string date_of(long long t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[24];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

std::string dir_row(const HeaderInfo& h, bool with_title) {
  char buf[160];
  if (!h.valid) {
    std::snprintf(buf, sizeof buf, "%-20s %10lld  %s  （目録なし）", shown_name(h).c_str(), h.size, date_of(h.mtime).c_str());
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%-20s %10lld  %s  %3d頁 %2d桁 %2d行", shown_name(h).c_str(), h.size,
                date_of(h.mtime).c_str(), h.geometry.page_max, h.geometry.page_col, h.geometry.page_row);
  std::string row = buf;
  if (with_title) row += "  " + h.fields[0];
  return row;
}

struct Options {
  SokaView view = SokaView::catalog;
  std::string path;
};

bool parse_args(const std::vector<std::string>& args, Options& o) {
  for (const std::string& a : args) {
    if (a == "/P" || a == "/p") continue;  // started by the editor's selector
    if (a == "/D" || a == "/d" || a == "--dir") {
      o.view = SokaView::dir;
    } else if (a == "/O" || a == "/o" || a == "--titles") {
      o.view = SokaView::titles;
    } else if (a.rfind("--", 0) == 0 || !o.path.empty()) {
      return false;
    } else {
      o.path = a;
    }
  }
  return !o.path.empty();
}

void draw_catalog(const HeaderInfo& h, int cur, int index, int count) {
  clrscr();
  std::string bar(80, '=');
  vram_out(1, 2, 161, bar.c_str(), 0);
  std::string title = " 《目録》 " + shown_name(h) + " ";
  if (count > 1) title += format1("(%d", index + 1) + format1("/%d) ", count);
  vram_out(5, 2, 161, title.c_str(), 0);
  for (int i = 0; i < CATALOG_FIELDS; ++i) {
    const F_INFO& f = fld[i];
    vram_out(f.dx, f.dy, i == cur ? 197 : 161, f.msg, 0);
    vram_out(f.ix, f.iy, 225, h.fields[i].c_str(), 0);
  }
  vram_out(1, 14, 161, bar.c_str(), 0);
  std::string geo = format1("  %d頁", h.geometry.page_max) + format1("  %d桁", h.geometry.page_col) +
                    format1("  %d行", h.geometry.page_row);
  vram_out(1, 16, con.color_type[c_gide], geo.c_str(), 0);
}

// The eleven fields of each document, moved through field by field.
void browse_catalogs(const std::vector<HeaderInfo>& docs) {
  int index = 0, cur = 0;
  bool announce = true;
  for (;;) {
    const HeaderInfo& h = docs[static_cast<size_t>(index)];
    draw_catalog(h, cur, index, static_cast<int>(docs.size()));
    if (announce) {
      say(MSG_SOKA_GUIDE);
      voice_r("%s", shown_name(h));
      announce = false;
    }
    voice("%s", fld[cur].v_msg);
    voice_not_kanji(h.fields[cur].c_str());
    pin_disp_jis("%s", std::string(fld[cur].v_msg) + " " + h.fields[cur]);
    gotoxy(fld[cur].ix, fld[cur].iy);
    int k = input1();
    voice_cmd_set(VC_CAN1);
    if (k == DOWN || k == BN_SR) {
      if (cur + 1 < CATALOG_FIELDS) ++cur; else s_beep();
    } else if (k == UP || k == BN_SL) {
      if (cur > 0) --cur; else s_beep();
    } else if (k == RLDN || k == RIGHT) {
      if (index + 1 < static_cast<int>(docs.size())) {
        ++index;
        cur = 0;
        announce = true;
      } else {
        s_beep();
      }
    } else if (k == RLUP || k == LEFT) {
      if (index > 0) {
        --index;
        cur = 0;
        announce = true;
      } else {
        s_beep();
      }
    } else if (k == 13 || k == ESC) {
      return;
    }
  }
}

}  // namespace

HeaderInfo read_header_info(const std::string& path) {
  HeaderInfo h;
  h.path = path;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    h.size = static_cast<long long>(st.st_size);
    h.mtime = static_cast<long long>(st.st_mtime);
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return h;
  char rec[READ_BUF_SIZE];
  int len = read_record(f, rec);
  std::fclose(f);
  if (!parse_header(rec, len, h.geometry)) return h;
  h.valid = true;
  for (int i = 0; i < CATALOG_FIELDS; ++i) h.fields[i] = rtrim(std::string(header_field(rec, i), static_cast<size_t>(catalog_len[i])));
  return h;
}

std::vector<std::string> documents_in(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.empty() || name[0] == '.') continue;
    std::string path = with_slash(dir) + name;
    if (is_directory(path)) continue;
    if (ext_is(name, "TVO") || ext_is(name, "NAB")) out.push_back(path);
  }
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> soka_text(const std::vector<HeaderInfo>& docs, SokaView view) {
  std::vector<std::string> out;
  for (const HeaderInfo& h : docs) {
    if (view != SokaView::catalog) {
      out.push_back(dir_row(h, view == SokaView::titles));
      continue;
    }
    out.push_back("== " + shown_name(h));
    if (!h.valid) {
      out.push_back(format1(message(MSG_SOKA_NO_CATALOG).screen, shown_name(h)));
      continue;
    }
    for (int i = 0; i < CATALOG_FIELDS; ++i) out.push_back(std::string(*fld[i].msg ? fld[i].msg : "            ") + " " + h.fields[i]);
    out.push_back(format1("%d頁", h.geometry.page_max) + format1(" %d桁", h.geometry.page_col) +
                  format1(" %d行", h.geometry.page_row));
  }
  return out;
}

std::string soka_help() {
  return "SOKA(1)                    点字文書の目録                     SOKA(1)\n"
         "\n"
         "名前\n"
         "  soka - 点字文書の目録（書名、著者など十一項目）を見る\n"
         "\n"
         "書式\n"
         "  soka [/P] [/D | /O] [--batch] 文書またはディレクトリ\n"
         "\n"
         "説明\n"
         "  点字文書 (.TVO) のヘッダーにある目録を画面に出し、読み上げ、点字\n"
         "  ディスプレイに出します。上下の矢印で項目を一つずつ、PageUp と\n"
         "  PageDown（左右の矢印）で前後の文書に移り、Enter か ESC で終わります。\n"
         "  ディレクトリを与えると、その中の点字文書 (.TVO, .NAB) すべてです。\n"
         "  終わると、見たものを標準出力に書きます。\n"
         "  エディタのファイル選択で 1 から 6 のキー（HELP で選択）を押すと、\n"
         "  この形で起動します。\n"
         "\n"
         "オプション\n"
         "  /D (--dir)     一覧: 名前、大きさ、日付、頁数、桁数と行数\n"
         "  /O (--titles)  一覧に書名も\n"
         "  /P             エディタからの起動（見終えるとエディタがキーを待つ）\n"
         "  --batch        端末を使わず、標準出力に書くだけにする\n"
         "\n"
         "終了状態\n"
         "  0 見せた  2 文書がない\n";
}

bool soka_plain_ok(const std::vector<std::string>& args) {
  Options o;
  return parse_args(args, o);
}

int soka_run(const std::vector<std::string>& args) {
  Options o;
  if (!parse_args(args, o)) {
    std::fputs(utf8_from_cp932(soka_help()).c_str(), stderr);
    return 2;
  }
  const std::string path = absolute_path(o.path);
  const std::string shown = cp932_from_utf8(path);
  std::vector<std::string> files;
  if (is_directory(path)) {
    files = documents_in(path);
    if (files.empty()) {
      voice_r("%s", shown);
      say(MSG_SOKA_NO_DOCUMENTS, shown);
      sibling_report(format1(message(MSG_SOKA_NO_DOCUMENTS).screen, shown));
      feedback().wait_key();
      return 2;
    }
  } else if (file_exists(path)) {
    files.push_back(path);
  } else {
    not_find_msg(shown, 1);
    sibling_report(format1(message(MSG_NAMED_FILE_NOT_FOUND).screen, shown));
    return 2;
  }
  std::vector<HeaderInfo> docs;
  for (const std::string& f : files) docs.push_back(read_header_info(f));
  for (const std::string& line : soka_text(docs, o.view)) sibling_report(line);
  if (!sibling.on_terminal) return 0;
  if (o.view == SokaView::catalog) {
    if (docs.size() == 1 && !docs[0].valid) {
      header_message(shown);
      return 2;
    }
    browse_catalogs(docs);
    return 0;
  }
  std::vector<ListRow> rows;
  for (const HeaderInfo& h : docs) {
    std::string spoken = shown_name(h);
    if (h.valid) spoken += format1(" %dﾍﾟｰｼﾞ", h.geometry.page_max);
    if (o.view == SokaView::titles) spoken += " " + single_bytes(h.fields[0]);
    rows.push_back({dir_row(h, o.view == SokaView::titles), spoken, spoken});
  }
  say(MSG_HEADER_INFO);
  show_list(o.view == SokaView::titles ? "DIR+書名 " + shown : "DIR " + shown, rows);
  return 0;
}

}  // namespace tavo
