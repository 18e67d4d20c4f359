#include "files/selector.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "programs/external.h"
#include "base/feedback.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "display/pin.h"
#include "files/catalog.h"
#include "files/disk.h"
#include "docfile/drives.h"
#include "base/file_kind.h"
#include "files/open_save.h"
#include "docfile/paths.h"
#include "screen/fields.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {

Selector sel;
const int col_tbl[11] = {0xE0, 0xE0, 0xC0, 0xE0, 0xE0, 0x60, 0x80, 0xA0, 0xC0, 0xE0, 0xE0};

namespace {

constexpr int kHighlight = 197;
constexpr int kColumns = 5;


bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

int fold(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// Rows of entries the screen shows at once: the editing area less one row,
// so that the bottom bar stays above the comment line.
int visible_rows() { return std::max(cfg.y_row - 1, 1); }

int shown_rows() {
  int rows = (sel.dir_file_count + kColumns - 1) / kColumns;
  return std::min(std::max(rows, 1), visible_rows());
}

bool is_parent(const DIR_FILE& e) { return e.flg == 2 && e.real == ".."; }

void restore_saved_screen() {
  if (!sel.have_saved_screen) return;
  con.vram = sel.saved_screen;
  gotoxy(sel.saved_screen.cur_x, sel.saved_screen.cur_y);
}

void draw_bar(int row, int kind) {
  std::string bar(80, '=');
  vram_out(1, row, col_tbl[kind] | 1, bar.c_str(), 0);
}

void disp_dir_top(int sts, int kind) {
  if (sts == 0) {
    draw_bar(1, kind);
    std::string dir = cp932_from_utf8(current_dir());
    std::string text = format1(" %s == <<", ctl_type[kind]);
    // A long directory keeps its end, the part that tells where one is.
    int room = 76 - static_cast<int>(text.size()) - 3;
    if (static_cast<int>(dir.size()) > room) dir = ".." + shown_tail(dir, room - 2);
    text += dir + ">> ";
    vram_out(3, 1, col_tbl[kind] | 1, text.c_str(), 0);
  } else if (sts == 1) {
    int row = shown_rows() + 2;
    draw_bar(row, kind);
    vram_out(3, row, col_tbl[kind] | 1, " [TAB]:ドライブ変更 [HELP]or[1]-[6]:目録表示 ", 0);
    if (kind == dl_file || kind == pr_file) vram_out(56, row, col_tbl[kind] | 1, " [SPACE]で複数指定可 ", 0);
  } else {
    int row = cfg.y_row + 2;
    draw_bar(row, kind);
    vram_out(3, row, col_tbl[kind] | 1, " ドライブ選択  ", 0);
    for (int i = 0; i < std::min(drives.max_disk, 20); ++i) {
      if (!drive_mapped(i)) continue;
      char letter[3] = {static_cast<char>(0x82), static_cast<char>(0x60 + i), 0};
      vram_out(18 + 3 * i, row, col_tbl[kind] | 1, letter, 0);
    }
  }
}

// The text an entry shows: its mark and its display form.
std::string entry_text(const DIR_FILE& e) {
  std::string mark = (e.flg == 1 && sel.multi_sele) ? "*" : " ";
  if (is_parent(e)) return mark + "<親ﾃﾞｨﾚｸﾄﾘ>  ";
  return mark + e.f_name;
}

void draw_entry(int i, bool highlight) {
  if (i < 0 || i >= sel.dir_file_count) return;
  int row = i / kColumns - sel.list_top;
  if (row < 0 || row >= visible_rows()) return;
  vram_out(3 + 16 * (i % kColumns), 2 + row, highlight ? kHighlight : con.color_type[c_gide], entry_text(sel.dir_file[i]).c_str(), 0);
}

// The full name of an entry as spoken and shown on the comment line.
std::string spoken_name(const DIR_FILE& e) {
  if (is_parent(e)) return "<..>";
  std::string n = cp932_from_utf8(e.real);
  return e.flg == 2 ? "<" + n + ">" : n;
}

void speak_entry(const DIR_FILE& e) {
  if (e.flg == 2) {
    voice_r("%s", spoken_name(e));
    return;
  }
  voice_r("%s", cp932_from_utf8(base_part(e.real)));
  std::string ext = ext_part(e.real);
  if (!ext.empty()) voice_r("%s", cp932_from_utf8("." + ext));
}

bool by_display_form(const DIR_FILE& a, const DIR_FILE& b) {
  if (is_parent(a) != is_parent(b)) return is_parent(a);
  int c = std::memcmp(a.f_name, b.f_name, 13);
  if (c != 0) return c < 0;
  return a.real < b.real;
}

DIR_FILE make_entry(const std::string& real, bool directory) {
  DIR_FILE e{};
  std::string form = display_form(real, directory);
  std::memcpy(e.f_name, form.data(), 13);
  e.f_name[13] = 0;
  e.flg = directory ? 2 : 0;
  e.real = real;
  return e;
}

// Whether a file of the directory answers the typed name part.
bool file_wanted(const std::string& pattern, const std::string& name, const char* group) {
  bool wild = has_wildcard(pattern);
  if (group) {  // a name without extension: the document files of that name
    if (!ext_is(name, group)) return false;
    std::string base = base_part(name);
    return wild ? name_matches(pattern, base) : base == pattern;
  }
  if (wild) return name_matches(pattern, name);
  return base_part(name) == base_part(pattern) && strcasecmp(ext_part(name).c_str(), ext_part(pattern).c_str()) == 0;
}

// The drive bar takes the whole comment row.
void clear_bar_row() {
  clear_sts_line();
  gotoxy(80, cfg.y_row + 2);
  textattr(ATR_NEUTRAL);
  clreol();
}

void put_back_org_path() {
  if (!sel.org_path.empty() && dir_ready(sel.org_path)) set_current_dir(sel.org_path);
}

}  // namespace

void selector_reset() {
  sel = Selector{};
}

std::string display_form(const std::string& real, bool directory) {
  if (real == "..") return cp932_padded("<..>", 13);
  if (directory) return cp932_padded("<" + cp932_from_utf8(real) + ">", 13);
  std::string ext = ext_part(real);
  return cp932_padded(cp932_from_utf8(base_part(real)), 8) +
         cp932_padded(ext.empty() ? "" : cp932_from_utf8("." + ext), 5);
}

bool name_matches(const std::string& pattern, const std::string& name) {
  // "*.*" reads as "every name", as on the system the names come from.
  std::string p = pattern;
  if (p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0) {
    std::string stem = p.substr(0, p.size() - 2);
    if (name_matches(stem, name)) return true;
  }
  size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
  auto eq = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (ni < name.size()) {
    if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && eq(p[pi], name[ni])))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

std::string set_full_path(const DIR_FILE& e) {
  std::string dir = current_dir();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + e.real;
}

bool path_set(std::string& path) {
  std::string p = path;
  if (!has_wildcard(p) && !p.empty() && is_directory(p)) p += p.back() == '/' ? "*" : "/*";
  std::string dir = dir_part(p), name = name_part(p);
  bool entered = dir.empty() || set_current_dir(without_slash(dir));
  sel.srcdrv = current_drive();
  std::string cwd = current_dir();
  if (cwd.empty() || cwd.back() != '/') cwd += '/';
  if (name.empty()) name = "*";
  path = cwd + name;
  return entered;
}

int get_dir(std::string& buf, int kind) {
  bool entered = path_set(buf);
  sel.dir_file.clear();
  sel.dir_file_count = 0;
  sel.start_cnt = 0;
  sel.list_top = 0;
  // A directory that could not be entered has nothing in it for this name.
  if (!entered) return 0;
  std::string pattern = name_part(buf);
  bool no_file_name = has_wildcard(pattern);
  std::string cwd = dir_part(buf);

  std::vector<DIR_FILE> dirs;
  std::vector<std::vector<DIR_FILE>> groups(ext_part(pattern).empty() ? 3 : 1);
  static const char* const kGroups[3] = {"BAK", "TVO", "NAB"};
  bool exact = !no_file_name && !ext_part(pattern).empty() && file_exists(cwd + pattern) && !is_directory(cwd + pattern);
  if (DIR* d = ::opendir(cwd.c_str())) {
    while (dirent* de = ::readdir(d)) {
      std::string n = de->d_name;
      if (n == ".") continue;
      if (n == "..") {
        if (cwd != "/") dirs.push_back(make_entry(n, true));
        continue;
      }
      if (n[0] == '.') continue;  // hidden, as such files are on this system
      bool directory;
      if (de->d_type == DT_DIR) {
        directory = true;
      } else if (de->d_type == DT_REG) {
        directory = false;
      } else {
        struct stat st;
        if (::stat((cwd + n).c_str(), &st) != 0) continue;
        if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
        directory = S_ISDIR(st.st_mode);
      }
      if (directory) {
        dirs.push_back(make_entry(n, true));
      } else if (groups.size() == 1) {
        if (exact ? n == pattern : file_wanted(pattern, n, nullptr)) groups[0].push_back(make_entry(n, false));
      } else {
        for (int g = kind == dl_file ? 0 : 1; g < 3; ++g)
          if (file_wanted(pattern, n, kGroups[g])) groups[g].push_back(make_entry(n, false));
      }
    }
    ::closedir(d);
  }
  std::sort(dirs.begin(), dirs.end(), by_display_form);
  sel.start_cnt = static_cast<int>(dirs.size());
  sel.dir_file = std::move(dirs);
  int files = 0;
  for (auto& g : groups) {
    std::sort(g.begin(), g.end(), by_display_form);
    files += static_cast<int>(g.size());
    for (auto& e : g) sel.dir_file.push_back(std::move(e));
  }
  sel.dir_file_count = static_cast<int>(sel.dir_file.size());
  if (files == 1 && !no_file_name) buf = cwd + sel.dir_file[sel.start_cnt].real;
  if (sel.dir_file_count == 0) return no_file_name ? 0 : 1;
  if (files == 0) return no_file_name ? 3 : 1;
  if (files == 1) return no_file_name ? 3 : 2;
  return 3;
}

void disp_dir_file(int kind) {
  int rows = shown_rows();
  for (int r = 2; r <= rows + 2 && r <= SCREEN_H; ++r) {
    gotoxy(1, r);
    textattr(con.color_type[c_gide]);
    clreol();
  }
  textattr(ATR_NEUTRAL);
  disp_dir_top(0, kind);
  for (int i = sel.list_top * kColumns; i < sel.dir_file_count && i < (sel.list_top + rows) * kColumns; ++i) draw_entry(i, false);
  disp_dir_top(1, kind);
}

void redraw_after_selector(int kind) {
  if (sel.have_saved_screen) {
    restore_saved_screen();
    return;
  }
  if (doc.max_edit && doc.root && !run.first) {
    int guide = scr.kana_guide;
    scr.kana_guide = 0;
    one_page_conv();
    scr.kana_guide = guide;
    if (kind == mk_file) disp_fld();
  }
}

void show_name_label(int kind) {
  clear_sts_line();
  vram_out(1, cfg.y_row + 2, con.color_type[c_gide], (std::string(ctl_type[kind]) + "ファイル名：").c_str(), 0);
}

namespace {

// Shows the catalog of a file (or of a directory) with the header program.
void disp_header(const std::string& path, int kind, int key) {
  say(MSG_HEADER_INFO);
  if (cfg.beep_msg) s_beep();
  if (key == HELP) {
    say(MSG_HEADER_CHOICES);
    for (;;) {
      key = input1();
      if (key == 27) break;
      if (key >= '1' && key <= '6') break;
    }
  }
  if (key != 27) {  // ESC at the choices skips only the display
    std::vector<std::string> params = {"/P"};
    if (key == '1' || key == '4') params.push_back("/D");
    if (key == '2' || key == '5') params.push_back("/O");
    params.push_back(key <= '3' ? path : current_dir());
    do_user_cmd(hd_file, params);
  }
  clear_sts_line();
  show_name_label(kind);
  if (cfg.beep_msg) d_beep();
}

}  // namespace

int select_file1(std::string& buf, int kind) {
  const std::string keep = name_part(buf);
  for (;;) {  // a new list
    if (sel.dir_file_count == 0) return 0;
    int cur = sel.start_cnt < sel.dir_file_count ? sel.start_cnt : 0;
    sel.list_top = 0;
    bool new_list = false;
    while (!new_list) {  // the same list, drawn again
      say(MSG_FILER);
      disp_dir_file(kind);
      int prev = -1;
      for (;;) {
        int top = sel.list_top;
        int row = cur / kColumns;
        if (row < sel.list_top) sel.list_top = row;
        if (row >= sel.list_top + visible_rows()) sel.list_top = row - visible_rows() + 1;
        if (sel.list_top != top) {
          disp_dir_file(kind);
          prev = -1;
        }
        if (prev != cur) draw_entry(prev, false);
        draw_entry(cur, true);
        prev = cur;
        const DIR_FILE& e = sel.dir_file[cur];
        bool marked = e.flg == 1 && sel.multi_sele;
        if (marked) say(MSG_MARKED);
        speak_entry(e);
        if (cfg.voice_flg || cfg.beep_msg) comment("選択 %s", (marked ? "*" : " ") + spoken_name(e));
        if (cfg.j_com) pin_disp_jis("%s", (marked ? "､* " : "") + spoken_name(e));
        gotoxy(3 + 16 * (cur % kColumns), 2 + cur / kColumns - sel.list_top);
        int k = fold(input1());
        voice_cmd_set(VC_CAN1);
        int n = sel.dir_file_count;
        int col = cur % kColumns;
        if (k == RIGHT || k == BN_SR) {
          cur = cur + 1 < n ? cur + 1 : 0;
        } else if (k == LEFT || k == BN_SL) {
          cur = cur > 0 ? cur - 1 : n - 1;
        } else if (k == UP) {
          if (cur >= kColumns) {
            cur -= kColumns;
          } else {
            int last = (n - 1) / kColumns;
            if (last * kColumns + col >= n) --last;
            if (last >= 0) cur = last * kColumns + col;
          }
        } else if (k == DOWN) {
          cur = cur + kColumns < n ? cur + kColumns : col;
        } else if (k == ' ') {
          if (sel.multi_sele && sel.dir_file[cur].flg != 2) sel.dir_file[cur].flg ^= 1;
        } else if (k == 13) {
          if (sel.dir_file[cur].flg != 2) {
            buf = set_full_path(sel.dir_file[cur]);
            return 1;
          }
          restore_saved_screen();
          std::string back = current_dir();
          std::string next = set_full_path(sel.dir_file[cur]) + "/" + keep;
          if (get_dir(next, kind) == 0) {
            not_find_msg("", 0);
            std::string again = back + "/" + keep;
            get_dir(again, kind);
          }
          new_list = true;
          break;
        } else if ((k >= '1' && k <= '6') || k == HELP) {
          if (sel.dir_file[cur].flg != 2) {
            disp_header(set_full_path(sel.dir_file[cur]), kind, k);
            break;  // the same list again
          }
        } else if (k == 9 || k == 'D') {
          restore_saved_screen();
          std::string name = keep;
          int r = chenge_drive(name, kind);
          if (r == -1) {
            not_find_msg("", 0);
            return 0;
          }
          if (r == 1) new_list = true;
          break;
        } else if (k == 27) {
          return 0;
        }
      }
    }
  }
}

int chenge_drive(std::string& buf, int kind) {
  const std::string keep = name_part(buf);
  int cur = current_drive();
  if (!drive_mapped(cur)) {
    cur = 0;
    while (cur < DRIVES && !drive_mapped(cur)) ++cur;
  }
  disp_dir_top(2, kind);
  int prev = -1;
  for (;;) {
    char letter[3] = {static_cast<char>(0x82), static_cast<char>(0x60 + prev), 0};
    if (prev >= 0 && prev < 20) vram_out(18 + 3 * prev, cfg.y_row + 2, col_tbl[kind] | 1, letter, 0);
    letter[1] = static_cast<char>(0x60 + cur);
    if (cur < 20) vram_out(18 + 3 * cur, cfg.y_row + 2, col_tbl[kind] | 5, letter, 0);
    prev = cur;
    char name[2] = {static_cast<char>('A' + cur), 0};
    say(MSG_DRIVE, name);
    int k = fold(input1());
    if (k == RIGHT || k == BN_SR || k == LEFT || k == BN_SL) {
      int step = (k == RIGHT || k == BN_SR) ? 1 : -1;
      int next = cur + step;
      while (next >= 0 && next < drives.max_disk && !drive_mapped(next)) next += step;
      if (next < 0 || next >= drives.max_disk)
        s_beep();
      else
        cur = next;
    } else if (k >= 'A' && k <= 'Z') {
      if (k - 'A' < drives.max_disk && drive_mapped(k - 'A')) cur = k - 'A';
    } else if (k == 27) {
      clear_bar_row();
      return 0;
    } else if (k == 13) {
      if (disk_sts_check(cur, 0)) break;
      disp_dir_top(2, kind);
    }
  }
  sel.srcdrv = cur;
  select_drive(cur);
  buf = keep.empty() ? "*" : keep;
  int r = get_dir(buf, kind);
  clear_bar_row();
  return r != 0 ? 1 : -1;
}

int select_file(std::string& buf, int kind) {
  sel.saved_screen = con.vram;
  sel.have_saved_screen = true;
  std::string path;
  for (char c : buf) path += static_cast<uint8_t>(c) < 0x20 || c == 0x7F ? '_' : c;
  path = resolve_drive_prefix(expand_home(path));
  if (!path.empty()) {
    std::string where = path.back() == '/' || is_directory(path) ? path : dir_part(path);
    sel.srcdrv = drive_of(where.empty() ? current_dir() : absolute_path(where));
  } else {
    sel.srcdrv = current_drive();
  }
  int result = 0;
  if (sel.srcdrv < 0 || disk_sts_check(sel.srcdrv, 0)) {
    sel.org_path = current_dir();
    switch (get_dir(path, kind)) {
      case 0:
        not_find_msg("", 0);
        break;
      case 1:
      case 2:
        result = 1;
        break;
      default:
        result = select_file1(path, kind);
        break;
    }
    if (result == 1)
      buf = path;
    else
      put_back_org_path();
  }
  redraw_after_selector(kind);
  sel.have_saved_screen = false;
  return result;
}

}  // namespace tavo
