// Small documents and the bytes of whole print runs for the print tests.
#pragma once

#include <string>
#include <vector>

#include "print/print_pass.h"

namespace tavo::printtest {

inline const std::string CRLF = "\r\n";
inline std::string esa(const char* s) { return std::string("\x1b\x1b") + s; }

// Line k (from 1) holds the cells "k:" in NABCC digits-as-letters, so every
// line is told apart: line 1 is "A", line 12 "AB", line 20 "BJ".
inline std::string line_text(int k) {
  std::string s;
  for (char d : std::to_string(k)) s += d == '0' ? 'J' : static_cast<char>('A' + (d - '1'));
  return s;
}

// A document file's lines (no empty last line).
inline std::vector<std::string> file_lines(int n) {
  std::vector<std::string> v;
  for (int k = 1; k <= n; ++k) v.push_back(line_text(k));
  return v;
}

// The edited document: its lines and the empty last line.
inline std::vector<std::string> memo_lines(int n) {
  std::vector<std::string> v = file_lines(n);
  v.push_back(" ");
  return v;
}

// Lines first..last as a braille printer on RS-232C sends them.
inline std::string crlf_lines(int first, int last) {
  std::string s;
  for (int k = first; k <= last; ++k) s += line_text(k) + CRLF;
  return s;
}

inline PassSetup setup(int dpr, int page_row, int src = P_FILE) {
  PassSetup s;
  s.opt.dpr = dpr;
  s.opt.src = src;
  s.opt.margin = 0;
  s.opt.font_set = false;
  s.page_row = page_row;
  s.side = pass_side(s.opt.bot);
  return s;
}

// The bytes of one source's run with every question answered yes.
inline std::string print_run(const PassSetup& s, const std::vector<std::string>& lines, CaptureSink* sink_out = nullptr,
                       const KanaFn& kana = {}, bool font_type = false) {
  CaptureSink sink;
  PrintOut out(sink);
  RunSetup r{s, font_type, true};
  print_source(r, lines, kana, out);
  if (sink_out) *sink_out = sink;
  return sink.bytes;
}

// Bytes shown with the control characters named, for readable failures.
inline std::string shown(const std::string& b) {
  std::string s;
  for (unsigned char c : b) {
    if (c == 0x1b) s += "<ESC>";
    else if (c == 0x1c) s += "<FS>";
    else if (c == '\r') s += "<CR>";
    else if (c == '\n') s += "<LF>\n";
    else if (c == '\f') s += "<FF>";
    else if (c == '\v') s += "<VT>";
    else if (c < 0x20 || c >= 0x7F) {
      char h[8];
      std::snprintf(h, sizeof h, "<%02X>", c);
      s += h;
    } else s += static_cast<char>(c);
  }
  return s;
}

}  // namespace tavo::printtest
