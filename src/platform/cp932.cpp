#include "platform/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <vector>

#include "base/cells.h"

namespace tavo {

namespace {

constexpr int kTrails = 0xFC - 0x40 + 1;
constexpr int kLeads = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

int lead_index(uint8_t lead) { return lead <= 0x9F ? lead - 0x81 : (0x9F - 0x81 + 1) + (lead - 0xE0); }

// Double-byte code -> BMP code point, 0 where iconv knows none.
std::array<uint16_t, kLeads * kTrails> pair_table;
std::once_flag pair_once;

size_t iconv_one(iconv_t cd, const char* in, size_t in_len, char* out, size_t out_cap) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in);
  char* dst = out;
  size_t dst_left = out_cap;
  if (iconv(cd, &src, &in_len, &dst, &dst_left) == static_cast<size_t>(-1) || in_len != 0) return 0;
  return out_cap - dst_left;
}

void build_pair_table() {
  pair_table.fill(0);
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  for (int l = 0x81; l <= 0xFC; ++l) {
    if (!cp932_is_lead(static_cast<uint8_t>(l))) continue;
    for (int t = 0x40; t <= 0xFC; ++t) {
      if (!cp932_is_trail(static_cast<uint8_t>(t))) continue;
      const char in[2] = {static_cast<char>(l), static_cast<char>(t)};
      unsigned char out[8];
      if (iconv_one(cd, in, 2, reinterpret_cast<char*>(out), sizeof out) != 4) continue;
      uint32_t cp = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<uint32_t>(out[3]) << 24);
      if (cp <= 0xFFFF) pair_table[lead_index(static_cast<uint8_t>(l)) * kTrails + (t - 0x40)] = static_cast<uint16_t>(cp);
    }
  }
  iconv_close(cd);
}

// Unicode -> CP932 asks iconv each time: it picks the preferred code where
// several map to one character, and knows the one-way forms (U+00A5 -> 0x5C).
std::mutex to_cp932_mutex;
iconv_t to_cp932 = reinterpret_cast<iconv_t>(-1);

struct Range {
  uint32_t lo, hi;
};
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2329, 0x232A},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

Glyph make_glyph(const char* text, uint8_t span, bool reposition, uint8_t attr) {
  Glyph g{};
  size_t n = 0;
  while (text[n] && n < sizeof g.text) {
    g.text[n] = text[n];
    ++n;
  }
  g.len = static_cast<uint8_t>(n);
  g.span = span;
  g.reposition = reposition;
  g.attr = attr;
  return g;
}

// The UTF-8 bytes of a code point into `out` (room for four); their count.
int utf8_encode(uint32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

// Encodes straight into the glyph: this runs for every position of every
// row that is drawn.
Glyph unicode_glyph(uint32_t cp, uint8_t span, bool pad, bool reposition, uint8_t attr) {
  Glyph g{};
  int n = utf8_encode(cp, g.text);
  if (pad) g.text[n++] = ' ';
  g.len = static_cast<uint8_t>(n);
  g.span = span;
  g.reposition = reposition;
  g.attr = attr;
  return g;
}

bool is_private_use(uint32_t cp) { return cp >= 0xE000 && cp <= 0xF8FF; }

}  // namespace

uint32_t cp932_byte_unicode(uint8_t b) {
  if (b < 0x80) return b;
  if (b >= 0xA1 && b <= 0xDF) return 0xFF61u + (b - 0xA1);
  return 0;
}

uint32_t cp932_pair_unicode(uint8_t lead, uint8_t trail) {
  if (!cp932_is_lead(lead) || !cp932_is_trail(trail)) return 0;
  std::call_once(pair_once, build_pair_table);
  return pair_table[lead_index(lead) * kTrails + (trail - 0x40)];
}

int cp932_of_unicode(uint32_t cp, uint8_t out[2]) {
  if (cp < 0x80) {
    out[0] = static_cast<uint8_t>(cp);
    return 1;
  }
  if (cp >= 0xFF61 && cp <= 0xFF9F) {
    out[0] = static_cast<uint8_t>(0xA1 + (cp - 0xFF61));
    return 1;
  }
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  const char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                      static_cast<char>((cp >> 16) & 0xFF), 0};
  char buf[4];
  size_t n;
  {
    std::lock_guard<std::mutex> lock(to_cp932_mutex);
    if (to_cp932 == reinterpret_cast<iconv_t>(-1)) to_cp932 = iconv_open("CP932", "UTF-32LE");
    if (to_cp932 == reinterpret_cast<iconv_t>(-1)) return 0;
    n = iconv_one(to_cp932, in, 4, buf, sizeof buf);
  }
  if (n == 0 || n > 2) return 0;
  out[0] = static_cast<uint8_t>(buf[0]);
  if (n == 2) out[1] = static_cast<uint8_t>(buf[1]);
  return static_cast<int>(n);
}

bool unicode_is_wide(uint32_t cp) {
  auto it = std::upper_bound(std::begin(kWide), std::end(kWide), cp,
                             [](uint32_t v, const Range& r) { return v < r.lo; });
  return it != std::begin(kWide) && cp <= std::prev(it)->hi;
}

void utf8_append(std::string& out, uint32_t cp) {
  char bytes[4];
  out.append(bytes, static_cast<size_t>(utf8_encode(cp, bytes)));
}

int utf8_decode(std::string_view s, uint32_t* cp) {
  if (s.empty()) return 0;
  uint8_t b = static_cast<uint8_t>(s[0]);
  int n;
  uint32_t v;
  uint32_t min;
  if (b < 0x80) {
    *cp = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    n = 2, v = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, v = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, v = b & 0x07, min = 0x10000;
  } else {
    return -1;
  }
  for (int i = 1; i < n; ++i) {
    if (static_cast<size_t>(i) >= s.size()) return 0;
    uint8_t c = static_cast<uint8_t>(s[i]);
    if ((c & 0xC0) != 0x80) return -1;
    v = (v << 6) | (c & 0x3F);
  }
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return -1;
  *cp = v;
  return n;
}

std::string utf8_from_cp932(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(s[i]);
    uint32_t cp;
    if (cp932_is_lead(b) && i + 1 < s.size() && cp932_is_trail(static_cast<uint8_t>(s[i + 1]))) {
      cp = cp932_pair_unicode(b, static_cast<uint8_t>(s[++i]));
      if (cp == 0) cp = '?';
    } else {
      cp = cp932_byte_unicode(b);
      if (cp == 0 && b != 0) cp = '?';
    }
    utf8_append(out, cp);
  }
  return out;
}

std::string utf8_from_cp932_cells(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  size_t done = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(s[i]);
    if (!cp932_is_lead(b) || i + 1 >= s.size()) continue;
    uint8_t t = static_cast<uint8_t>(s[i + 1]);
    if (b == 0xF0 && t >= 0x40 && t <= 0x7F) {
      out += utf8_from_cp932(s.substr(done, i - done));
      utf8_append(out, cell_unicode(static_cast<uint8_t>(0x20 + t - 0x40)));
      done = i + 2;
    }
    if (cp932_is_trail(t)) ++i;  // a trail byte starts no character
  }
  out += utf8_from_cp932(s.substr(done));
  return out;
}

int cp932_from_utf8(std::string_view utf8, std::string& out) {
  int bad = 0;
  while (!utf8.empty()) {
    uint32_t cp;
    int n = utf8_decode(utf8, &cp);
    if (n <= 0) {
      // Malformed, or cut off at the end: one byte at a time.
      out += '?';
      ++bad;
      utf8.remove_prefix(1);
      continue;
    }
    utf8.remove_prefix(static_cast<size_t>(n));
    uint8_t b[2];
    int k = cp932_of_unicode(cp, b);
    if (k == 0) {
      out += '?';
      ++bad;
    } else {
      out.append(reinterpret_cast<const char*>(b), static_cast<size_t>(k));
    }
  }
  return bad;
}

namespace {

// The braille font: 0xF040-0xF07F (0x7F, no trail byte elsewhere, is the
// font's last cell).
bool braille_at(const ScreenCell* cells, int n, int i) {
  return cells[i].ch == 0xF0 && i + 1 < n && cells[i + 1].ch >= 0x40 && cells[i + 1].ch <= 0x7F;
}

bool pair_at(const ScreenCell* cells, int n, int i) {
  return braille_at(cells, n, i) || (cp932_is_lead(cells[i].ch) && i + 1 < n && cp932_is_trail(cells[i + 1].ch));
}

}  // namespace

int glyph_span_at(const ScreenCell* cells, int n, int i) { return pair_at(cells, n, i) ? 2 : 1; }

Glyph glyph_at(const ScreenCell* cells, int n, int i) {
  uint8_t b = cells[i].ch;
  uint8_t a = cells[i].attr;
  if (pair_at(cells, n, i)) {
    uint8_t t = cells[i + 1].ch;
    // The cell's Unicode pattern, padded to two columns.
    if (braille_at(cells, n, i)) return unicode_glyph(cell_unicode(static_cast<uint8_t>(0x20 + t - 0x40)), 2, true, false, a);
    uint32_t cp = cp932_pair_unicode(b, t);
    if (cp == 0 || is_private_use(cp)) return make_glyph("??", 2, false, a);
    if (unicode_is_wide(cp)) return unicode_glyph(cp, 2, false, false, a);
    return unicode_glyph(cp, 2, true, true, a);
  }
  uint32_t cp = cp932_byte_unicode(b);
  if (b == 0) return make_glyph(" ", 1, false, a);
  if (cp < 0x20 || cp == 0x7F || cp == 0) return make_glyph("?", 1, false, a);  // never a control byte to the terminal
  return unicode_glyph(cp, 1, false, false, a);
}

void row_glyphs(const ScreenCell* cells, int n, Glyph* out) {
  for (int i = 0; i < n;) {
    out[i] = glyph_at(cells, n, i);
    if (out[i].span == 2) out[i + 1] = make_glyph("", 0, false, cells[i].attr);
    i += out[i].span;
  }
}

std::string cells_utf8(const ScreenCell* cells, int n) {
  std::string out;
  if (n <= 0) return out;
  std::vector<Glyph> g(static_cast<size_t>(n));
  row_glyphs(cells, n, g.data());
  for (const Glyph& x : g) out.append(x.text, x.len);
  return out;
}

int cp932_fit(const char* s, int max) {
  int i = 0;
  while (s[i] && i < max) {
    if (cp932_is_lead(static_cast<uint8_t>(s[i])) && s[i + 1]) {
      if (i + 2 > max) break;
      i += 2;
    } else {
      ++i;
    }
  }
  return i;
}

std::string cp932_padded(const std::string& s, int width) {
  std::string t = s.substr(0, cp932_fit(s.c_str(), width));
  t.resize(static_cast<size_t>(width), ' ');
  return t;
}

}  // namespace tavo
