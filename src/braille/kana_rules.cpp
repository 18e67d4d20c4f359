// The rules of the cells that are not plain kana, digits or letters. In each
// rule the first matching condition decides; the order is that of Japanese
// braille usage and matters.
#include "braille/kana_rules.h"

#include "base/settings.h"

namespace tavo::kana_impl {

namespace {

int own(const Tr& t) { return nab2txt_tbl[t.ch]; }

// Writes the two-cell sound of the current prefix cell and the next cell.
bool two_cell_sound(Tr& t) {
  if (t.level2 && t.english_state() && t.NHK_MODE) return false;
  Sound s = sound_of(t.ch, t.at(1), t.daku_type == 0);
  if (!s.first) return false;
  if (s.second) {
    t.chr(s.first);
    t.chr(s.second);
  } else {
    t.braille_only(0x22);
    t.chr(s.first);
  }
  t.consume();
  t.st.spcflg = 0;
  return true;
}

// The current cell and the k after it as braille-only glyphs.
int braille_only_run(Tr& t, int k) {
  for (int c = 0; c <= k; ++c) t.braille_only(t.at(c));
  t.consume(k);
  return DONE;
}
int both_braille_only(Tr& t) { return braille_only_run(t, 1); }

// A bracket or sign written as a symbol for the current cell and the
// braille-only glyph of the next.
int symbol_then_next(Tr& t, uint16_t code) {
  t.chr(code);
  t.braille_only(t.at(1));
  t.consume();
  return DONE;
}

// The braille-only glyph of the current cell and a symbol for the next.
int glyph_then_symbol(Tr& t, uint16_t code) {
  t.braille_only(t.ch);
  t.chr(code);
  t.consume();
  return DONE;
}

// A voiced or semi-voiced sign before a kana that takes it: the mark waits
// for the kana; for a separate mark the kana is read at once, with the sign.
int mark_pending(Tr& t, int mark) {
  if (!t.st.eiji) {
    t.st.ck_flg = mark;
    if (t.daku1 && !t.level2) {
      t.consume();
      t.ch = t.s[t.i];
      return nab2txt_tbl[t.ch];
    }
  }
  t.braille_only(t.ch);
  return DONE;
}

int blank_cell(Tr& t) {
  if (!t.level2) {
    if (!t.NHK_MODE)
      t.st.eiji = 0;
    else if (t.st.eij)
      t.st.eiji = t.st.eij = 0;
  }
  t.st.caps = t.st.cap = t.cyukifu = 0;
  if (!t.level2 && is_blank(t.at(1))) t.st.eiji = 0;
  t.st.ck_flg = CK_NONE;
  return ' ';
}

// Dots 235: the exclamation mark.
int exclamation(Tr& t) {
  if (t.level2 && t.word_start()) return t.kept(t.ch);
  if (t.NHK_ONLY && t.at(1) != 0x34) t.st.eiji = 0;
  return '!';
}

// Dot 4, dots 45, 26, 46 and 256: prefixes of contracted and foreign sounds.
int prefix(Tr& t) {
  uint8_t ch = t.ch, nx = t.at(1);
  if (ch == 0x35 && nx == 0x35) return glyph_then_symbol(t, sj("＞"));
  if (t.english()) {
    if (ch != 0x34) {
      if (t.NHK_ONLY) {
        if (ch == 0x35) t.st.eiji = 0;
      } else if (ch == 0x2E && t.word_start() && t.ENG_MODE) {
        t.st.spcflg = 1;
      }
      return t.marked(ch);
    }
    if (!t.level2 || !t.word_start()) {
      if (t.NHK_ONLY && !is_letter_cell(nx)) t.st.eiji = 0;
      t.st.quat = 0;
      return '.';
    }
    return t.kept(ch);
  }
  if (two_cell_sound(t)) return DONE;
  if (ch == 0x35) return '?';
  if (ch == 0x34) return hk('｡');
  return t.marked(ch);
}

// Dots 3456: the number sign.
int number_sign(Tr& t) {
  uint8_t nx = t.at(1);
  if (t.st.ck_flg == CK_NUMBER && is_digit_cell(nx)) {
    t.chr(sj("、"));
    return DONE;
  }
  if (is_digit_cell(nx) || nx == 0x27) {
    t.st.ck_flg = CK_NUMBER;
    if (!t.level2 && !t.NHK_MODE) t.st.eijis = t.st.eiji = 0;
    t.braille_only(t.ch);
    if (nx == 0x27) {
      t.chr(sj("’"));
      t.consume();
    }
    return DONE;
  }
  return t.marked(t.ch);
}

// Dots 236: opens a foreign-text passage; in English the question mark or
// an opening double quotation.
int passage_open(Tr& t) {
  uint8_t nx = t.at(1);
  bool nb = is_blank(nx);
  if (t.level2 && t.word_start() && nb) return t.kept(t.ch);
  if (t.st.eijis || !t.word_start() || nb) {
    if (t.english()) {
      if (nx == 0x30 || nx == 0x34 || nb) {
        if (t.NHK_ONLY && nx != 0x34) t.st.eiji = 0;
        return '?';
      }
      if (t.st.quat == 0) {
        t.st.quat = 1;
        t.chr(sj("“"));
        return DONE;
      }
    }
    return t.marked(t.ch);
  }
  t.kept(t.ch);
  t.st.eijis = 1;
  t.st.quat = 0;
  return DONE;
}

// Dots 356: ん, or closes a passage or a quotation.
int passage_close(Tr& t) {
  uint8_t nx = t.at(1);
  if (t.level2 && nx == 0x27) return both_braille_only(t);
  if (t.english()) {
    if (t.st.quat) {
      t.st.quat = 0;
      t.chr(sj("”"));
      return DONE;
    }
    if (nx == 0x27) return both_braille_only(t);
    if (t.st.eijis) {
      t.kept(t.ch);
      t.st.eijis = 0;
      if (t.NHK_ONLY) t.st.eiji = 0;
      return DONE;
    }
  }
  return own(t);
}

// Dots 2356: parentheses and the closing forms of 〔〕 and 《》.
int parenthesis(Tr& t) {
  uint8_t nx = t.at(1);
  if (t.level2 || t.english()) {
    if (nx == 0x27) return both_braille_only(t);
    if (t.level2 && !t.word_start() && !is_blank(nx)) return t.kept(t.ch);
  }
  if (nx == 0x47 && t.at(2) == 0x37) return t.run(2);
  if (nx == 0x37) return t.run(1);
  if (t.st.kakko2 && nx == 0x31) {
    t.st.kakko2 = 0;
    t.clear_eiji();
    return glyph_then_symbol(t, sj("〕"));
  }
  if (t.st.kakko22 && nx == 0x32) {
    t.st.kakko22 = 0;
    t.clear_eiji();
    return glyph_then_symbol(t, sj("》"));
  }
  if (t.st.kakko && t.prev() != 0x2D && t.word_start()) {
    t.clear_eiji();
    t.st.kakko = 0;
  }
  if (t.st.kakko || is_blank(nx)) {
    if (!t.st.kakko || t.word_start()) {
      t.marked(t.ch);
    } else {
      t.st.kakko = 0;
      t.clear_eiji();
      if (nx != 0x2D) t.st.spcflg = 1;
      if (!t.level2) t.st.eiji = 0;
      t.chr(sj("）"));
    }
  } else {
    t.st.kakko = 1;
    t.clear_eiji();
    t.st.spcflg = 1;
    if (!t.level2) t.st.eiji = 0;
    t.chr(sj("（"));
  }
  return DONE;
}

// The word from the next cell on ends in dots 23 (an annotation bracket
// closes there).
bool check_word_end(const Tr& t) {
  int e = 1;
  while (!is_blank(t.at(e)) && !(t.NHK_MODE && t.at(e) == 0x31)) ++e;
  if (e < 2 || t.at(e - 1) != 0x32) return false;
  uint8_t before = t.at(e - 2);
  return before != 0x37 && before != 0x2D && before != 0x2C;
}

// Dots 56: the foreign-letter sign and the brackets and signs built on it.
int foreign_sign(Tr& t) {
  uint8_t n1 = t.at(1), n2 = t.at(2);
  if (t.NHK_MODE && t.st.und_line == 0 && n1 == 0x2D && n2 == 0x27) {
    t.st.und_line = 1;
    t.st.spcflg = 1;
    return braille_only_run(t, 2);
  }
  if (n1 == 0x2D) {
    t.st.spcflg = 1;
    t.clear_eiji();
    if (n2 == 0x2D) {
      t.st.sijifu3 = 1;
      return t.run(2);
    }
    t.st.kagi22 = 1;
    return symbol_then_next(t, sj("『"));
  }
  if (n1 == 0x27) {
    t.st.kagi2 = 1;
    t.st.spcflg = 1;
    t.clear_eiji();
    return symbol_then_next(t, sj("〈"));
  }
  if (n1 == 0x37 && t.st.kakko22 == 0) {
    t.st.kakko22 = 1;
    t.st.spcflg = 1;
    t.clear_eiji();
    return symbol_then_next(t, sj("《"));
  }
  if (n1 == 0x32 && is_blank(n2)) return symbol_then_next(t, sj("※"));
  if (t.prev() == CELL_BLANK && check_word_end(t)) {
    t.cyukifu = 1;
    t.chr(sj("［"));
    return DONE;
  }
  if (n1 == 0x25 && (is_blank(n2) || n2 == 0x23)) return glyph_then_symbol(t, sj("＃"));
  if (n1 == 0x26 && t.word_start() && is_blank(n2)) return glyph_then_symbol(t, sj("＆"));
  if (n1 == 0x2A && (is_blank(n2) || n2 == 0x23)) return glyph_then_symbol(t, sj("＊"));
  if (n1 == 0x50 && (is_blank(n2) || n2 == 0x2D)) return glyph_then_symbol(t, sj("％"));

  if (t.ENG_MODE) {
    t.st.caps = t.st.cap = 0;
    if (is_blank(n1)) {
      t.st.ck_flg = CK_NONE;
      if (t.english()) return ',';
      if (!t.word_start()) return hk('､');
    } else if ((t.word_start() || t.st.ck_flg == CK_NUMBER) && !t.st.eijis) {
      t.braille_only(t.ch);
      t.st.ck_flg = CK_NONE;
      t.st.eiji = t.st.eij = 1;
      return DONE;
    }
    if (!is_blank(n1) || t.st.ck_flg == CK_NUMBER || t.st.eiji) {
      t.st.eiji = 1;
      t.st.ck_flg = CK_NONE;
    } else {
      t.chk_flg = true;
    }
    return t.kept(t.ch);
  }
  if (t.prev() == CELL_BLANK || !is_blank(n1)) {
    if (!is_blank(n1) || t.st.ck_flg == CK_NUMBER || t.st.eiji) {
      t.st.eiji = 1;
      t.st.caps = t.st.cap = 0;
      t.st.ck_flg = CK_NONE;
      t.braille_only(t.ch);
    } else {
      t.marked(t.ch);
    }
    return DONE;
  }
  t.chr(sj("、"));
  return DONE;
}

// Dots 23: closes an annotation bracket; the semicolon in English.
int annotation_close(Tr& t) {
  if (t.level2 && t.word_start()) return t.kept(t.ch);
  if (t.cyukifu && (t.NHK_MODE || is_blank(t.at(1)))) {
    t.cyukifu = 0;
    t.chr(sj("］"));
    return DONE;
  }
  if (t.english()) return ';';
  return t.marked(t.ch);
}

// Dots 25: the long-vowel mark, arrows and dashes; the colon in English.
int long_vowel(Tr& t) {
  if (t.level2 && t.word_start()) return t.kept(t.ch);
  if (t.seq("[XO3")) return t.run(4);
  t.st.spcflg = 0;
  if (t.word_start() && t.at(1) == 0x33 && t.at(2) == 0x4F && is_blank(t.at(3))) {
    t.braille_only(t.ch);
    t.braille_only(t.at(1));
    t.chr(sj("→"));
    t.consume(2);
    return DONE;
  }
  if (t.at(1) == 0x33) {
    t.chr(sj("―"));
    t.chr(sj("―"));
    t.consume();
    return DONE;
  }
  return t.english() ? ':' : hk('ｰ');
}

// Dots 456: foreign sounds, the slash.
int dots456(Tr& t) {
  if (t.level2 && t.word_start()) return t.kept(t.ch);
  if (two_cell_sound(t)) return DONE;
  if (t.seq("XXL")) return t.run(3);
  if (t.seq("=L")) return t.run(2);
  if (t.english()) return t.kept(t.ch);
  uint8_t nx = t.at(1);
  if (nx == 0x5F && is_blank(t.at(2))) {
    t.chr(sj("／"));
    t.chr(sj("／"));
    t.consume();
  } else if (!is_blank(nx)) {
    t.marked(t.ch);
  } else {
    t.chr(sj("／"));
  }
  return DONE;
}

// Dots 36: 「」, hyphens and the closing forms of the indicators and 『』.
int hyphen(Tr& t) {
  uint8_t n1 = t.at(1), n2 = t.at(2);
  if (t.st.ck_flg == CK_NUMBER) {
    if (n1 == 0x23) return symbol_then_next(t, sj("＿"));
    if (is_digit_cell(n1) || n1 == 0x27) {
      t.braille_only(t.ch);
      t.st.ck_flg = CK_NONE;
      return DONE;
    }
    if (is_blank(n1) || n1 == 0x2D) t.st.ck_flg = CK_NONE;
  }
  if (t.st.sijifu3 && n1 == 0x2D && n2 == 0x32) {
    t.st.sijifu3 = 0;
    t.clear_eiji();
    return t.run(2);
  }
  if (t.st.sijifu2 && n1 == 0x2D && n2 == 0x31) {
    t.st.sijifu2 = 0;
    t.clear_eiji();
    return t.run(2);
  }
  if (t.st.sijifu1 && n1 == 0x31) {
    t.st.sijifu1 = 0;
    t.clear_eiji();
    return t.run(1);
  }
  if (t.st.kagi22 && n1 == 0x32) {
    t.st.kagi22 = 0;
    t.clear_eiji();
    return glyph_then_symbol(t, sj("』"));
  }
  if (n1 == 0x2D) {
    t.st.spcflg = 0;
    uint16_t dash = t.st.eiji ? sj("―") : sj("～");
    t.chr(dash);
    t.chr(dash);
    t.consume();
    if (t.NHK_MODE && !t.level2 && is_blank(n2)) t.st.eiji = 0;
    return DONE;
  }
  if (t.st.eiji) {
    if (t.level2 && t.word_start()) return t.kept(t.ch);
    if (!t.ENG_MODE) t.st.eiji = 0;
    if (!t.st.kagi || !is_blank(n1)) return '-';
  }
  if (t.st.kagi && t.prev() != 0x37 && t.word_start()) {
    t.st.kagi = 0;
    t.clear_eiji();
  }
  if (t.st.kagi || !t.word_start()) {
    if (!t.st.kagi || t.word_start()) {
      if (t.NHK_MODE && t.english() && is_letter_cell(n1)) return '-';
      return t.marked(t.ch);
    }
    t.st.kagi = 0;
    t.clear_eiji();
    t.st.spcflg = 1;
    t.chr(sj("」"));
    return DONE;
  }
  t.st.spcflg = 1;
  t.st.kagi = 1;
  t.clear_eiji();
  t.chr(sj("「"));
  return DONE;
}

// Dots 35: を, or ☆ when doubled.
int wo(Tr& t) {
  if (t.at(1) == 0x39) {
    t.st.spcflg = 0;
    return glyph_then_symbol(t, sj("☆"));
  }
  return own(t);
}

// Dot 2: っ, the comma in English, the ellipsis when repeated.
int small_tsu(Tr& t) {
  t.st.spcflg = 0;
  if (t.level2) {
    if (t.word_start())
      t.kept(t.ch);
    else
      t.chr(sj("，"));
    return DONE;
  }
  if (t.english()) return ',';
  if (t.at(1) == 0x31) {
    int k = t.at(2) == 0x31 ? 2 : 1;
    for (int c = 0; c <= k; ++c) t.chr(sj("‥"));
    t.consume(k);
    return DONE;
  }
  if (t.prev() == 0x31) {
    t.chr(sj("‥"));
    return DONE;
  }
  return own(t);
}

// Dots 246: こ, or the arrows and the composite signs that start with it.
int ko(Tr& t) {
  if (t.word_start() && t.at(1) == 0x33 && t.at(2) == 0x33) {
    if (t.at(3) == 0x4F && is_blank(t.at(4))) {
      t.chr(sj("←"));
      t.braille_only(0x33);
      t.braille_only(0x33);
      t.chr(sj("→"));
      t.consume(3);
      return DONE;
    }
    if (is_blank(t.at(3))) {
      t.chr(sj("←"));
      t.braille_only(0x33);
      t.braille_only(0x33);
      t.consume(2);
      return DONE;
    }
  }
  if (t.seq("XXO") || t.seq("O[O")) {
    t.run(3);
  } else if (t.seq("O33[O")) {
    t.run(5);
  } else if (t.seq("O3[O")) {
    t.run(4);
  } else {
    return own(t);
  }
  return DONE;
}

// The composite signs that start with そ, ち and へ.
int composite(Tr& t, int k, const char* a, const char* b = nullptr, const char* c = nullptr) {
  if (t.seq(a) || (b && t.seq(b)) || (c && t.seq(c))) return t.run(k);
  return own(t);
}

// Dots 34: や, the slash in English.
int ya(Tr& t) {
  t.st.caps = t.st.cap = 0;
  if (t.level2 || !t.english()) return own(t);
  t.chr(sj("／"));
  return DONE;
}

// Dot 3: わ, the apostrophe in English.
int wa(Tr& t) {
  uint8_t nx = t.at(1);
  if (t.level2) {
    if (is_blank(nx)) return t.kept(t.ch);
    t.chr(sj("’"));
    return DONE;
  }
  if (t.english()) {
    if (nx == 0x27 && t.at(2) == 0x27) {
      for (int c = 0; c < 3; ++c) t.chr(sj("・"));
      t.consume(2);
      return DONE;
    }
    return '\'';
  }
  return own(t);
}

// Dot 5: the voiced sign, and the brackets and indicators that open with it.
int voiced_sign(Tr& t) {
  uint8_t n1 = t.at(1), n2 = t.at(2);
  if (two_cell_sound(t)) return DONE;
  if (n1 == 0x29) return t.run(1);
  if (t.st.kakko2 == 0 && n1 == 0x37) {
    t.st.kakko2 = 1;
    t.st.spcflg = 1;
    t.clear_eiji();
    return symbol_then_next(t, sj("〔"));
  }
  if (t.st.sijifu2 == 0 && n1 == 0x2D && n2 == 0x2D) {
    t.st.sijifu2 = 1;
    t.clear_eiji();
    return t.run(2);
  }
  if (t.st.sijifu1 == 0 && n1 == 0x2D) {
    t.st.sijifu1 = 1;
    t.clear_eiji();
    return t.run(1);
  }
  if (dakutenmoji[n1]) return mark_pending(t, CK_DAKU);
  if (n1 == 0x22 || n1 == 0x3B || n1 == 0x34 || is_blank(n1)) {
    t.chr(sj("・"));
    return DONE;
  }
  t.chk_flg = true;
  return t.run(1);
}

bool after_word_sign(uint8_t p, bool level2) {
  return p == 0x3B || p == 0x2C || p == 0x38 || p == (level2 ? 0x2E : 0x34);
}

// Dot 6: the semi-voiced sign, the capital sign in English, the closing
// forms of emphasis and 〈〉.
int semi_voiced_sign(Tr& t) {
  uint8_t n1 = t.at(1), n2 = t.at(2), p = t.prev();
  bool line_start = t.i == 0;
  t.ckbk = t.st.ck_flg;
  if (t.st.ck_flg == CK_NUMBER) t.st.ck_flg = CK_NONE;
  if (t.ENG_MODE) {
    if (t.st.und_line && n1 == 0x2D && n2 == 0x32) {
      t.st.und_line = 0;
      return braille_only_run(t, 2);
    }
    bool word_edge = line_start || p == CELL_BLANK || t.st.spcflg || after_word_sign(p, t.level2);
    if (t.level2) {
      if (word_edge || t.ckbk == CK_NUMBER) t.st.eiji = 1;
      if (n1 == 0x38 || n1 == 0x37) return both_braille_only(t);
    } else if (word_edge && (is_letter_cell(n1) || n1 == 0x2C)) {
      // Before は ひ ふ the sign may be the semi-voiced one.
      bool may_be_kana = n1 == 0x55 || n1 == 0x56 || n1 == 0x58;
      if (!may_be_kana || t.english_state()) t.st.eiji = 1;
    }
  }
  if (t.st.kagi2 && n1 == 0x32) {
    t.st.kagi2 = 0;
    t.clear_eiji();
    return glyph_then_symbol(t, sj("〉"));
  }
  if (t.english()) {
    if (n1 == 0x2C) {
      t.braille_only(t.ch);
      t.braille_only(n1);
      t.st.caps = 1;
      t.consume();
      return DONE;
    }
    t.braille_only(t.ch);
    bool mid_word = !line_start && p != CELL_BLANK && p != 0x38 && p != 0x34 && t.st.spcflg == 0 &&
                    t.ckbk != CK_NUMBER;
    if (!(t.level2 && mid_word)) t.st.cap = 1;
    return DONE;
  }
  if (marumoji[n1]) return mark_pending(t, CK_HANDAKU);
  t.marked(t.ch);
  if (!is_blank(n1)) {
    t.marked(n1);
    t.consume();
  }
  return DONE;
}

}  // namespace

bool number_symbol(Tr& t) {
  uint8_t n1 = t.at(1), n2 = t.at(2);
  bool continues = false;
  uint16_t code = 0;
  int twice = 0;  // the sign is written twice, over two cells
  switch (t.ch) {
    case 0x33:
      if (n1 == 0x33 && n2 == 0x23) {
        code = sj("＝"), twice = 1;
      } else {
        code = sj("："), continues = true;
      }
      break;
    case 0x35:
      if (n1 == 0x23) code = sj("＋");
      break;
    case 0x34:
      code = sj("．");
      break;
    case 0x39:
      if (n1 == 0x23) code = sj("－");
      break;
    case 0x2A:
      if (n1 == 0x23) code = sj("×");
      break;
    case 0x2F:
      if (n1 == 0x2F && n2 == 0x23)
        code = sj("÷"), twice = 1;
      else if (n1 == 0x23)
        code = sj("／");
      break;
    case 0x31:
      if (t.level2) return false;
      if (is_digit_cell(n1)) code = sj("．"), continues = true;
      break;
    case 0x27:
      if (is_digit_cell(n1) && is_digit_cell(n2) && is_digit_cell(t.at(3))) code = sj("，"), continues = true;
      break;
    default:
      return false;
  }
  if (code) {
    t.chr(code);
    if (twice) {
      t.chr(code);
      t.consume();
    }
  }
  if (!continues) t.st.ck_flg = CK_NONE;
  return code != 0;
}

int cell_rule(Tr& t) {
  switch (t.ch) {
    case 0x20: return blank_cell(t);
    case 0x36: return exclamation(t);
    case 0x40:
    case 0x5E:
    case 0x35:
    case 0x2E:
    case 0x34: return prefix(t);
    case 0x23: return number_sign(t);
    case 0x38: return passage_open(t);
    case 0x30: return passage_close(t);
    case 0x37: return parenthesis(t);
    case 0x3B: return foreign_sign(t);
    case 0x32: return annotation_close(t);
    case 0x33: return long_vowel(t);
    case 0x5F: return dots456(t);
    case 0x2D: return hyphen(t);
    case 0x39: return wo(t);
    case 0x31: return small_tsu(t);
    case 0x5B: return ko(t);
    case 0x57: return composite(t, 3, "==R", "RWR");
    case 0x52: return composite(t, 3, "WRW", "33W", "O[W");
    case 0x26: return composite(t, 2, "XY");
    case 0x2F: return ya(t);
    case 0x27: return wa(t);
    case 0x22: return voiced_sign(t);
    case 0x2C: return semi_voiced_sign(t);
    default: return own(t);
  }
}

}  // namespace tavo::kana_impl
