#include "print/braille_printer.h"

#include "braille/cell_code.h"
#include "print/print_options.h"

namespace tavo {

using namespace std::string_view_literals;

const std::array<std::string_view, 6> esa_row_type = {
    "\x1b\x1b" "F07"sv,  // back-side page start, 18 lines
    "\x1b\x1b" "F14"sv,  // page start, 18 lines
    "\x1b\x1b" "F00"sv,  // start of a 22-line pass; end of every pass
    "\x1b\x1b" "P6"sv,   // start of a 24-line pass
    "\x1b\x1b" "P2"sv,   // end of a 24-line pass
    "\x1b\x1b" "F07"sv,  // start of a 35-line pass
};

namespace {

constexpr uint8_t kTubasa[64] = {
    0x20, 0xCE, 0x32, 0x30, 0xB9, 0xB8, 0xCD, 0xDC, 0xD0, 0xD3, 0xB6, 0xD5, 0x34, 0x2D, 0x35, 0xD4,
    0xDD, 0x2C, 0x3B, 0x3A, 0x2E, 0x3E, 0x21, 0x5F, 0x28, 0xA6, 0xBB, 0x36, 0xB7, 0xD2, 0xD6, 0xBD,
    0x31, 0xB1, 0xB2, 0xB3, 0xD9, 0xD7, 0xB4, 0xDA, 0xD8, 0xB5, 0xDB, 0xC5, 0xC6, 0xC7, 0xC2, 0xC0,
    0xC8, 0xC3, 0xC1, 0xC9, 0xC4, 0xCA, 0xCB, 0xBF, 0xCC, 0xD1, 0xCF, 0xBA, 0xBC, 0xBE, 0x33, 0x37,
};

constexpr std::array<uint8_t, 256> make_tubasa() {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 64; ++i) t[0x20 + i] = kTubasa[i];
  t[0x0D] = 0x0A;
  return t;
}

bool esa18(const BrailleLayout& l) { return l.dpr == P_ESA && l.page_row == 18; }
int page_of(int lin, const BrailleLayout& l) { return (lin - 1) / l.page_row + 1; }

}  // namespace

constexpr std::array<uint8_t, 256> nab2tubasa_tbl = make_tubasa();

std::string phrase_prefix_cells(int lin) {
  uint8_t key = phrase_key_code(lin);
  uint8_t cell = 0;
  if (key == 0xB0)  // ｰ
    cell = 0x33;  // the long-vowel mark, dots 2 5
  else
    for (int c = CELL_MIN; c <= CELL_MAX && !cell; ++c)
      if (nab2txt_tbl[c] == key) cell = static_cast<uint8_t>(c);
  std::string s;
  if (cell) s += static_cast<char>(cell);
  s += "  ";
  return s;
}

std::string print_tstart(const BrailleLayout& l) {
  if (l.dpr == P_TBSA) return "\x1b" "a";
  if (l.dpr != P_ESA) return "";
  switch (l.page_row) {
    case 22: return std::string(esa_row_type[2]);
    case 24: return std::string(esa_row_type[3]);
    case 35: return std::string(esa_row_type[5]);
    default: return "";
  }
}

std::string print_tpage_top(int lin, int& page_cnt, const BrailleLayout& l) {
  std::string s;
  if (esa18(l)) {
    bool odd = page_of(lin, l) % 2 == 1;
    if (l.side == P_KATA || (l.side == P_OMOTE && odd)) {
      s = esa_row_type[1];
    } else if (l.side == P_URA && !odd) {
      s = esa_row_type[0];
      s += "\r\n";
      s += esa_row_type[1];
    }
  } else if (page_cnt > 0 && l.dpr == P_SNTR) {
    s = "\f";
  } else if (page_cnt > 0 && l.dpr == P_TBSA) {
    s = "\v";
  }
  ++page_cnt;
  return s;
}

bool print_tline_wanted(int lin, const BrailleLayout& l) {
  if (!esa18(l)) return true;
  bool odd = page_of(lin, l) % 2 == 1;
  if (l.side == P_OMOTE) return odd;
  // The back of a sheet has no page line: the front carries the number.
  if (l.side == P_URA) return !odd && (lin - 1) % l.page_row != 0;
  return true;
}

std::string print_tline(std::string_view cells, int lin, const BrailleLayout& l) {
  if (!print_tline_wanted(lin, l)) return "";
  std::string s;
  if (l.dpr == P_TBSA) {
    s.assign(static_cast<size_t>(l.margin), ' ');
    if (l.phrases) {
      s += static_cast<char>(phrase_key_code(lin));
      s += "  ";
    }
    for (char c : cells)
      if (uint8_t k = nab2tubasa_tbl[static_cast<uint8_t>(c)]) s += static_cast<char>(k);
    s += '\n';
    return s;
  }
  if (l.phrases) s = phrase_prefix_cells(lin);
  s += cells;
  s += "\r\n";
  return s;
}

std::string print_tend(int last_line, bool stopped, const BrailleLayout& l) {
  std::string s;
  bool partial = last_line % l.page_row != 0;
  switch (l.dpr) {
    case P_ESA:
    case P_RS:
      if (l.dpr == P_ESA) {
        if (l.page_row == 24) s += esa_row_type[4];
        s += esa_row_type[2];
      }
      if (stopped) s += "\r\n";
      if (partial) s += '\f';
      break;
    case P_SNTR:
      if (stopped) s += "\r\n";
      s += '\f';
      break;
    case P_TBSA:
      if (stopped) s += "\r\n";
      if (partial) s += '\v';
      break;
  }
  return s;
}

}  // namespace tavo
