#include "input/kana_braille.h"

#include <cstring>

#include "braille/cell_code.h"
#include "keyboard/key_codes.h"

namespace tavo {

void CellLine::enter(uint8_t c, bool insert) {
  int size = length();
  if (field_ && size >= width_ && (insert || dx_ > size)) {
    ++refused_;
    return;
  }
  if (dx_ - 1 > size) cells_.append(static_cast<size_t>(dx_ - 1 - size), ' ');
  size_t at = static_cast<size_t>(dx_ - 1);
  if (insert || at >= cells_.size())
    cells_.insert(at, 1, static_cast<char>(c));
  else
    cells_[at] = static_cast<char>(c);
  ++dx_;
}

void CellLine::right() {
  if (!field_ || dx_ <= length()) ++dx_;
}

namespace {

bool in(uint8_t c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }
bool upper(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool digit_cell(uint8_t c) { return c >= 'A' && c <= 'J'; }

// Grade 2 and the Japanese-English display: Latin letters need no
// foreign-letter sign there.
bool eng(const KanaSettings& s) { return s.level2_flg || s.disp_type == nhk || s.disp_type == nwum; }

class Rules {
 public:
  Rules(KanaTarget& t, const KanaSettings& s) : t(t), s(s) {}

  KanaOutcome run(uint8_t ch, int cmd_key) {
    switch (cmd_key) {
      case k_cmd_swap: kana_swap(ch); break;
      case k_cmd_eiji: kana_eiji(ch); break;
      case k_cmd_cap: kana_cap(ch); break;
      case k_cmd_num: kana_num(ch); break;
      case k_cmd_adsp: kana_adsp(ch); break;
      case k_cmd_tugi: kana_tugi(ch); break;
      default: put(ch); break;
    }
    return out;
  }

 private:
  KanaTarget& t;
  const KanaSettings& s;
  KanaOutcome out;

  int dx() const { return t.cursor(); }
  uint8_t at(int col) const { return col >= 1 ? t.cell(col) : 0; }
  void put(uint8_t c) { t.enter(c, s.ins_flg != 0); }
  void ins(uint8_t c) { t.enter(c, true); }
  void over(uint8_t c) { t.enter(c, false); }
  // The sign stands after the typed cell; the next cell typed goes before it.
  void ins_behind(uint8_t c) {
    t.enter(c, true);
    t.left();
  }

  // Signs the rest of a word needs again after a cell typed into it.
  void signs_behind(const KanaContext& x) {
    if (x.cap1 == 2) {
      ins_behind(',');
      ins_behind(',');
    }
    if (!eng(s)) ins_behind(';');
  }

  void kana_tugi(uint8_t a) {
    KanaContext x;
    if (s.osekkai >= 2) {
      check_num_alp(t, s, x);
      if (!eng(s) && ((x.gaiji == 2 && digit_cell(a) && x.ch_wa == 0) || x.gaiji == 1)) ins('-');
    }
    put(a);
    if (s.osekkai >= 2) {
      if (x.gaiji == 2 && x.now_sts == 2)
        ins_behind('#');
      else if (x.gaiji == 1 && x.now_sts == 1)
        signs_behind(x);
    }
  }

  void kana_num(uint8_t a) {
    KanaContext x;
    if (s.osekkai >= 1) {
      check_num_alp(t, s, x);
      int p = dx();
      if (s.osekkai >= 2 && p > 1) {
        uint8_t c = at(p - 1);
        int wa;
        if (((c == ';' && at(p) != '2') || c == '4') && check_number(t, p - 1, &wa) == 2) {
          // A comma between digits starts a new number; a full stop
          // between digits is the decimal point.
          t.left();
          over(c == ';' ? '#' : '1');
        } else if (x.gaiji != 2) {
          uint8_t b = at(p - 2);
          if (c == '\'' && (p == 2 || b < 0x21 || b > 0x5F)) {
            t.left();
            ins('#');
            t.right();
          } else {
            ins('#');
          }
        }
      } else if (x.gaiji != 2) {
        ins('#');
      }
    }
    put(a);
    if (s.osekkai >= 2) {
      if (x.gaiji == 1 && x.now_sts == 1)
        signs_behind(x);
      else if (x.gaiji != 2 && x.now_sts == 1 && digit_cell(at(dx())))
        ins_behind('-');
    }
  }

  void kana_eiji(uint8_t a) {
    KanaContext x;
    if (s.osekkai >= 1) {
      check_num_alp(t, s, x);
      if (x.gaiji != 1 || (x.cap1 == 2 && x.cnt > 0)) {
        if (!eng(s))
          ins(';');
        else if (x.gaiji == 2 && digit_cell(a))
          ins(';');
      }
    }
    if (at(dx()) == ';')
      over(a);
    else
      put(a);
    if (s.osekkai >= 2) {
      if (x.gaiji == 2 && x.now_sts == 2) {
        ins_behind('#');
      } else if (x.gaiji == 1 && x.now_sts == 1 && x.cap1 == 2 && x.cnt >= 1) {
        ins_behind(',');
        ins_behind(',');
      }
    }
  }

  void kana_cap(uint8_t a) {
    KanaContext x;
    if (s.osekkai >= 1) {
      int r = check_num_alp(t, s, x);
      if (x.gaiji != 1) {
        if (!eng(s)) ins(';');
        ins(',');
      } else if (x.cap1 == 0) {
        ins(',');
      } else if (x.cap1 == 1) {
        if (r == 1 || x.cnt == 1) {
          // The second capital letter of the word: the word is in capitals.
          t.left();
          ins(',');
          t.right();
        } else if (x.cnt > 0) {
          ins(',');
        }
      }
    }
    put(a);
    if (s.osekkai >= 2) {
      if (x.gaiji == 2 && x.now_sts == 2)
        ins_behind('#');
      else if (x.gaiji == 1 && x.now_sts == 1 && x.cap1 == 1 && x.cnt == 1 && !eng(s))
        ins_behind(';');
    }
  }

  void kana_adsp(uint8_t a) {
    bool number = false, foreign = false;
    if (s.osekkai == 3) {
      int wa;
      if (dx() > 2) number = check_number(t, dx(), &wa) != 0;
      foreign = check_eiji(t, s) != 0;
    }
    put(a);
    if (s.osekkai != 3 || number) return;
    if (a == '4') {
      bool one = s.one_space || foreign || dx() >= t.last_col();
      add_space();
      if (!one) add_space();
    } else if (a == ';') {
      add_space();
    }
  }

  void add_space() {
    if (dx() >= t.last_col()) {
      // The end of the line stands for the space: go on to the next line.
      if (!t.in_field()) {
        t.right();
        if (dx() >= t.last_col()) t.right();
      }
      return;
    }
    if (at(dx()) != ' ')
      ins(' ');
    else if (!t.in_field() || t.room() > 0)
      t.right();
    else
      out.beep = true;
  }

  void kana_swap(uint8_t k);
};

const char kDaku[] = "*<%$[:\\?]WORNQTUVX&!C";  // take the voicing mark
const char kHandaku[] = "UVX&!";                 // take the semi-voicing mark

// For each small kana, the previous kana cell and the two cells of the
// syllable they make: plain, voiced and semi-voiced previous kana.
struct SwapRow {
  char kana;
  const char* plain;
  const char* voiced;
  const char* semi;
};
const SwapRow kSwap[] = {
    {'ｧ', "%5*N5OX5U", "%4*C4U", ""},
    {'ｨ', "%5<?@\\C5BN5RQ@RX5V", "%4<?^\\C4VQ^R", ""},
    {'ｩ', "T5N", "T4N", ""},
    {'ｪ', "%5$<@$B@FC5FL@PN5QR@QV@&X5&\\@]", "%4$C4&\\^]", ""},
    {'ｫ', "%5[C5IN5TX5!", "%4[C4!", ""},
    {'ｬ', "(@Z<@*H@EL@KR@OV@U\\@:", "<^*R^OV^U\\^:", "V.U"},
    {'ｭ', "(@Y<@%H@DL@MQ.NR@NV@XX.+\\@?", "<^%Q_NR^NV^XX_+\\^?", "V.X"},
    {'ｮ', "(@)<@[H@JL@SR@TV@!X.>\\@W", "<^[C_>R^TV^!\\^W", "V.!"},
};

const char* swap_find(const char* list, uint8_t p) {
  for (const char* e = list; *e; e += 3)
    if (static_cast<uint8_t>(*e) == p) return e + 1;
  return nullptr;
}

void Rules::kana_swap(uint8_t k) {
  int p = dx();
  if (p <= 1) {
    out.beep = true;
    return;
  }
  uint8_t P = at(p - 1), Q = at(p - 2);
  int wa;
  // A kana after a number carries a connective when it looks like a digit;
  // as part of a two-cell syllable it no longer does.
  bool connective = Q == '-' && check_number(t, p - 2, &wa) == 2;
  if (k == static_cast<uint8_t>('ﾞ') || k == static_cast<uint8_t>('ﾟ')) {
    bool daku = k == static_cast<uint8_t>('ﾞ');
    // A kana already voiced or semi-voiced takes neither mark again.
    if (!in(P, daku ? kDaku : kHandaku) || Q == '"' || Q == ',') {
      out.beep = true;
      return;
    }
    if (daku && P == 'C' && connective) {
      t.left();
      t.left();
      over('"');
      t.right();
      return;
    }
    t.left();
    over(daku ? '"' : ',');
    put(P);
    return;
  }
  const SwapRow* row = nullptr;
  for (const SwapRow& r : kSwap)
    if (static_cast<uint8_t>(r.kana) == k) row = &r;
  if (!row) {
    out.beep = true;
    return;
  }
  bool marked = Q == '"' || Q == ',';
  const char* res = swap_find(Q == '"' ? row->voiced : Q == ',' ? row->semi : row->plain, P);
  if (!res) {
    out.beep = true;
    return;
  }
  if (marked || ((P == 'B' || P == 'C' || P == 'H') && connective)) {
    // The two cells before the previous kana's own become the syllable.
    t.left();
    t.left();
    over(static_cast<uint8_t>(res[0]));
    over(static_cast<uint8_t>(res[1]));
    return;
  }
  t.left();
  over(static_cast<uint8_t>(res[0]));
  // The second cell goes in as a typed cell would: the text after the
  // cursor stays in insert mode.
  put(static_cast<uint8_t>(res[1]));
}

// The most cells one typed cell can add with its signs and spaces.
constexpr int kMaxGrowth = 8;

}  // namespace

int check_number(const KanaTarget& t, int pos, int* ch_wa) {
  *ch_wa = 0;
  for (int col = pos - 1; col >= 1; --col) {
    uint8_t c = t.cell(col);
    if (!in(c, "ABCDEFGHIJ3#1'")) return 0;
    // Two 3 cells are a dash, not part of the number.
    if (c == '3' && col > 1 && t.cell(col - 1) == '3') return 0;
    if (c == '\'') *ch_wa = 1;
    if (c == '#') return 2;
  }
  return 0;
}

int check_eiji(const KanaTarget& t, const KanaSettings& s) {
  int r = 0;
  int p = t.cursor();
  uint8_t c = p > 1 ? t.cell(p - 1) : 0;
  if (c != 0 && c != 0xFF) {
    for (int col = p - 1; col >= 1; --col) {
      c = t.cell(col);
      if (c == ';') {
        // ;' is a bracket, not the foreign-letter sign.
        r = t.cell(col + 1) != '\'';
        break;
      }
      if (!upper(c) && !in(c, "@,.4/68'")) break;
    }
  }
  if (eng(s)) r = 1;
  return r;
}

int check_num_alp(const KanaTarget& t, const KanaSettings& s, KanaContext& x) {
  x = KanaContext{};
  x.gaiji = check_number(t, t.cursor(), &x.ch_wa);
  int p = t.cursor();
  x.now_ch = t.cell(p);
  uint8_t n = static_cast<uint8_t>(x.now_ch);
  if (digit_cell(n) && x.gaiji != 0)
    x.now_sts = 2;
  else if (n >= '@' && n <= 'Z')
    x.now_sts = 1;
  if (eng(s) && x.gaiji == 2) return 0;
  int r = 0;
  if (check_eiji(t, s)) {
    x.gaiji = 1;
    if (p > 1 && t.cell(p - 1) == '/') {
      x.cap1 = 0;
      return 0;
    }
    bool met = false;
    for (int col = p - 1; col >= 1; --col) {
      uint8_t c = t.cell(col);
      if (!upper(c) && !in(c, "@;,/68'.")) break;
      if (c == ';' || c == '/') break;
      if (c == ',') {
        uint8_t b = col > 1 ? t.cell(col - 1) : 0;
        if (b == ',') {
          x.cap1 = 2;
          break;
        }
        if (in(b, ";/.")) {
          if (x.cap1 != 2) x.cap1 = 1;
          r = x.cnt == 1;
          break;
        }
        // A capital sign inside the word.
        if (!met) x.cap1 = 1;
        met = true;
        continue;
      }
      if (!met) ++x.cnt;
    }
  }
  return r;
}

KanaOutcome set_char_special(KanaTarget& t, const KanaSettings& s, uint8_t ch, int cmd_key) {
  if (cmd_key == k_cmd_nfer) {
    KanaOutcome o;
    o.phrase = true;
    return o;
  }
  if (t.room() < kMaxGrowth) {
    // A field could fill up half-way through the signs: try on a copy and
    // refuse the whole cell when anything would not fit.
    std::string cells;
    for (int col = 1; col <= t.length(); ++col) cells.push_back(static_cast<char>(t.cell(col)));
    CellLine trial(std::move(cells), t.cursor(), t.length() + t.room(), true);
    Rules(trial, s).run(ch, cmd_key);
    if (trial.refused() > 0) {
      KanaOutcome o;
      o.beep = true;
      return o;
    }
  }
  return Rules(t, s).run(ch, cmd_key);
}

}  // namespace tavo
