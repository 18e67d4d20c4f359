#include "files/pages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/feedback.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "display/pin.h"
#include "edit/char_entry.h"
#include "edit/page_lines.h"
#include "base/file_kind.h"
#include "files/open_save.h"
#include "docfile/paths.h"
#include "files/document_io.h"
#include "formats/tvo_text.h"
#include "screen/fields.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "store/undo.h"

namespace tavo {

namespace {

// Texts with two numbers; numbers are never user text, so they are
// formatted here and the result is passed on as one argument.
std::string two_numbers(const char* fmt, int a, int b) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}

std::string three_numbers(const char* fmt, int a, int b, int c) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

int label_row() { return cfg.y_row + 2; }

void show_file_label(int kind, const std::string& shown) {
  std::string text = std::string(ctl_type[kind]) + "ファイル名：" + shown;
  vram_out(1, label_row(), con.color_type[c_gide], text.substr(0, cp932_fit(text.c_str(), 79)).c_str(), 1);
}

// A page line whose text is more than a page number (the number sign and
// digit cells): changing the lines per page would drop it.
bool holds_text(const uint8_t* b) {
  std::vector<std::string> tokens;
  std::string t;
  for (int i = 0;; ++i) {
    uint8_t c = b[i];
    if (c == 0 || c == FILLER || c == ' ') {
      if (!t.empty()) tokens.push_back(t);
      t.clear();
      if (c != ' ') break;
    } else {
      t += static_cast<char>(c);
    }
  }
  if (tokens.empty()) return false;
  if (tokens.size() > 1 || tokens[0].size() < 2 || tokens[0][0] != '#') return true;
  for (size_t i = 1; i < tokens[0].size(); ++i)
    if (tokens[0][i] < 'A' || tokens[0][i] > 'J') return true;
  return false;
}

// The first page (from 2) whose page line conv_page_row would free with
// text on it, or 0.
int page_line_with_text() {
  int pos = 1, page = 2;
  for (LINE_* p = doc.root ? doc.root->nxt_p : nullptr; p && p != doc.end_pt; p = p->nxt_p, ++pos) {
    if (pos % doc.page_row != 0) continue;
    if (holds_text(p->m_buf)) return page;
    ++page;
  }
  return 0;
}

}  // namespace

void save_data_sts() { file_id[0] = doc; }

void load_data_sts() {
  doc = file_id[0];
  file_id[0].new_file = -1;
}

int append_file_check() {
  const F_ID& f = file_id[0];
  int r = 1;
  if (doc.page_row != f.page_row) {
    r = ask(MSG_ASK_ROWS_DIFFER, 1) == 1 ? 1 : 0;
  } else if (doc.page_col != f.page_col) {
    r = ask(MSG_ASK_COLUMNS_DIFFER, 1) == 1 ? 1 : 0;
  }
  // The file's lines are read into the edited document's pages and width.
  doc.page_row = f.page_row;
  doc.page_col = f.page_col;
  return r;
}

std::string kana_header_text(const std::string& shown_path, int page_col, int page_row) {
  std::string h = ".FILE " + shown_path + "\r\n";
  char t[200];
  std::snprintf(t, sizeof t, ".type TEXT PG %d LN %d DT %d DK %d KT %d L2 %d TO %d GM %d UL %d EL %d\r\n",
                cfg.p_gyou_flg == 0 ? 1 : 0, cfg.line_no_flg == 0 ? 1 : 0, cfg.disp_type, cfg.daku_type, cfg.kana_type, cfg.level2_flg,
                cfg.totumen, cfg.spc_masu, cfg.underline_flg, conv.no_end_line);
  h += t;
  std::snprintf(t, sizeof t, ".rc   COL %d ROW %d\r\n", page_col, page_row);
  h += t;
  return h;
}

int kana_write_header() {
  // The UTF-8 text is read by people: its header lines only when asked for.
  if (dfile.kana_utf8 && !cfg.kana_header) return 1;
  std::string h = kana_file_text(kana_header_text(doc.path_name, doc.page_col, doc.page_row), dfile.kana_utf8);
  return std::fwrite(h.data(), 1, h.size(), dfile.outfp) == h.size() ? 1 : 0;
}

std::string kana_export_text(const BrailleText& text, const std::string& shown_path, bool utf8) {
  const int saved_end = conv.no_end_line;
  conv.no_end_line = 1;
  kana_state_reset();
  std::string cp932;
  if (!utf8 || cfg.kana_header) cp932 = kana_header_text(shown_path, text.cols, text.rows);
  // The lines a save writes, each of at least two cells; protected page
  // lines are no text.
  const int lines = saved_line_count(text);
  for (int i = 0; i < lines; ++i) {
    if (cfg.p_gyou_flg && i % text.rows == 0) continue;
    std::string cells = i < static_cast<int>(text.lines.size()) ? text.lines[static_cast<size_t>(i)] : std::string();
    while (!cells.empty() && cells.back() == ' ') cells.pop_back();
    while (cells.size() < 2) cells += ' ';
    cp932 += kana_line_text(reinterpret_cast<const uint8_t*>(cells.c_str()), i + 1, text.rows, text.cols) + "\r\n";
  }
  conv.no_end_line = saved_end;
  std::string out = kana_file_text(cp932, utf8);
  if (!utf8) out += '\x1A';
  return out;
}

int ask_begin_end(int fld, int* s_pge, int* e_pge) {
  for (;;) {
    if (fld != 2 && fld != 3) return fld;
    vram_out(45, label_row(), con.color_type[c_gide],
             two_numbers("[%3d]から[%3d]頁 [↑]戻る[ESC]中止", *s_pge, *e_pge).c_str(), 1);
    // Both fields' values, as the label beside them shows them.
    pin_disp_jis("%s", two_numbers("ｶｲｼ %-3d ｼｭｰﾘｮｰ %-3d", *s_pge, *e_pge));
    int* page = fld == 2 ? s_pge : e_pge;
    char field[8];
    std::snprintf(field, sizeof field, "%-3d", *page);
    say(fld == 2 ? MSG_START_PAGE_FIELD : MSG_END_PAGE_FIELD, field);
    if (cfg.beep_msg) s_beep();
    int save_ins = fields.insflg;
    fields.insflg = 0;
    gotoxy(fld == 2 ? 46 : 55, label_row());
    int k = Input(field, 1, 1);
    fields.insflg = save_ins;
    *page = std::atoi(field);
    if (fld == 2 && *page < 1) *page = 1;  // pages count from 1; an end before the start is refused below
    if (fld == 2) {
      if (k == 13 || k == DOWN)
        fld = 3;
      else if (k == 27)
        fld = 4;
      else if (k == UP)
        fld = 1;
    } else {
      if (k == 13) {
        if (*e_pge < *s_pge)
          t_beep();
        else
          return 5;
      } else if (k == 27) {
        fld = 4;
      } else if (k == UP) {
        fld = 2;
      }
    }
  }
}

int ask_rw_plus(int pge, int ask_sts) {
  const bool reading = ask_sts == 2;
  const int kind = reading ? re_file : (dfile.write_sts == ka_file ? ka_file : wr_file);
  int s = dfile.start_pge, e = dfile.end_pge;
  clear_sts_line();
  if (reading)
    saving.f_path.clear();
  else
    set_document_path("");
  int state = 1;
  for (;;) {
    show_file_label(reading ? re_file : wr_file, cp932_from_utf8(saving.f_path));
    switch (state) {
      case 1:
        if (cfg.beep_msg) s_beep();
        if (reading) {
          state = set_file_name(saving.f_path, re_file) ? 2 : 4;
        } else {
          state = ask_out_file_name(kind) ? 2 : 4;
          saving.f_path = doc.path_native;
        }
        break;
      case 2:
      case 3:
        state = ask_begin_end(state, &s, &e);
        break;
      case 4:
        if (cfg.beep_msg) d_beep();
        return 0;
      default: {
        const std::string shown = cp932_from_utf8(saving.f_path);
        int a;
        if (reading) {
          voice_r("%s", shown);
          voice("%s", three_numbers("ﾉ %dﾍﾟ'ｰｼﾞｶﾗ~ %d'ﾏﾃﾞｦ %dﾍﾟ'ｰｼﾞﾉ ﾏｴﾆ ｻｼｺﾐﾏ*ｽ YN", s, e, pge));
          if (cfg.j_com) pin_disp_jis("%s", shown + three_numbers(" ﾉ %dｶﾗ %dﾏﾃﾞｦ %d ﾉ ﾏｴﾆ ｻｼｺﾐﾏｽ YN", s, e, pge));
          a = askyn(2, "%s", "\"" + shown + "\"" + three_numbers("の P.%d - P.%d を %d 頁の前に差し込みます", s, e, pge));
        } else {
          if (doc.m_line / doc.page_row + 1 < s) {
            start_page_message(shown);
            state = 2;
            break;
          }
          voice("%s", two_numbers("ﾍﾟ'ｰｼﾞ %dｶﾗ~ %d'ﾏﾃﾞｦ", s, e));
          voice_r("%s", shown);
          voice("ﾆ ｶｷｺﾐﾏ*ｽ YN");
          if (cfg.j_com) pin_disp_jis("%s", two_numbers("%dｶﾗ %dﾏﾃﾞｦ ", s, e) + shown + " ﾆ ｶｷｺﾐﾏｽ YN");
          a = askyn(2, "%s", two_numbers("P.%d - P.%d を ", s, e) + "\"" + shown + "\" に書き出します");
        }
        if (a == 1) {
          dfile.start_pge = s;
          dfile.end_pge = e;
          if (cfg.beep_msg) d_beep();
          return 1;
        }
        if (a == 0) {
          state = 3;
        } else {
          if (cfg.beep_msg) s_beep();
          return 0;
        }
      }
    }
  }
}

int read_plus_main() {
  save_data_sts();
  const int pge = get_now_page(doc);
  dfile.start_pge = 1;
  dfile.end_pge = 999;
  int count = 0;
  if (ask_rw_plus(pge, 2)) {
    doc.root = nullptr;
    doc.m_line = 0;
    if (file_set(saving.f_path, re_file) == 1 && doc.root) {
      if (set_data(doc, file_id[0], pge)) {
        count = doc.m_line;
        file_id[0].update = 1;
      } else {
        clear_buff(doc, doc.root);  // the lines read could not be joined: they go
        clear_sts_line();
      }
    } else if (doc.root) {
      clear_buff(doc, doc.root);
      clear_sts_line();
    }
  }
  load_data_sts();
  doc.m_line += count;
  doc.page_max = doc.m_line / doc.page_row + 1;
  if (count > 0) {
    page_haed_ajust(doc, get_now_page(doc));
    page_gyou_syori(doc.now_line, DOWN, 1);
  }
  // The editing area always shows the document again: the prompts and the
  // selector covered it.
  one_page_conv();
  return count > 0 ? 1 : 0;
}

void read_plus() { read_plus_main(); }

namespace {

// Writing pages out and the kana export: the range goes through the save
// sequence under the name asked; the edited document is not changed.
void write_range() {
  save_data_sts();
  int saved_ro = cfg.read_only;
  cfg.read_only = 0;
  dfile.start_pge = get_now_page(doc);
  dfile.end_pge = 999;
  if (ask_rw_plus(0, 3)) {
    doc.update = 1;
    // The overwrite question was answered: an existing file is replaced,
    // and a name that was free must still be free.
    doc.new_file = file_exists(doc.path_native) ? 0 : 1;
    save_file();
  }
  load_data_sts();
  cfg.read_only = saved_ro;
  one_page_conv();
}

}  // namespace

void write_plus() { write_range(); }

void save_kana_file() {
  // The export's lines have no end mark, and its header says so.
  int saved_end = conv.no_end_line;
  conv.no_end_line = 1;
  dfile.write_sts = ka_file;
  kana_state_reset();  // the text starts with no open bracket or mode
  write_range();
  dfile.write_sts = 0;
  conv.no_end_line = saved_end;
}

void conv_line() {
  clear_sts_line();
  if (cfg.beep_msg) s_beep();
  if (pool.mem_full || cfg.no_edit) {
    say(MSG_CANNOT_CONVERT_NO_EDIT);
    scr.guide_flg = 0;
    return;
  }
  int value = doc.page_row;
  for (;;) {
    if (value < 10 || value > 99) value = 22;
    char field[4];
    std::snprintf(field, sizeof field, "%2d", value);
    say(MSG_LINE_COUNT_FIELD, field);
    vram_out(1, label_row(), con.color_type[c_gide], "行数変換 新行数 [  ] ESC:中止", 1);
    gotoxy(18, label_row());
    int k = Input(field, 1, 1);
    textattr(ATR_NEUTRAL);
    if (k == 27) break;
    value = std::atoi(field);
    if (k != 13) continue;
    if (value == doc.page_row) break;
    if (value < 5 || value > 99) {
      t_beep();
      continue;
    }
    int old_pages = doc.m_line / doc.page_row;
    int new_pages = (doc.m_line - old_pages) / (value - 1) + 1;
    if (doc.m_line + undo.u_line + new_pages - old_pages >= pool.max_line) {
      say(MSG_CONVERSION_OVERFLOWS);
      scr.guide_flg = 0;
      return;
    }
    voice("%s", two_numbers("ｷﾞｮｰｽｰｦ %d ｶﾗ %d ｷﾞｮｰﾆ ﾍﾝｶﾝ ｼﾏｽ", doc.page_row, value));
    pin_disp_jis("%s", two_numbers("ｷﾞｮｰｽｰｦ %d ｶﾗ %d ｷﾞｮｰﾆ ﾍﾝｶﾝ ｼﾏｽ", doc.page_row, value));
    int a = askyn(2, "%s", two_numbers("行数を %d 行から %d 行に変換します", doc.page_row, value));
    if (a == -1) break;
    if (a == 0) continue;
    // The page lines of the present layout go; text on one of them would go too.
    if (int page = page_line_with_text()) {
      say(MSG_PAGE_LINE_HAS_TEXT, page);
      scr.guide_flg = 0;
      return;
    }
    conv_page_row(value);
    break;
  }
  if (cfg.beep_msg) d_beep();
}

int ask_scope(int opt) {
  struct Scope {
    const char* speech;
    const char* what;
    const char* screen;
    const char* verb;
  };
  static const Scope kScopes[4] = {
      {"ｵﾝｾｲ ﾊﾝｲ %s", "ﾖﾐｱｹﾞ", "音声範囲読み上げ", "範囲を読み上げ"},
      {"RS232C %s", "ｼｭﾂﾘｮｸ", "RS232C %s 出力", "出力を開始し"},
      {"ﾌｧｲﾙ ｲﾝｻﾂ", "ﾌｧｲﾙ ｲﾝｻﾂ", "ファイル印刷", "印刷を行ない"},
      {"ﾍﾝｼｭｰ ﾃﾞｰﾀｰ ｲﾝｻﾂ", "ﾍﾝｼｭｰ ﾃﾞｰﾀｰ ｲﾝｻﾂ", "編集データー", "印刷を行ない"},
  };
  if (opt < 0 || opt > 3) return 0;
  const Scope& s = kScopes[opt];
  if (opt != 2) {
    dfile.start_pge = get_now_page(doc);
    dfile.end_pge = doc.m_line / doc.page_row + 1;
  }
  int s_pge = dfile.start_pge, e_pge = dfile.end_pge;
  voice(s.speech, s.what);
  pin_disp_jis(s.speech, s.what);
  int fld = 2;
  for (;;) {
    comment(s.screen, cfg.j_com ? " B.Note " : "点字印刷");
    if (ask_begin_end(fld, &s_pge, &e_pge) != 5) return 0;  // 5: the range was confirmed
    char text[96];
    std::snprintf(text, sizeof text, "ﾍﾟｰｼﾞ %d'ｶﾗ %d'ﾏﾃﾞｦ %s%sﾏ*ｽ YN", s_pge, e_pge, s.what, opt == 0 ? "" : "ｼ");
    voice("%s", text);
    if (opt == 1 && cfg.j_com) {
      std::snprintf(text, sizeof text, "rs232c %dｶﾗ %d ﾏﾃﾞｦ ｼｭﾂﾘｮｸ YN", s_pge, e_pge);
      pin_disp_jis("%s", text);
    }
    std::snprintf(text, sizeof text, "P.%d - P.%d の%sます", s_pge, e_pge, s.verb);
    int a = askyn(2, "%s", text);
    if (a == 1) {
      dfile.start_pge = s_pge;
      dfile.end_pge = e_pge;
      return 1;
    }
    if (a == -1) {
      if (cfg.beep_msg) d_beep();
      return 0;
    }
    fld = 3;
  }
}

}  // namespace tavo
