#include "print/ink_printer.h"

#include <algorithm>
#include <cstdio>

#include "base/settings.h"
#include "braille/cell_code.h"
#include "platform/cp932.h"
#include "print/print_options.h"

namespace tavo {

using namespace std::string_view_literals;

const PRNT_CMDS pr_cmd[3] = {
    {INK_PCPR, "\x1bK"sv, "\x1bH"sv, "\x1bX"sv, "\x1bY"sv, 0},
    {INK_ESCP, "\x1c&"sv, "\x1c."sv, "\x1b-\x01\x1c-\x01"sv, "\x1b-\x00\x1c-\x00"sv, 1},
    {INK_FMPR, "\x1b$@"sv, "\x1b(H"sv, "\x1b[4m\x1c*t"sv, "\x1b[0m\x1c*p"sv, -77},
};

const PRNT_CMDS& pr_cmd_of(int dpr) {
  int i = dpr - P_PCPR;
  return pr_cmd[i >= 0 && i < 3 ? i : 1];
}

namespace {

// Full-width forms, two bytes each: ASCII 0x21-0x7E (the quotation marks as
// the closing marks, which is what JIS X 0208 has), then the half-width
// katakana 0xA1-0xDF.
constexpr const char kZenAscii[] =
    "！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［＼］＾＿"
    "｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～";
static_assert(sizeof(kZenAscii) == 94 * 2 + 1, "one double-byte code per ASCII character");
constexpr const char kZenKana[] =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    "マミムメモヤユヨラリルレロワン゛゜";
static_assert(sizeof(kZenKana) == 63 * 2 + 1, "one double-byte code per half-width katakana");

unsigned pair(const char* table, int i) {
  return static_cast<unsigned>(static_cast<uint8_t>(table[2 * i])) << 8 |
         static_cast<uint8_t>(table[2 * i + 1]);
}

void put_code(std::string& s, unsigned code) {
  s += static_cast<char>(code >> 8);
  s += static_cast<char>(code & 0xFF);
}

std::string spaces(size_t n) { return std::string(n, ' '); }

std::string number(const char* fmt, int v) {
  char b[16];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}

}  // namespace

unsigned sjis_to_jis(uint8_t lead, uint8_t trail) {
  unsigned j1 = static_cast<unsigned>(lead - (lead <= 0x9F ? 0x70 : 0xB0)) * 2;
  unsigned j2;
  if (trail < 0x9F) {
    j1 -= 1;
    j2 = trail - (trail >= 0x80 ? 0x20u : 0x1Fu);
  } else {
    j2 = trail - 0x7Eu;
  }
  return (j1 & 0xFF) << 8 | (j2 & 0xFF);
}

unsigned han2zen(uint8_t b) {
  if (b == ' ') return 0x8140;
  if (b >= 0x21 && b <= 0x7E) return pair(kZenAscii, b - 0x21);
  if (b >= 0xA1 && b <= 0xDF) return pair(kZenKana, b - 0xA1);
  return 0;
}

std::string print_pr_line(std::string_view text, const PRNT_CMDS& cmd) {
  enum { None, Two, One } mode = None;
  std::string s;
  s.reserve(text.size() * 3 + 16);
  auto two_byte = [&] {
    if (mode != Two) s += cmd.knj_cmd, mode = Two;
  };
  auto put_jis = [&](unsigned jis) {
    unsigned j1 = jis >> 8;
    if (j1 == 0x7F) j1 = static_cast<unsigned>(0x76 + cmd.gaij_ofs);  // the braille font
    s += static_cast<char>(j1);
    s += static_cast<char>(jis & 0xFF);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    if (cp932_is_lead(b)) {
      if (i + 1 >= text.size()) break;  // a half character: nothing to print
      two_byte();
      put_jis(sjis_to_jis(b, static_cast<uint8_t>(text[++i])));
      continue;
    }
    switch (cmd.type) {
      case INK_PCPR:
        two_byte();
        s += '\0';
        s += static_cast<char>(b);
        break;
      case INK_ESCP: {
        unsigned z = han2zen(b);
        if (!z) break;
        two_byte();
        s += "\x1c\x0f"sv;  // half-width two-byte characters
        put_jis(sjis_to_jis(static_cast<uint8_t>(z >> 8), static_cast<uint8_t>(z)));
        s += "\x1c\x12"sv;
        break;
      }
      case INK_FMPR:
        if (mode != One) s += cmd.ank_cmd, mode = One;
        s += static_cast<char>(b);
        break;
    }
  }
  if (mode != One) s += cmd.ank_cmd;
  return s;
}

InkView current_ink_view() { return {cfg.disp_type, cfg.totumen, cfg.spc_masu, cfg.underline_flg}; }

bool ink_wants_kana(const InkLayout& l) { return l.p12 == P_KNGO || l.view.disp_type != 0; }

std::string ink_braille_text(std::string_view cells, const InkLayout& l) {
  std::string s;
  s.reserve(2 * std::max<size_t>(cells.size(), l.page_col));
  for (char ch : cells) {
    uint8_t c = static_cast<uint8_t>(ch);
    if (c == CELL_BLANK && l.view.spc_masu == 0)
      put_code(s, 0x8140);
    else
      put_code(s, 0xF000u | (is_cell(c) ? c + 0x20u : 0x40u));
  }
  if (l.view.totumen == 0) {
    for (int i = static_cast<int>(cells.size()); i < l.page_col; ++i)
      put_code(s, l.view.underline_flg == 1 ? 0x8140 : 0x8151);
    // As written with a slate: right to left, every cell mirrored.
    std::string r;
    r.reserve(s.size());
    for (size_t i = s.size(); i >= 2; i -= 2) {
      uint8_t a = static_cast<uint8_t>(s[i - 2]), b = static_cast<uint8_t>(s[i - 1]);
      if (a == 0xF0 && b >= 0x40 && b < 0x80) b = static_cast<uint8_t>(r_tbl[b - 0x40] + 0x20);
      r += static_cast<char>(a);
      r += static_cast<char>(b);
    }
    s = std::move(r);
  }
  return s;
}

namespace {

// The half-width key of phrase `lin` as its full-width katakana.
std::string phrase_key(int lin) {
  unsigned z = lin >= 1 && lin <= PHRASE_COUNT ? han2zen(static_cast<uint8_t>(0xAF + lin)) : 0;
  std::string s;
  if (z)
    put_code(s, z);
  else
    s = "  ";
  return s;
}

}  // namespace

std::string print_sline(std::string_view cells, int lin, std::string_view kana, const InkLayout& l) {
  const PRNT_CMDS& cmd = pr_cmd_of(l.dpr);
  bool as_kana = ink_wants_kana(l);
  bool raised = l.view.totumen == 1;
  int page_lin = (lin - 1) % l.page_row + 1;
  std::string line = spaces(l.margin);
  if (as_kana || raised) line += l.phrases ? "  " + phrase_key(lin) + ": " : number("%4d: ", page_lin);
  line += as_kana ? std::string(kana) : ink_braille_text(cells, l);
  if (!as_kana && !raised) line += l.phrases ? " :" + phrase_key(lin) : number(" :%-4d", page_lin);
  std::string s = print_pr_line(line, cmd);
  s += "\r\n";
  if (l.p12 == P_KNGO) {
    s += print_pr_line(spaces(l.margin + 6), cmd);
    if (!raised) s += cmd.ul_bgn;
    s += print_pr_line(ink_braille_text(cells, l), cmd);
    if (!raised) s += cmd.ul_end;
    s += "\r\n";
  }
  return s;
}

std::string print_spage_top(int lin, std::string_view name_buf, int page_max, int& page_cnt,
                            const InkLayout& l) {
  const PRNT_CMDS& cmd = pr_cmd_of(l.dpr);
  std::string s;
  if (page_cnt < page_max) {
    s += "\r\n";  // a blank line between braille pages on one sheet
    ++page_cnt;
  } else {
    s += "\f\r\n";
    page_cnt = 1;
  }
  if (l.margin > 0) s += print_pr_line(spaces(l.margin), cmd);
  s += cmd.ul_bgn;
  std::string head = page_cnt == 1 ? std::string(name_buf) : spaces(name_buf.size());
  head += number(" %4d 頁", (lin - 1) / l.page_row + 1);
  s += print_pr_line(head, cmd);
  s += cmd.ul_end;
  s += "\r\n";
  return s;
}

std::string print_sstart(const InkLayout& l) { return l.dpr == P_FMR ? "\x1bQ1 |" : ""; }

std::string print_send(bool stopped) { return stopped ? "\r\n\f" : "\f"; }

}  // namespace tavo
