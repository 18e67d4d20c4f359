#include "base/fmt.h"

#include <cstdio>
#include <cstring>

namespace tavo {

namespace {

// Copies one conversion ("%-25.25s" and the like) and formats the argument
// with it, converted to the type the conversion asks for.
size_t convert(char* dst, size_t cap, const char* conv_spec, size_t len, MsgArg arg) {
  char one[32];
  if (len + 2 >= sizeof one) return 0;
  char conv = conv_spec[len - 1];
  std::memcpy(one, conv_spec, len - 1);
  size_t n = len - 1;
  bool integer = std::strchr("diuxXoc", conv) != nullptr;
  if (integer && conv != 'c') one[n++] = 'l';
  one[n++] = conv;
  one[n] = 0;
  int r;
  if (conv == 's') {
    const char* s = arg.kind == MsgArg::Str ? arg.s : "";
    char num[24];
    if (arg.kind == MsgArg::Int) {
      std::snprintf(num, sizeof num, "%ld", arg.i);
      s = num;
    }
    r = std::snprintf(dst, cap, one, s);
  } else if (integer) {
    long v = arg.kind == MsgArg::Int ? arg.i : 0;
    r = conv == 'c' ? std::snprintf(dst, cap, one, static_cast<int>(v)) : std::snprintf(dst, cap, one, v);
  } else {
    r = 0;
  }
  if (r < 0) return 0;
  return static_cast<size_t>(r) < cap ? static_cast<size_t>(r) : (cap ? cap - 1 : 0);
}

}  // namespace

size_t format1(char* dst, size_t cap, const char* fmt, MsgArg arg) {
  if (cap == 0) return 0;
  size_t o = 0;
  for (const char* p = fmt; *p && o + 1 < cap;) {
    if (*p != '%') {
      dst[o++] = *p++;
      continue;
    }
    if (p[1] == '%') {
      dst[o++] = '%';
      p += 2;
      continue;
    }
    size_t len = 1;
    while (p[len] && std::strchr("-+ #0123456789.", p[len])) ++len;
    while (p[len] && std::strchr("hlLqjzt", p[len])) ++len;
    if (!p[len]) break;
    ++len;
    char conv_spec[32];
    size_t keep = 0;
    for (size_t k = 0; k < len && keep + 1 < sizeof conv_spec; ++k)
      if (!std::strchr("hlLqjzt", p[k]) || k == 0) conv_spec[keep++] = p[k];
    o += convert(dst + o, cap - o, conv_spec, keep, arg);
    p += len;
  }
  dst[o] = 0;
  return o;
}

std::string format1(const char* fmt, MsgArg arg) {
  char buf[1024];
  size_t n = format1(buf, sizeof buf, fmt, arg);
  return std::string(buf, n);
}

}  // namespace tavo
