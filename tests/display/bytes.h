// Bytes shown as hex, for readable failures of byte-exact checks.
#pragma once

#include <cstdio>
#include <string>

namespace tavo::testing {

inline std::string hex(const std::string& s) {
  std::string out;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02X ", c);
    out += b;
  }
  return out;
}

}  // namespace tavo::testing
