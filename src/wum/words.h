// From the analyser's words to the text braille writes: kana by
// pronunciation where braille writes them so, numbers in digits, the
// spaces between words (wakachigaki), and the characters nothing can write.
// Pure: the words in, the pieces out; the analyser is reached only through
// the compound splitter the caller gives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "wum/analyzer.h"

namespace tavo {

// One piece of a line as braille writes it.
struct Piece {
  enum Kind { text, cells, unreadable };
  Kind kind = text;
  // text: katakana, digits, Latin letters, punctuation and spaces, for the
  // kana input rules to write; cells: signs those rules have no key for,
  // as cells; unreadable: the character.
  std::u32string chars;
  std::string cell_text;
  size_t offset = 0;  // where it comes from in the line (bytes)
  bool trim_after = false;  // the spaces the rules put after it go (a closing bracket follows)
};

// Splits a long compound the dictionary holds whole ("修学旅行") into the
// words it is made of; empty when it cannot be split.
using CompoundSplitter = std::function<std::vector<Morpheme>(const Morpheme&)>;

// The pieces of one line of text from its words.
std::vector<Piece> braille_pieces(const std::vector<Morpheme>& words, const CompoundSplitter& split);

// The beats (mora) of a written word: every kana but the small ones that
// join the kana before.
int mora_count(const std::u32string& kana);

// Kanji numerals as braille writes a number: digits, with 万, 億 and 兆
// (and a round thousand before them) as kana, a space after each of those
// that more digits follow. Empty when the text is not a numeral.
std::u32string numeral_digits(const std::u32string& kanji);

// The reading braille writes for a word: the reading, with the long-vowel
// mark where the pronunciation lengthens an u-row or o-row kana with ウ,
// and ワ, エ where the particles は, へ are said so.
std::u32string written_reading(const std::u32string& reading, const std::u32string& pron);

}  // namespace tavo
