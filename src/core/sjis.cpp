#include "core/sjis.h"

#include <iconv.h>

#include <cstring>

namespace tavo {

namespace {

std::string convert(const char* to, const char* from, const std::string& in, bool* ok) {
  *ok = true;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    *ok = false;
    return in;
  }
  std::string out;
  out.resize(in.size() * 4 + 8);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  while (src_left > 0) {
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) {
      if (errno == E2BIG) break;
      *ok = false;
      // Skip one byte of what cannot be converted and mark it.
      ++src;
      --src_left;
      if (dst_left > 0) {
        *dst++ = '?';
        --dst_left;
      }
    }
  }
  iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

}  // namespace

int sjis_fit(const char* s, int max) {
  int i = 0;
  while (s[i] && i < max) {
    if (sjis_lead(static_cast<uint8_t>(s[i])) && s[i + 1]) {
      if (i + 2 > max) break;
      i += 2;
    } else {
      ++i;
    }
  }
  return i;
}

int unicode_to_cp932(uint32_t cp, uint8_t out[2]) {
  char u8[4];
  int n;
  if (cp < 0x80) {
    out[0] = static_cast<uint8_t>(cp);
    return 1;
  } else if (cp < 0x800) {
    u8[0] = static_cast<char>(0xC0 | (cp >> 6));
    u8[1] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 2;
  } else if (cp < 0x10000) {
    u8[0] = static_cast<char>(0xE0 | (cp >> 12));
    u8[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    u8[2] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 3;
  } else {
    return 0;
  }
  bool ok;
  std::string r = convert("CP932", "UTF-8", std::string(u8, n), &ok);
  if (!ok || r.empty() || r.size() > 2) return 0;
  std::memcpy(out, r.data(), r.size());
  return static_cast<int>(r.size());
}

std::string cp932_to_utf8(const std::string& s) {
  bool ok;
  return convert("UTF-8", "CP932", s, &ok);
}

std::string utf8_to_cp932(const std::string& s) {
  bool ok;
  return convert("CP932", "UTF-8", s, &ok);
}

}  // namespace tavo
