#include "files/catalog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/feedback.h"
#include "base/settings.h"
#include "base/file_kind.h"
#include "files/open_save.h"
#include "files/document_io.h"
#include "screen/fields.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "docfile/paths.h"
#include "platform/cp932.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "screen/status.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

Catalog catalog;

const F_INFO fld[CATALOG_FIELDS + 1] = {
    {5, 3, "【書    名】", 19, 3, 50, 0, "［", "］", catalog.catalog_value[0], catalog.catalog_work[0], "ﾀﾞｲﾒｲ"},
    {5, 4, "【ｻﾌﾞ ﾀｲﾄﾙ】", 19, 4, 50, 0, "［", "］", catalog.catalog_value[1], catalog.catalog_work[1], "ｻﾌﾞﾀｲﾄﾙ"},
    {5, 5, "【著    者】", 19, 5, 50, 0, "［", "］", catalog.catalog_value[2], catalog.catalog_work[2], "ﾁｮｼｬ"},
    {5, 6, "【出 版 社】", 19, 6, 50, 0, "［", "］", catalog.catalog_value[3], catalog.catalog_work[3], "ｼｭｯﾊﾟﾝｼｬ"},
    {5, 7, "【発 行 日】", 19, 7, 20, 0, "［", "］", catalog.catalog_value[4], catalog.catalog_work[4], "ﾊｯｺｰﾋﾞ"},
    {5, 8, "【図書ｺｰﾄﾞ】", 19, 8, 36, 0, "［", "］", catalog.catalog_value[5], catalog.catalog_work[5], "ﾄｼｮｺｰﾄﾞ"},
    {5, 9, "【点    訳】", 19, 9, 36, 0, "［", "］", catalog.catalog_value[6], catalog.catalog_work[6], "ﾃﾝﾔｸ"},
    {5, 10, "【校    正】", 19, 10, 36, 0, "［", "］", catalog.catalog_value[7], catalog.catalog_work[7], "ｺｰｾｲ"},
    {5, 11, "【作 成 日】", 19, 11, 20, 0, "［", "］", catalog.catalog_value[8], catalog.catalog_work[8], "ｻｸｾｰﾋﾞ"},
    {5, 12, "【備    考】", 19, 12, 50, 0, "［", "］", catalog.catalog_value[9], catalog.catalog_work[9], "ﾋﾞｺｰ 1"},
    {5, 13, "", 19, 13, 50, 0, "［", "］", catalog.catalog_value[10], catalog.catalog_work[10], "ﾋﾞｺｰ 2"},
    {-1, 0, "", 0, 0, 0, 0, "", "", nullptr, nullptr, ""},
};

namespace {

constexpr int kFrame = 161;
constexpr int kText = 225;

bool work_differs() {
  for (int i = 0; i < CATALOG_FIELDS; ++i)
    if (std::memcmp(fld[i].work, fld[i].data, fld[i].len) != 0) return true;
  return false;
}

void bar(int row, const char* text) {
  std::string b(80, '=');
  vram_out(1, row, kFrame, b.c_str(), 0);
  if (text) vram_out(5, row, kFrame, text, 0);
}

}  // namespace

void catalog_clear() {
  for (int i = 0; i < CATALOG_FIELDS; ++i) {
    std::memset(catalog.catalog_value[i], ' ', fld[i].len);
    catalog.catalog_value[i][fld[i].len] = 0;
    std::memcpy(catalog.catalog_work[i], catalog.catalog_value[i], fld[i].len + 1);
  }
}

void voice_not_kanji(const char* text) {
  std::string out;
  for (int i = 0; i < 80 && text[i]; ++i) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (cp932_is_lead(c) && text[i + 1] && cp932_is_trail(static_cast<uint8_t>(text[i + 1]))) {
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) continue;
    out += static_cast<char>(c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (!out.empty()) voice("%s", out);
}

void disp_fld() {
  bar(2, " 《目録入力》 [ﾘﾀｰﾝ][↓][↑]:キーで移動 [ESC]:終了 [TAB]:目録複写 ");
  for (const F_INFO* f = fld; f->dx != -1; ++f) {
    gotoxy(1, f->dy);
    textattr(ATR_NEUTRAL);
    clreol();
    vram_out(f->dx, f->dy, kFrame, f->msg, 0);
    vram_out(f->ix - 2, f->iy, kFrame, f->k_bgn, 0);
    vram_out(f->ix, f->iy, kText, f->work, 0);
    vram_out(f->ix + f->len, f->iy, kFrame, f->k_end, 0);
  }
  bar(14, nullptr);
}

void copy_header() {
  std::string name(64, ' ');
  if (set_file_name(name, mk_file)) {
    const std::string shown = cp932_from_utf8(name);
    FILE* f = open_regular_file(name);
    if (!f) {
      not_find_msg(shown, 1);
    } else {
      if (read_first_line(f)) {
        int row = doc.page_row, col = doc.page_col, max = doc.page_max;
        if (check_header()) {
          voice_r("%s", shown);
          if (ask(MSG_ASK_COPY_CATALOG, 2, shown) == 1) read_hed_fld(0);
        } else {
          header_message(shown);
        }
        doc.page_row = row;
        doc.page_col = col;
        doc.page_max = max;
      }
      std::fclose(f);
    }
  }
  disp_fld();
  clear_sts_line();
  say(MSG_CATALOG_SCREEN);
}

void input_fld() {
  // The guide on the comment line alone, after what covered it.
  auto show_guide = [] { comment(message(MSG_CATALOG_INPUT).screen); };
  say(MSG_CATALOG_INPUT);
  int cur = 0;
  for (;;) {
    bool done = false;
    while (!done) {
      const F_INFO& f = fld[cur];
      voice("%s", f.v_msg);
      voice_not_kanji(f.work);
      gotoxy(f.ix, f.iy);
      int save_tab = fields.tab_key;
      fields.tab_key = 1;
      int k = Input(f.work, f.type, -1);
      fields.tab_key = save_tab;
      if (k == 9 || k == 0) {
        copy_header();
        show_guide();
      } else if (k == 13) {
        if (cur + 1 < CATALOG_FIELDS)
          ++cur;
        else
          done = true;
      } else if (k == DOWN) {
        if (cur + 1 < CATALOG_FIELDS) ++cur;
      } else if (k == UP) {
        if (cur > 0) --cur;
      } else if (k == 27) {
        done = true;
      }
    }
    int a = ask(MSG_ASK_CATALOG_OK, 2);
    if (a == 1) {
      for (const F_INFO* f = fld; f->dx != -1; ++f) std::memcpy(f->data, f->work, f->len + 1);
      doc.update = 1;
      say(MSG_CATALOG_STORED);
      return;
    }
    if (a == 0) {
      say(MSG_CATALOG_INPUT_AGAIN);
      continue;
    }
    if (!work_differs()) return;
    if (ask(MSG_ASK_DROP_CATALOG_CHANGES, 2) == 1) {
      say(MSG_CATALOG_CHANGES_DROPPED);
      return;
    }
    show_guide();
  }
}

void mokuroku() {
  int save_row = cfg.y_row;
  if (cfg.y_row != 21) {
    for (int r : {19, 20}) {
      gotoxy(1, r);
      clreol();
    }
    cfg.y_row = 21;
    textmode(3);
    bottom_guide(0);
  }
  for (const F_INFO* f = fld; f->dx != -1; ++f) std::memcpy(f->work, f->data, f->len + 1);
  disp_fld();
  input_fld();
  cfg.y_row = save_row;
  drow_full_scrn();
}

void file_header() { mokuroku(); }

}  // namespace tavo
