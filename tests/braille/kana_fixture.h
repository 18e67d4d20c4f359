// Fixture for the braille-to-kana tests: variants, the notation of expected
// texts and readable output on failure.
//
// Expected texts are Shift JIS (the literals compile to CP932); a glyph of a
// cell is written <c> (shown as braille) or [c] (shown as braille and marked
// unreadable), c being the cell's NABCC character.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/conv.h"
#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/settings.h"
#include "base/file_kind.h"
#include "files/document_io.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo::testing {

enum class Variant {
  zkana,  // ink print and braille mixed
  nhk,    // Japanese and English mixed
  wum,    // ink print only
  nwum,   // Japanese and English, ink print only
  grade2, // grade-2 mode
};

inline void use_variant(Variant v) {
  cfg.level2_flg = 0;
  switch (v) {
    case Variant::zkana: cfg.disp_type = zkana, cfg.kana_type = 2; break;
    case Variant::nhk: cfg.disp_type = nhk, cfg.kana_type = 3; break;
    case Variant::wum: cfg.disp_type = wum, cfg.kana_type = 4; break;
    case Variant::nwum: cfg.disp_type = nhk, cfg.kana_type = 5; break;
    case Variant::grade2: cfg.disp_type = nhk, cfg.kana_type = 3, cfg.level2_flg = 1; break;
  }
}

inline bool lead_byte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct Expected {
  std::string bytes;
  std::vector<bool> marked;  // per character: a [c] glyph
};

inline Expected expect(const char* s) {
  Expected e;
  for (const char* p = s; *p;) {
    uint8_t b = static_cast<uint8_t>(*p);
    if ((b == '<' || b == '[') && p[1] && p[2] == (b == '<' ? '>' : ']')) {
      e.bytes += static_cast<char>(0xF0);
      e.bytes += static_cast<char>(static_cast<uint8_t>(p[1]) + 0x20);
      e.marked.push_back(b == '[');
      p += 3;
    } else if (lead_byte(b) && p[1]) {
      e.bytes.append(p, 2);
      e.marked.push_back(false);
      p += 2;
    } else {
      e.bytes += *p++;
      e.marked.push_back(false);
    }
  }
  return e;
}

// Shift JIS as UTF-8 for messages, glyphs in the <c> notation.
inline std::string show(const std::string& sj) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  for (size_t i = 0; i < sj.size();) {
    uint8_t b = static_cast<uint8_t>(sj[i]);
    size_t len = lead_byte(b) && i + 1 < sj.size() ? 2 : 1;
    if (b == 0xF0 && len == 2) {
      out += '<';
      out += static_cast<char>(static_cast<uint8_t>(sj[i + 1]) - 0x20);
      out += '>';
    } else {
      char in[2] = {sj[i], len == 2 ? sj[i + 1] : '\0'};
      char buf[8];
      char* ip = in;
      char* op = buf;
      size_t il = len, ol = sizeof buf;
      if (cd != reinterpret_cast<iconv_t>(-1) && iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1))
        out.append(buf, op);
      else
        out += "?";
    }
    i += len;
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return out;
}

inline const uint8_t* cells(const char* s) { return reinterpret_cast<const uint8_t*>(s); }
inline std::string out_text() { return std::string(reinterpret_cast<const char*>(conv.ten_buf)); }

// Flag bytes as letters: . none, e English, n number, b both; upper case
// (or ? for none) when the cell is marked unreadable.
inline std::string flag_letters(int count) {
  std::string s;
  for (int k = 0; k < count; ++k) {
    uint8_t f = conv.flg_buf[k];
    char c = ".enb"[f & 3];
    if (f & FLG_UNKNOWN) c = c == '.' ? '?' : static_cast<char>(c - 'a' + 'A');
    s += c;
  }
  return s;
}

class Kana : public ::testing::Test {
 protected:
  void SetUp() override {
    cfg = Settings{};
    kana_state_reset();
    tavo::doc.page_col = 32;
    dfile.write_sts = ka_file;  // no padding and no end mark unless a test asks
    conv.no_end_line = 0;
    conv.end_line = 0x9E;
    cfg.spc_masu = 0;
    cfg.daku_type = 0;
    use_variant(Variant::zkana);
  }
  void TearDown() override {
    dfile.write_sts = 0;
    kana_state_reset();
  }

  // Translates and compares with the expected text; in the mixed variants
  // the marked glyphs must carry flag bit 7 and nothing else may.
  struct Case {
    const char* line;
    const char* want;
  };
  // Each case from the start-up state.
  void check_all(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      kana_state_reset();
      check(c.line, c.want);
    }
  }

  void check(const char* line, const char* want) {
    conv2kana(cells(line), test_conv_options(), kana_state, conv);
    Expected e = expect(want);
    std::string got = out_text();
    EXPECT_EQ(got, e.bytes) << "cells \"" << line << "\": got " << show(got) << ", want " << show(e.bytes);
    if (got != e.bytes || cfg.kana_type == 4 || cfg.kana_type == 5 || cfg.daku_type == 1) return;
    for (size_t k = 0; k < e.marked.size(); ++k)
      EXPECT_EQ((conv.flg_buf[k] & FLG_UNKNOWN) != 0, e.marked[k]) << "cells \"" << line << "\", character " << k;
  }
};

}  // namespace tavo::testing
