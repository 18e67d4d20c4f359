#include "fepo/def_model.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tavo {

// ｳ ｷ ﾁ are the half-width katakana options.
const char DEF_OPTION_LETTERS[] = "RABCDEFGIJKLMNOPQSTUVWXYZ!#%(,-.:=@[_\xB3\xB7\xC1";

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool is_section_line(const std::string& t) { return !t.empty() && t[0] == '*'; }

// The last line of a section's body (or its header line when it has none);
// -1 when the file has no such section.
int last_line_of(const DefFile& f, int section) {
  std::vector<int> sec = def_sections(f);
  int last = -1;
  for (size_t i = 0; i < f.lines.size(); ++i)
    if (sec[i] == section) last = static_cast<int>(i);
  return last;
}

// Adds a line at the end of a section (or the section and the line at the
// end of the file).
void add_line(DefFile& f, int section, const std::string& text) {
  auto ended = [&](size_t i) {
    if (f.lines[i].end.empty()) f.lines[i].end = f.newline;
  };
  int at = last_line_of(f, section);
  if (at < 0) {
    if (!f.lines.empty()) ended(f.lines.size() - 1);
    f.lines.push_back({"*" + std::to_string(section), f.newline});
    f.lines.push_back({text, f.newline});
    return;
  }
  ended(static_cast<size_t>(at));
  f.lines.insert(f.lines.begin() + at + 1, DefLine{text, f.newline});
}

// The value a section-1 or section-3 line sets for its leading number, as
// the editor reads it; -1 when it sets nothing.
int leading_number(const std::string& t) {
  if (t.empty() || !digit(t[0])) return -1;
  return std::atoi(t.c_str());
}

const char* value_part(const char* buf) {
  const char* p = buf[1] ? buf + 2 : buf + 1;
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

struct PrintRange {
  int min, max, offset;
};
constexpr PrintRange kPrint[6] = {{0, 2, 0}, {0, 1, 12}, {0, 6, 5}, {0, 99, 0}, {0, 3, 14}, {1, 99, 0}};

int* print_field(DefValues& v, int n) {
  int* f[6] = {&v.print_src, &v.print_p12, &v.print_dpr, &v.print_margin, &v.print_bot, &v.print_busuu};
  return f[n];
}

// Sets a numbered line of a section: the last line that sets it now, or a
// new one.
void set_numbered(DefFile& f, int section, int n, const std::string& text, bool (*sets)(const std::string&, int)) {
  std::vector<int> sec = def_sections(f);
  int found = -1;
  for (size_t i = 0; i < f.lines.size(); ++i)
    if (sec[i] == section && !is_section_line(f.lines[i].text) && sets(f.lines[i].text, n)) found = static_cast<int>(i);
  if (found >= 0)
    f.lines[static_cast<size_t>(found)].text = text;
  else
    add_line(f, section, text);
}

bool sets_colour(const std::string& t, int role) {
  if (leading_number(t) != role || role > 9) return false;
  const char* p = value_part(t.c_str());
  return digit(p[0]);
}

bool sets_print(const std::string& t, int n) {
  if (leading_number(t) != n || n > 5) return false;
  int v = std::atoi(value_part(t.c_str()));
  return v >= kPrint[n].min && v <= kPrint[n].max;
}

void set_tabs(DefFile& f, const int* tabs) {
  std::string list;
  for (int i = 0; i < 65; ++i)
    if (tabs[i]) list += (list.empty() ? "" : " ") + std::to_string(i + 1);
  std::vector<int> sec = def_sections(f);
  int first = -1;
  for (size_t i = 0; i < f.lines.size();) {
    if (sec[i] != 2 || is_section_line(f.lines[i].text)) {
      ++i;
      continue;
    }
    // The stops go; anything else on the line stays.
    std::string kept;
    const std::string& t = f.lines[i].text;
    size_t a = 0;
    while (a <= t.size()) {
      size_t b = t.find_first_of(" ,\t", a);
      if (b == std::string::npos) b = t.size();
      std::string tok = t.substr(a, b - a);
      int v = std::atoi(tok.c_str());
      if (!tok.empty() && !(v > 0 && v < 66)) kept += (kept.empty() ? "" : " ") + tok;
      a = b + 1;
    }
    if (first < 0) {
      first = static_cast<int>(i);
      f.lines[i].text = list + (kept.empty() || list.empty() ? "" : " ") + kept;
      ++i;
    } else if (kept.empty()) {
      f.lines.erase(f.lines.begin() + static_cast<long>(i));
      sec.erase(sec.begin() + static_cast<long>(i));
    } else {
      f.lines[i].text = kept;
      ++i;
    }
  }
  if (first < 0 && !list.empty()) add_line(f, 2, list);
}

}  // namespace

DefFile read_def(std::string_view bytes) {
  DefFile f;
  bool newline_known = false;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t j = bytes.find_first_of("\r\n", i);
    if (j == std::string_view::npos) {
      f.lines.push_back({std::string(bytes.substr(i)), ""});
      break;
    }
    size_t k = bytes.compare(j, 2, "\r\n") == 0 ? j + 2 : j + 1;
    f.lines.push_back({std::string(bytes.substr(i, j - i)), std::string(bytes.substr(j, k - j))});
    if (!newline_known) {
      f.newline = f.lines.back().end;
      newline_known = true;
    }
    i = k;
  }
  return f;
}

std::string def_bytes(const DefFile& f) {
  std::string out;
  for (const DefLine& l : f.lines) out += l.text + l.end;
  return out;
}

std::vector<int> def_sections(const DefFile& f) {
  std::vector<int> out;
  int section = -1;
  for (const DefLine& l : f.lines) {
    if (is_section_line(l.text)) section = l.text.size() > 1 && l.text[1] >= '0' && l.text[1] <= '3' ? l.text[1] - '0' : -1;
    out.push_back(section);
  }
  return out;
}

namespace {

DefValues normalized(DefValues v) {
  if (!v.voice_flg) v.v_speed = v.speed_set = 0;
  if (!v.j_com) v.bn_kisyu = 0;
  return v;
}

}  // namespace

bool same_settings(const DefValues& a, const DefValues& b) { return normalized(a) == normalized(b); }

bool option_differs(char letter, const DefValues& x, const DefValues& y) {
  const DefValues a = normalized(x), b = normalized(y);
  switch (static_cast<unsigned char>(letter)) {
    case 'A': return a.beep_msg != b.beep_msg;
    case 'B': return a.back_up != b.back_up;
    case 'C': return a.click != b.click;
    case 'D': return a.disp_type != b.disp_type;
    case 'E': return a.level2_flg != b.level2_flg;
    case 'F': return a.back_color_flg != b.back_color_flg;
    case 'G': return a.line_no_flg != b.line_no_flg;
    case 'I': return a.voice_char_flg != b.voice_char_flg;
    case 'J': return a.j_com != b.j_com || a.pin_di_mode != b.pin_di_mode || a.bn_kisyu != b.bn_kisyu;
    case 'K': return a.kytype != b.kytype;
    case 'L': return a.jump_line != b.jump_line;
    case 'M': return a.menu_mode != b.menu_mode;
    case 'N': return a.n_page_col != b.n_page_col || a.n_page_row != b.n_page_row;
    case 'O': return a.read_only != b.read_only;
    case 'P': return a.p_gyou_flg != b.p_gyou_flg;
    case 'Q': return a.key_kr6_flg != b.key_kr6_flg || a.key_kr_flg != b.key_kr_flg || a.osekkai != b.osekkai;
    case 'R': return a.totumen != b.totumen;
    case 'S': return a.one_space != b.one_space;
    case 'T': return a.y_row != b.y_row;
    case 'U': return a.underline_flg != b.underline_flg;
    case 'V': return a.voice_flg != b.voice_flg || a.v_speed != b.v_speed || a.speed_set != b.speed_set;
    case 'W': return a.profile != b.profile;
    case 'X': return a.font_type != b.font_type;
    case 'Y': return a.yomi != b.yomi;
    case 'Z': return a.voice_all_time != b.voice_all_time;
    case '!': return a.v_input_type != b.v_input_type;
    case '#': return a.check_file != b.check_file;
    case '%': return a.v_cancel != b.v_cancel;
    case '(': return a.rs_speed != b.rs_speed;
    case ',': return a.v_ikitugi != b.v_ikitugi;
    case '-': return a.nif_guide != b.nif_guide;
    case '.': return a.beep_pos != b.beep_pos;
    case ':': return a.daku_type != b.daku_type;
    case '=': return a.pr_font_set != b.pr_font_set;
    case '@': return a.cur_brink != b.cur_brink;
    case '[': return a.set_drv != b.set_drv;
    case '_': return a.spc_masu != b.spc_masu;
    case 0xB3: return a.check_uon != b.check_uon;
    case 0xB7: return a.page_updn_flg != b.page_updn_flg;
    case 0xC1: return a.check_cyoon != b.check_cyoon;
    default: return false;
  }
}

std::string option_tokens(char letter, const DefValues& base, const DefValues& w) {
  auto toggle = [&](int from, int to) { return from != to ? std::string(1, letter) : std::string(); };
  auto cycle = [&](int from, int to, int n) { return std::string(static_cast<size_t>(((to - from) % n + n) % n), letter); };
  switch (static_cast<unsigned char>(letter)) {
    case 'A': return toggle(base.beep_msg, w.beep_msg);
    case 'B': return toggle(base.back_up, w.back_up);
    case 'C': return toggle(base.click, w.click);
    case 'D': return cycle(base.disp_type, w.disp_type, 8);
    case 'E': return toggle(base.level2_flg, w.level2_flg);
    case 'F': return toggle(base.back_color_flg, w.back_color_flg);
    case 'G': return toggle(base.line_no_flg, w.line_no_flg);
    case 'I': return toggle(base.voice_char_flg, w.voice_char_flg);
    case 'J': {
      // The letter's case is the display mode; a digit switches the link
      // on and names the model.
      const char j = w.pin_di_mode ? 'J' : 'j';
      if (!w.j_com) return w.pin_di_mode ? "JJ" : "";
      std::string t(1, j);
      if (w.bn_kisyu == 2) t += '2';
      if (w.bn_kisyu == 3) t += '4';
      return t;
    }
    case 'K': return cycle(base.kytype, w.kytype, 6);
    case 'L': return w.jump_line != base.jump_line ? "L" + std::to_string(w.jump_line) : "";
    case 'M': return toggle(base.menu_mode, w.menu_mode);
    case 'N': {
      if (w.n_page_col == base.n_page_col && w.n_page_row == base.n_page_row) return "";
      char buf[8];
      std::snprintf(buf, sizeof buf, "N%02d%02d", w.n_page_col % 100, w.n_page_row % 100);
      return buf;
    }
    case 'O': return toggle(base.read_only, w.read_only);
    case 'P': return toggle(base.p_gyou_flg, w.p_gyou_flg);
    case 'Q': {
      if (w.key_kr6_flg == base.key_kr6_flg && w.key_kr_flg == base.key_kr_flg && w.osekkai == base.osekkai) return "";
      int d = w.key_kr6_flg ? (w.key_kr_flg == 1 ? 1 : 2) : (w.key_kr_flg == 1 ? 3 : 4);
      return "Q" + std::to_string(d) + std::to_string(w.osekkai);
    }
    case 'R': return toggle(base.totumen, w.totumen);
    case 'S': return toggle(base.one_space, w.one_space);
    case 'T': return w.y_row != base.y_row && w.y_row == 17 ? "T" : "";
    case 'U': return toggle(base.underline_flg, w.underline_flg);
    case 'V': {
      std::string t = cycle(base.voice_flg, w.voice_flg, 8);
      if (!t.empty() && w.voice_flg && w.speed_set) t += static_cast<char>(w.v_speed);
      return t;
    }
    case 'W': return toggle(base.profile, w.profile);
    case 'X': return toggle(base.font_type, w.font_type);
    case 'Y': return cycle(base.yomi, w.yomi, 3);
    case 'Z': return toggle(base.voice_all_time, w.voice_all_time);
    case '!': return toggle(base.v_input_type, w.v_input_type);
    case '#': return toggle(base.check_file, w.check_file);
    case '%': return toggle(base.v_cancel, w.v_cancel);
    case '(': {
      if (w.rs_speed == base.rs_speed) return "";
      // The digit of each speed code: 0 unused, 1200, 2400, 4800, 9600.
      char d = w.rs_speed == 0 ? '0' : w.rs_speed == 5 ? '2' : w.rs_speed == 6 ? '4' : w.rs_speed == 7 ? '9' : '1';
      return std::string("(") + d;
    }
    case ',': return toggle(base.v_ikitugi, w.v_ikitugi);
    case '-': return toggle(base.nif_guide, w.nif_guide);
    case '.': return w.beep_pos != base.beep_pos ? "." + std::to_string(w.beep_pos) : "";
    case ':': return toggle(base.daku_type, w.daku_type);
    case '=': return toggle(base.pr_font_set, w.pr_font_set);
    case '@': return toggle(base.cur_brink, w.cur_brink);
    case '[': return w.set_drv >= 0 && w.set_drv != base.set_drv ? std::string("[") + static_cast<char>('A' + w.set_drv) : "";
    case '_': return toggle(base.spc_masu, w.spc_masu);
    case 0xB3: return toggle(base.check_uon, w.check_uon);
    case 0xB7: return toggle(base.page_updn_flg, w.page_updn_flg);
    case 0xC1: return toggle(base.check_cyoon, w.check_cyoon);
    default: return "";
  }
}

void remove_option(DefFile& f, char letter) {
  std::vector<int> sec = def_sections(f);
  for (size_t i = 0; i < f.lines.size();) {
    std::string& t = f.lines[i].text;
    if (sec[i] != 0 || is_section_line(t)) {
      ++i;
      continue;
    }
    std::string out;
    bool removed = false;
    for (size_t k = 0; k < t.size(); ++k) {
      // Digits are never options: those after an option are its value.
      size_t end = k + 1;
      if (upper(t[k]) == '[' && end < t.size() && std::isalpha(static_cast<unsigned char>(t[end]))) ++end;
      while (end < t.size() && digit(t[end])) ++end;
      if (upper(t[k]) == letter) {
        removed = true;
      } else {
        out.append(t, k, end - k);
      }
      k = end - 1;
    }
    if (!removed) {
      ++i;
      continue;
    }
    if (out.find_first_not_of(' ') == std::string::npos) {
      // A line that held only this option: the last line keeps the file's end.
      if (i + 1 == f.lines.size() && i > 0) f.lines[i - 1].end = f.lines[i].end;
      f.lines.erase(f.lines.begin() + static_cast<long>(i));
      sec.erase(sec.begin() + static_cast<long>(i));
      continue;
    }
    t = out;
    ++i;
  }
}

bool apply_values(DefFile& f, const DefValues& want, const DefEvaluator& eval) {
  DefValues cur = eval(f);
  for (int pass = 0; pass < 3 && !same_settings(cur, want); ++pass) {
    for (const char* p = DEF_OPTION_LETTERS; *p; ++p) {
      if (!option_differs(*p, cur, want)) continue;
      remove_option(f, *p);
      std::string tokens = option_tokens(*p, eval(f), want);
      if (!tokens.empty()) {
        int at = last_line_of(f, 0);
        if (at >= 0 && !is_section_line(f.lines[static_cast<size_t>(at)].text))
          f.lines[static_cast<size_t>(at)].text += tokens;
        else
          add_line(f, 0, tokens);
      }
      cur = eval(f);
    }
    for (int r = 0; r < 10; ++r) {
      if (cur.colors[r] == want.colors[r]) continue;
      char buf[16];
      std::snprintf(buf, sizeof buf, "%d %02d", r, want.colors[r] % 100);
      set_numbered(f, 1, r, buf, sets_colour);
    }
    for (int n = 0; n < 6; ++n) {
      DefValues w = want, c = cur;
      if (*print_field(w, n) == *print_field(c, n)) continue;
      char buf[16];
      std::snprintf(buf, sizeof buf, "%d %d", n, *print_field(w, n) - kPrint[n].offset);
      set_numbered(f, 3, n, buf, sets_print);
    }
    if (std::memcmp(cur.tabs, want.tabs, sizeof cur.tabs) != 0) set_tabs(f, want.tabs);
    cur = eval(f);
  }
  return same_settings(cur, want);
}

}  // namespace tavo
