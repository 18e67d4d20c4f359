// The translator's main loop: number mode, the working character of each
// cell, the cell rules and the plain step that writes kana, digits, letters
// and punctuation; then padding and the end mark.
#include "braille/kana.h"

#include <cstring>

#include "braille/cell_code.h"
#include "braille/kana_rules.h"
#include "base/file_kind.h"

namespace tavo {

KanaState kana_state;

void kana_state_reset() {
  kana_state = KanaState{};
}

namespace kana_impl {
namespace {

constexpr uint16_t DAKU_MARK = 0x814A;     // ゛
constexpr uint16_t HANDAKU_MARK = 0x814B;  // ゜

bool is_kana_code(uint16_t c) { return c >= 0x829F && c <= 0x8396; }

// The plain step: the cell as one full-width character (a kana, digit,
// letter or punctuation mark), voiced when a sign is pending.
void plain(Tr& t, uint8_t ch0) {
  if (t.st.eiji && not_eiji_nab[ch0]) {
    t.st.cap = 0;
    t.kept(t.ch);
    return;
  }
  if (t.st.ck_flg == CK_NUMBER) ch0 = nab2suuji(t.ch);
  uint16_t code = zen_code(ch0);
  bool kana = is_kana_code(code);
  if (kana) {
    if (t.level2 && t.english_state()) {
      t.kept(t.ch);
      return;
    }
    t.st.eijis = t.st.eiji = 0;
  }
  t.st.spcflg = 0;
  uint16_t mark = 0;
  if (t.st.ck_flg == CK_DAKU || t.st.ck_flg == CK_HANDAKU) {
    // Only a kana takes the pending mark; in grade-2 mode it stays unvoiced.
    if (kana && !t.level2) {
      if (t.daku1)
        mark = t.st.ck_flg == CK_DAKU ? DAKU_MARK : HANDAKU_MARK;
      else
        code = static_cast<uint16_t>(code + t.st.ck_flg);
    }
    t.st.ck_flg = CK_NONE;
  } else if (t.st.ck_flg != CK_NUMBER) {
    t.st.cap = 0;
    t.st.ck_flg = CK_NONE;
  }
  t.put_flag(t.flag());
  if (code == ZEN_SPACE && t.spc_masu != 0) code = GLYPH;
  t.put(code);
  if (mark) t.put(mark);
}

// A Greek letter: the sign's glyph, then the letter named by the next cell.
bool greek(Tr& t) {
  uint8_t n = greek_tbl[t.at(1)];
  if (!n) return false;
  uint8_t sign = t.ch;
  t.braille_only(sign);
  t.consume();
  t.chr(static_cast<uint16_t>((sign == 0x2E ? 0x839F : 0x83BF) + n - 1));
  return true;
}

void translate_cell(Tr& t) {
  uint8_t ch = t.ch = t.s[t.i];
  if (t.st.ck_flg == CK_NUMBER && !number[ch]) t.st.ck_flg = CK_NONE;
  if (!is_cell(ch)) {
    // A byte that is no cell: shown as the blank pattern, marked unreadable.
    t.marked(ch);
    return;
  }
  if (t.st.eiji && !t.st.eijis && !t.level2 && (ch == 0x40 || ch == 0x2E) && greek(t)) return;
  if (t.english() && is_letter_cell(ch)) {
    // Letters have no rules of their own.
    plain(t, (t.st.cap || t.st.caps) ? ch : static_cast<uint8_t>(ch + 0x20));
    return;
  }
  if (t.st.ck_flg == CK_NUMBER && number_symbol(t)) return;
  int ch0 = cell_rule(t);
  if (ch0 != DONE) plain(t, static_cast<uint8_t>(ch0));
}

}  // namespace
}  // namespace kana_impl

void conv2kana(const uint8_t* s, const ConvOptions& o, KanaState& st, ConvOut& out) {
  using namespace kana_impl;
  Tr t{st, out};
  t.s = s;
  while (s && t.n < o.page_col && s[t.n] != 0 && s[t.n] != FILLER) ++t.n;
  t.j = o.page_col;
  t.level2 = o.level2_flg != 0;
  t.daku_type = o.daku_type;
  t.spc_masu = o.spc_masu;
  t.daku1 = o.daku_type == 1;
  t.NOT_KENG = o.kana_type == 4 || o.kana_type == 5;
  t.NOT_ENGM = !t.level2 && !t.NOT_KENG;
  t.NHK_MODE = o.disp_type == nhk || o.disp_type == nwum;
  t.ENG_MODE = t.NHK_MODE || t.level2;
  t.NHK_ONLY = t.NHK_MODE && !t.level2;

  st.ck_flg = CK_NONE;
  if (t.level2)
    st.eiji = 1;
  else if (!t.ENG_MODE)
    st.eiji = 0;
  st.cap = st.caps = 0;
  st.spcflg = 1;

  for (t.i = 0; t.i < t.n; ++t.i) translate_cell(t);

  if (o.write_sts != pr_file && o.write_sts != ka_file) {
    uint16_t pad = o.spc_masu == 2 ? GLYPH : o.underline_flg == 1 ? ZEN_SPACE : 0x8151;
    while (t.j > 0 && t.dst + 2 < TEN_BUF_SIZE) {
      t.put_flag(0);
      t.put(pad);
    }
    if (o.no_end_line == 0) t.put(static_cast<uint16_t>(0x8100 | (o.end_line & 0xFF)));
  }
  out.ten_buf[t.dst] = 0;
  // Nothing of an earlier line is left behind the flags of this one.
  if (t.flgp < TEN_BUF_SIZE) std::memset(out.flg_buf + t.flgp, 0, TEN_BUF_SIZE - t.flgp);
}

}  // namespace tavo
