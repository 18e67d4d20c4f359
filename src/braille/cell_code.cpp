#include "braille/cell_code.h"

#include <array>
#include <cstring>

#include "base/settings.h"
#include "base/file_kind.h"

namespace tavo {

ConvOut conv;

namespace {

constexpr uint8_t mirror_mask(uint8_t m) {
  return static_cast<uint8_t>(((m & 7) << 3) | ((m >> 3) & 7));
}

constexpr std::array<uint8_t, 64> make_r_tbl() {
  std::array<uint8_t, 64> r{};
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < 64; ++j)
      if (kMask[j] == mirror_mask(kMask[i])) r[i] = static_cast<uint8_t>(0x20 + j);
  return r;
}

constexpr std::array<uint8_t, 64> make_keyin() {
  std::array<uint8_t, 64> k{};
  for (int j = 1; j < 64; ++j) k[kMask[j]] = static_cast<uint8_t>(0x20 + j);
  return k;
}

// One byte per cell 0x20-0x5F.
using Row64 = std::array<uint8_t, 64>;

constexpr Row64 bytes64(const char* s) {
  Row64 r{};
  for (int i = 0; i < 64; ++i) r[i] = static_cast<uint8_t>(s[i]);
  return r;
}

constexpr std::array<uint8_t, 128> table128(const Row64& row, bool controls) {
  std::array<uint8_t, 128> t{};
  for (int i = 0; i < 64; ++i) t[0x20 + i] = row[i];
  if (controls) t[0x0A] = 0x0A, t[0x0C] = 0x0C, t[0x0D] = 0x0D;
  return t;
}

// Source is UTF-8; the literals are CP932, one byte per half-width character.
constexpr Row64 kKata = bytes64(
    " ﾎﾞ#ｹｸﾍﾜﾐﾓｶﾕﾟ｢.ﾔ"
    "ﾝｯ;-｡?!({ｦｻ,ｷﾒﾖｽ"
    "@ｱｲｳﾙﾗｴﾚﾘｵﾛﾅﾆﾇﾂﾀ"
    "ﾈﾃﾁﾉﾄﾊﾋｿﾌﾑﾏｺｼｾ^/");

constexpr Row64 txt_row() {
  Row64 r = kKata;
  r[0x2E - 0x20] = '|';
  r[0x32 - 0x20] = '{';
  r[0x38 - 0x20] = '$';
  r[0x40 - 0x20] = '\'';
  r[0x5E - 0x20] = '"';
  r[0x5F - 0x20] = '@';
  return r;
}

// Small numbers are not characters: 1 no reading of its own, 2-6 a fixed
// spoken name.
constexpr Row64 voice_row() {
  Row64 r = txt_row();
  constexpr uint8_t codes[][2] = {{0x22, 1}, {0x23, 2}, {0x2C, 1}, {0x2D, 1}, {0x2E, 1},
                                  {0x32, 1}, {0x33, 6}, {0x35, 4}, {0x36, 5}, {0x37, 3},
                                  {0x38, 1}, {0x3B, 1}, {0x40, 1}, {0x5E, 1}, {0x5F, 1}};
  for (auto& c : codes) r[c[0] - 0x20] = c[1];
  r[0x31 - 0x20] = kKata[0x4E - 0x20];  // ﾂ
  return r;
}

// Full-width forms of the half-width katakana 0xA1-0xDF, two bytes each.
constexpr const char kKanaTable[] =
    "。「」、・をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
    "まみむめもやゆよらりるれろわん゛゜";
static_assert(sizeof(kKanaTable) == 63 * 2 + 1, "one double-byte code per half-width katakana");

// Appends into ten_buf without ever passing its end.
struct Out {
  ConvOut& c;
  int n = 0;
  void put(uint8_t b) {
    if (n < TEN_BUF_SIZE - 1) c.ten_buf[n++] = b;
  }
  void put2(uint8_t a, uint8_t b) {
    if (n < TEN_BUF_SIZE - 2) {
      c.ten_buf[n++] = a;
      c.ten_buf[n++] = b;
    }
  }
  void end() { c.ten_buf[n] = 0; }
};

int line_cells(const uint8_t* buf, int page_col) {
  int n = 0;
  while (n < page_col && buf[n] != 0) ++n;
  return n;
}

}  // namespace

constexpr std::array<uint8_t, 128> nab2kata_tbl = table128(kKata, true);
constexpr std::array<uint8_t, 128> nab2txt_tbl = table128(txt_row(), false);
constexpr std::array<uint8_t, 128> nab2voice_tbl = table128(voice_row(), true);
constexpr std::array<uint8_t, 64> r_tbl = make_r_tbl();
constexpr std::array<uint8_t, 64> keyin_table = make_keyin();

ConvOptions conv_options(int page_col) {
  ConvOptions o;
  o.page_col = page_col;
  o.disp_type = cfg.disp_type;
  o.kana_type = cfg.kana_type;
  o.daku_type = cfg.daku_type;
  o.level2_flg = cfg.level2_flg;
  o.spc_masu = cfg.spc_masu;
  o.underline_flg = cfg.underline_flg;
  o.totumen = cfg.totumen;
  o.end_line = conv.end_line;
  o.no_end_line = conv.no_end_line;
  return o;
}

void conv2ten(const uint8_t* buf, const ConvOptions& opt, ConvOut& out) {
  Out o{out};
  int n = line_cells(buf, opt.page_col);
  for (int i = 0; i < n; ++i) {
    uint8_t c = buf[i];
    if (c == CELL_BLANK && opt.spc_masu == 0)
      o.put2(0x81, 0x40);
    else
      o.put2(0xF0, static_cast<uint8_t>(is_cell(c) ? c + 0x20 : 0x40));
  }
  bool raw_out = opt.totumen == 1 && (opt.write_sts == pr_file || opt.write_sts == ka_file);
  if (!raw_out) {
    for (int i = n; i < opt.page_col; ++i) {
      if (opt.spc_masu == 2 && !(opt.write_sts == pr_file && opt.totumen == 0))
        o.put2(0xF0, 0x40);
      else if (opt.underline_flg == 1)
        o.put2(0x81, 0x40);
      else
        o.put2(0x81, 0x51);
    }
    if (opt.no_end_line == 0) o.put2(0x81, static_cast<uint8_t>(opt.end_line));
  }
  o.end();
  if (opt.totumen == 0) reverse_tenji(out);
}

void reverse_tenji(ConvOut& out) {
  int n = static_cast<int>(std::strlen(reinterpret_cast<char*>(out.ten_buf))) & ~1;
  uint8_t copy[TEN_BUF_SIZE];
  std::memcpy(copy, out.ten_buf, n);
  int o = 0;
  for (int i = n - 2; i >= 0; i -= 2) {
    uint8_t a = copy[i], b = copy[i + 1];
    if (a == 0xF0 && b >= 0x40 && b < 0x80) b = static_cast<uint8_t>(r_tbl[b - 0x40] + 0x20);
    out.ten_buf[o++] = a;
    out.ten_buf[o++] = b;
  }
  out.ten_buf[o] = 0;
}

void conv2kata(const uint8_t* buf, const ConvOptions& opt, ConvOut& out) {
  Out o{out};
  int n = line_cells(buf, opt.page_col);
  bool number = false;
  for (int i = 0; i < n; ++i) {
    uint8_t c = buf[i];
    if (number && c >= 'A' && c <= 'J') {
      o.put(nab2suuji(c));
      continue;
    }
    number = false;
    if (c == 0x23) number = true;
    uint8_t k = c < 128 ? nab2kata_tbl[c] : 0;
    o.put(k ? k : ' ');
  }
  for (int i = n; i < opt.page_col; ++i) o.put(opt.underline_flg == 1 ? ' ' : '_');
  o.put2(0x81, static_cast<uint8_t>(opt.end_line));
  o.end();
}

void conv2nab(const uint8_t* buf, const ConvOptions& opt, ConvOut& out) {
  Out o{out};
  int n = line_cells(buf, opt.page_col);
  for (int i = 0; i < n; ++i) o.put(buf[i]);
  for (int i = n; i < opt.page_col; ++i) o.put(opt.underline_flg == 1 ? ' ' : 0xA5);
  o.put2(0x81, static_cast<uint8_t>(opt.end_line));
  o.end();
}

unsigned han2zen_kana(uint8_t ch) {
  if (ch < 0xA1 || ch > 0xDF) return ch;
  int i = (ch - 0xA1) * 2;
  return (static_cast<uint8_t>(kKanaTable[i]) << 8) | static_cast<uint8_t>(kKanaTable[i + 1]);
}

uint8_t nab2suuji(uint8_t ch) {
  if (ch >= 'A' && ch <= 'I') return static_cast<uint8_t>(ch - 'A' + '1');
  if (ch == 'J') return '0';
  return ch;
}

}  // namespace tavo
