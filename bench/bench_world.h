// What the benchmarks share: the program's start-up state on a headless
// machine, and documents of transcribed text.
#pragma once

#include <string>
#include <vector>

#include "app/app.h"
#include "base/settings.h"
#include "platform/headless_machine.h"
#include "store/pool.h"
#include "support/editor_harness.h"

namespace tavo::bench {

// Keys a benchmark scripts are pushed here; a wait for one it did not script
// stops the run.
inline HeadlessMachine& bench_machine() {
  static HeadlessMachine m;
  return m;
}

inline void fresh_world() {
  set_machine(&bench_machine());
  world_init();
  run.first = 0;
}

// Pages of 32-cell lines of words in paragraphs of five lines, as
// transcribed text looks.
inline std::vector<std::string> text_lines(int n) {
  std::vector<std::string> lines;
  const char* words[] = {"Q0\"\\", "S", "G0@?3", "A:", "U/%", "I<Z\\O4", "*<Z?4"};
  for (int i = 0; i < n; ++i) {
    if (i % 22 == 0) {
      lines.push_back("  ");
      continue;
    }
    std::string l = i % 5 == 1 ? " " : "";  // a paragraph starts indented
    for (int w = i; l.size() < 32; ++w) {
      std::string next = words[w % 7];
      if (l.size() + next.size() + 1 > 32) break;
      if (!l.empty()) l += ' ';
      l += next;
    }
    lines.push_back(l);
  }
  return lines;
}

// Running text of hiragana and katakana with voiced and contracted
// syllables, small tsu, long vowels, digits and punctuation, 2,000
// characters.
inline std::string committed_text() {
  const std::u8string piece =
      u8"きょうは　１２じに　かえります。でんしゃが　おくれて、ぎりぎり　まにあいました。"
      u8"コンピューターで　てんじを　かきます。「しゅっぱつ」は　３ぷんご　です。";
  std::string s(reinterpret_cast<const char*>(piece.data()), piece.size());
  std::string out;
  size_t chars = 0;
  while (chars < 2000) {
    for (size_t i = 0; i < s.size() && chars < 2000;) {
      uint8_t b = static_cast<uint8_t>(s[i]);
      size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      out.append(s, i, n);
      i += n;
      ++chars;
    }
  }
  return out;
}

// A document file that fills the line pool, whole pages of it.
struct FullDocument {
  test::TempDir dir;
  FullDocument() {
    fresh_world();
    int lines = pool.max_line - 2;
    dir.write("FULL.TVO", test::tvo_file(text_lines(lines - lines % 22)));
  }
  std::string path() const { return dir.file("FULL.TVO"); }
};

}  // namespace tavo::bench
