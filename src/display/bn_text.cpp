#include "display/bn_text.h"

#include <cstdio>
#include <cstring>

namespace tavo {

namespace {

constexpr uint8_t kCellSpace = 0x20;
constexpr uint8_t kNumberSign = 0x23;
constexpr uint8_t kLetterSign = 0x3B;
constexpr uint8_t kVoiced = 0x22;
constexpr uint8_t kSemiVoiced = 0x2C;
constexpr uint8_t kQuestion = 0x35;  // dots 26, the question mark after kana

// Half-width ｱ (0xB1) to ﾟ (0xDF): the cell whose kana it is.
constexpr const char kKanaCells[] = "ABCFI*<%$[:\\?]WORNQTKLMPSUVX&!Z(Y=)/+>EHDGJ'0\",";
// ASCII space to '?', and '@' to '`' (0 where the character gives two cells).
constexpr const char kAsciiLow[] = " 67%?]&'80*+1-4/JABCDEFGHI\0" "2\0\0\0\0";
constexpr const char kAsciiHigh[] = "[ABCDEFGHIJKLMNOPQRSTUVWXYZ($)^\0\0";

constexpr std::array<uint8_t, 256> make_jis2nab() {
  std::array<uint8_t, 256> t{};
  for (int c = 0x20; c <= 0x3F; ++c) t[c] = static_cast<uint8_t>(kAsciiLow[c - 0x20]);
  for (int c = 0x40; c <= 0x60; ++c) t[c] = static_cast<uint8_t>(kAsciiHigh[c - 0x40]);
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<uint8_t>(c - 'a' + 'A');
  t['{'] = '<';
  t['|'] = '\\';
  t['}'] = '>';
  t[0xA1] = 0x34;  // ｡
  t[0xA2] = 0x2D;  // ｢
  t[0xA4] = 0x3B;  // ､
  t[0xA6] = 0x39;  // ｦ
  for (int c = 0xA7; c <= 0xAE; ++c) t[c] = BN_SMALL_KANA;
  t[0xAF] = 0x31;  // ｯ
  t[0xB0] = 0x33;  // ｰ
  for (int c = 0xB1; c <= 0xDF; ++c) t[c] = static_cast<uint8_t>(kKanaCells[c - 0xB1]);
  return t;
}

bool is_small_kana(uint8_t c) { return c >= 0xA7 && c <= 0xAE; }

// The spelling of a syllable at `s`; its length in bytes, 0 when none.
const BnSyllable* find_syllable(const uint8_t* s, size_t* len) {
  for (const BnSyllable& y : bn_syllables) {
    size_t n = std::strlen(y.spelling);
    if (std::memcmp(s, y.spelling, n) == 0) {
      *len = n;
      return &y;
    }
  }
  return nullptr;
}

// Cells written so far, never beyond BN_TEXT_MAX; a pair goes in whole or
// not at all.
class CellOut {
 public:
  explicit CellOut(uint8_t* buf) : buf_(buf) {}
  bool full() const { return full_ || n_ >= BN_TEXT_MAX; }
  void put(uint8_t c) {
    if (c == 0 || c == BN_SMALL_KANA || full()) return;
    buf_[n_++] = c;
  }
  void pair(uint8_t a, uint8_t b) {
    if (n_ + 2 > BN_TEXT_MAX) {
      full_ = true;  // the text ends here
      return;
    }
    put(a);
    put(b);
  }
  int finish() {
    buf_[n_] = 0;
    return n_;
  }

 private:
  uint8_t* buf_;
  int n_ = 0;
  bool full_ = false;
};

}  // namespace

const std::array<uint8_t, 256> jis2nab_tbl = make_jis2nab();

int check_asc_type(uint8_t c) {
  if (c == '\n' || c == ' ' || c == 0x7F) return 1;
  if (c < 0x20) return 0;
  if (c >= '0' && c <= '9') return 2;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '@' || c == '`') return 3;
  if (c < 0x80) return 1;
  if (c == 0xA0) return 2;
  if ((c >= 0xA1 && c <= 0xA6) || (c >= 0xAF && c <= 0xDD)) return 4;
  if (is_small_kana(c) || c == 0xDE || c == 0xDF) return 5;
  return 0;
}

bool bn_pair_cells(uint8_t c, uint8_t out[2]) {
  static constexpr struct {
    char ch;
    uint8_t a, b;
  } kPairs[] = {{':', 0x22, 0x31}, {'<', 0x39, 0x39}, {'=', 0x33, 0x33}, {'>', 0x35, 0x35},
                {'?', 0x22, 0x38}, {'_', 0x22, 0x2D}, {'`', 0x22, 0x45}, {'~', 0x22, 0x43}};
  for (const auto& p : kPairs)
    if (static_cast<uint8_t>(p.ch) == c) {
      out[0] = p.a;
      out[1] = p.b;
      return true;
    }
  return false;
}

int conv_asc2nabcc(const uint8_t* s, uint8_t* rs_buf) {
  CellOut out(rs_buf);
  bool digits = false, letters = false;
  size_t i = 0;
  while (s[i] && !out.full()) {
    const uint8_t c = s[i];
    const int type = check_asc_type(c);
    if (type == 0) {
      ++i;
      continue;
    }
    if (c == ' ' || c == '\n') {
      out.put(c);
      ++i;
      if (s[i] == '?' && !letters) {
        out.put(kQuestion);
        ++i;
      }
      digits = letters = false;
      continue;
    }
    if (type == 1 || type == 3) {
      if (type == 3 && !letters) out.put(kLetterSign);
      digits = false;
      letters = true;
      uint8_t two[2];
      if (bn_pair_cells(c, two))
        out.pair(two[0], two[1]);
      else
        out.put(jis2nab_tbl[c]);
      ++i;
      continue;
    }
    if (type == 2) {
      if (!digits) out.put(kNumberSign);
      digits = true;
      letters = false;
      out.put(jis2nab_tbl[c]);
      ++i;
      continue;
    }
    // Kana, small kana and the voicing marks.
    if (letters) out.put(kCellSpace);
    digits = letters = false;
    const uint8_t next = s[i + 1];
    size_t len = 0;
    if (check_asc_type(next) == 5) {
      if (const BnSyllable* y = find_syllable(s + i, &len)) {
        out.pair(y->prefix, y->kana);
        i += len;
      } else if (next == 0xDE && !is_small_kana(s[i + 2])) {
        out.pair(kVoiced, jis2nab_tbl[c]);
        i += 2;
      } else if (next == 0xDF) {
        out.pair(kSemiVoiced, jis2nab_tbl[c]);
        i += 2;
      } else {
        out.put(jis2nab_tbl[c]);
        ++i;
      }
    } else {
      out.put(jis2nab_tbl[c]);
      ++i;
    }
    if (s[i] == '?') {
      out.put(kQuestion);
      ++i;
    }
  }
  return out.finish();
}

// The two-cell sounds, by their small kana.
const std::array<BnSyllable, 78> bn_syllables = {{
    {"ｸｧ", 0x35, '*'}, {"ﾂｧ", 0x35, 'O'}, {"ﾌｧ", 0x35, 'U'}, {"ｳﾞｧ", 0x34, 'U'}, {"ｸﾞｧ", 0x34, '*'},
    {"ｳｨ", 0x35, 'B'}, {"ｸｨ", 0x35, '<'}, {"ｽｨ", 0x40, '\\'}, {"ﾂｨ", 0x35, 'R'}, {"ﾃｨ", 0x40, 'R'},
    {"ﾌｨ", 0x35, 'V'}, {"ｳﾞｨ", 0x34, 'V'}, {"ｸﾞｨ", 0x34, '<'}, {"ｽﾞｨ", 0x5E, '\\'}, {"ﾃﾞｨ", 0x5E, 'R'},
    {"ﾄｩ", 0x35, 'N'}, {"ﾄﾞｩ", 0x34, 'N'},
    {"ｲｪ", 0x40, 'F'}, {"ｳｪ", 0x35, 'F'}, {"ｷｪ", 0x40, '$'}, {"ｸｪ", 0x35, '$'}, {"ｼｪ", 0x40, ']'},
    {"ﾁｪ", 0x40, 'Q'}, {"ﾂｪ", 0x35, 'Q'}, {"ﾆｪ", 0x40, 'P'}, {"ﾋｪ", 0x40, '&'}, {"ﾌｪ", 0x35, '&'},
    {"ｳﾞｪ", 0x34, '&'}, {"ｸﾞｪ", 0x34, '$'}, {"ｼﾞｪ", 0x5E, ']'},
    {"ｳｫ", 0x35, 'I'}, {"ｸｫ", 0x35, '['}, {"ﾂｫ", 0x35, 'T'}, {"ﾌｫ", 0x35, '!'}, {"ｳﾞｫ", 0x34, '!'},
    {"ｸﾞｫ", 0x34, '['},
    {"ｷｬ", 0x40, '*'}, {"ｼｬ", 0x40, ':'}, {"ﾁｬ", 0x40, 'O'}, {"ﾆｬ", 0x40, 'K'}, {"ﾋｬ", 0x40, 'U'},
    {"ﾐｬ", 0x40, 'Z'}, {"ﾘｬ", 0x40, 'E'}, {"ｷﾞｬ", 0x5E, '*'}, {"ｼﾞｬ", 0x5E, ':'}, {"ﾁﾞｬ", 0x5E, 'O'},
    {"ﾋﾞｬ", 0x5E, 'U'}, {"ﾋﾟｬ", 0x2E, 'U'},
    {"ｷｭ", 0x40, '%'}, {"ｼｭ", 0x40, '?'}, {"ﾁｭ", 0x40, 'N'}, {"ﾃｭ", 0x2E, 'N'}, {"ﾆｭ", 0x40, 'M'},
    {"ﾋｭ", 0x40, 'X'}, {"ﾌｭ", 0x2E, '+'}, {"ﾐｭ", 0x40, 'Y'}, {"ﾘｭ", 0x40, 'D'}, {"ｷﾞｭ", 0x5E, '%'},
    {"ｼﾞｭ", 0x5E, '?'}, {"ﾁﾞｭ", 0x5E, 'N'}, {"ﾃﾞｭ", 0x5F, 'N'}, {"ﾋﾞｭ", 0x5E, 'X'}, {"ﾌﾞｭ", 0x5F, '+'},
    {"ﾋﾟｭ", 0x2E, 'X'},
    {"ｷｮ", 0x40, '['}, {"ｼｮ", 0x40, 'W'}, {"ﾁｮ", 0x40, 'T'}, {"ﾆｮ", 0x40, 'S'}, {"ﾋｮ", 0x40, '!'},
    {"ﾌｮ", 0x2E, '>'}, {"ﾐｮ", 0x40, ')'}, {"ﾘｮ", 0x40, 'J'}, {"ｳﾞｮ", 0x5F, '>'}, {"ｷﾞｮ", 0x5E, '['},
    {"ｼﾞｮ", 0x5E, 'W'}, {"ﾁﾞｮ", 0x5E, 'T'}, {"ﾋﾞｮ", 0x5E, '!'}, {"ﾋﾟｮ", 0x2E, '!'},
}};

bool bn_position_line(const uint8_t* buf, int mode, const BnPosition& pos, uint8_t out[41]) {
  if ((mode != 1 && mode != 2) || pos.page_col > 32) return false;
  std::memset(out, kCellSpace, 40);
  out[40] = 0;
  const int cells = pos.page_col < 0 ? 0 : pos.page_col;
  for (int i = 0; i < cells && buf[i]; ++i) out[i] = buf[i];
  out[33] = kNumberSign;
  char txt[32];
  if (mode == 1)
    std::snprintf(txt, sizeof txt, "%2d\x1d%d", pos.line_in_page, pos.dx);
  else
    std::snprintf(txt, sizeof txt, "%-3d\x1c@", pos.page_no);
  int k = 34;
  for (const char* p = txt; *p && k < 40; ++p) {
    if (*p == ' ') continue;
    // The digit cells A-J are the digits moved up by 0x10, with 0 as ':'.
    char ch = *p == '0' ? ':' : *p;
    out[k++] = static_cast<uint8_t>(ch + 0x10);
  }
  return true;
}

}  // namespace tavo
