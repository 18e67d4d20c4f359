// The morphological analyser: MeCab with the IPA dictionary, through its C
// library loaded at run time, so that a machine without it gets a message
// naming what to install instead of a program that will not start.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// One word of the analysis, with the IPA dictionary's features. The
// features are CP932 like all text inside; the surface and the readings are
// code points, since the text may hold characters CP932 lacks.
struct Morpheme {
  std::u32string surface;             // as written in the text
  size_t offset = 0;                  // where it starts in the text analysed, in bytes
  std::string pos, pos1, pos2, pos3;  // part of speech and its subdivisions ("*" none)
  std::string ctype, cform;           // conjugation type and form
  std::string base;                   // dictionary form
  std::u32string reading, pron;       // katakana reading and pronunciation (empty: unknown)
  bool unknown = false;               // not in the dictionary
};

enum class AnalyzerError {
  none,
  no_library,     // libmecab.so.2 cannot be loaded
  no_dictionary,  // the dictionary directory is missing or cannot be read
  not_ipadic,     // the dictionary is not the IPA dictionary
};

// Where the analyser is looked for.
struct AnalyzerPlaces {
  std::string library = "libmecab.so.2";
  std::string dictionary = "/var/lib/mecab/dic/ipadic-utf8";
};

class Analyzer {
 public:
  static std::unique_ptr<Analyzer> open(const AnalyzerPlaces& where, AnalyzerError& err);
  ~Analyzer();
  Analyzer(const Analyzer&) = delete;
  Analyzer& operator=(const Analyzer&) = delete;

  // The words of one line of text (UTF-8).
  std::vector<Morpheme> parse(std::string_view text);

 private:
  struct Handle;
  explicit Analyzer(Handle* h) : h_(h) {}
  Handle* h_;
};

// The features of a dictionary entry (UTF-8, "名詞,一般,*,...") into a
// morpheme.
void set_features(Morpheme& m, std::string_view feature);
// UTF-8 text as code points (a malformed byte becomes U+FFFD).
std::u32string code_points(std::string_view utf8);

}  // namespace tavo
