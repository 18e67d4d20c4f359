// Bounded formatting of message texts with at most one argument. A format is
// always a literal of the program; text from documents or users is passed as
// the argument, never as the format.
#pragma once

#include <cstddef>
#include <string>

namespace tavo {

struct MsgArg {
  enum Kind { None, Int, Str } kind = None;
  long i = 0;
  const char* s = nullptr;

  MsgArg() = default;
  MsgArg(int v) : kind(Int), i(v) {}
  MsgArg(long v) : kind(Int), i(v) {}
  MsgArg(const char* v) : kind(Str), s(v ? v : "") {}
  MsgArg(const std::string& v) : kind(Str), s(v.c_str()) {}
};

// Formats `fmt` with `arg` into `dst` (capacity `cap`, always terminated);
// every conversion takes the one argument. Returns the length written.
size_t format1(char* dst, size_t cap, const char* fmt, MsgArg arg = {});
std::string format1(const char* fmt, MsgArg arg = {});

}  // namespace tavo
