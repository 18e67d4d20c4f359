#include "wum/words.h"

#include <cstdint>

#include "input/ime_text.h"
#include "input/kana_text.h"
#include "platform/cp932.h"

namespace tavo {

namespace {

bool is_kanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x3FFFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || c == U'々' || c == U'〆' || c == U'ヶ';
}
bool is_hiragana(char32_t c) { return (c >= 0x3041 && c <= 0x3096) || c == U'ゝ' || c == U'ゞ'; }
bool is_katakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == U'ー' || c == U'ヽ' || c == U'ヾ'; }
bool is_kana(char32_t c) { return is_hiragana(c) || is_katakana(c) || (c >= 0xFF66 && c <= 0xFF9F); }
bool is_digit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }
bool is_latin(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
}

char32_t katakana_of(char32_t c) { return is_hiragana(c) && c <= 0x3096 ? c + 0x60 : c; }

// Full-width letters and digits as ASCII, which the input rules take.
char32_t ascii_of(char32_t c) { return c >= 0xFF01 && c <= 0xFF5E ? c - 0xFEE0 : c; }

// Whether the kana input rules write the character: it folds to a key,
// and typing that key enters cells.
bool writable(char32_t c) {
  if (is_kana(c) || is_digit(c) || is_latin(c)) return true;
  if (c == U' ' || c == U'　') return true;
  char key[2];
  if (ime_fold(c, key) == 0) return false;
  std::string one;
  utf8_append(one, c);
  KanaSettings s;
  s.osekkai = 3;
  KanaCells k = braille_from_utf8(one, s);
  return k.refused == 0 && !k.cells.empty();
}

bool is_pos(const Morpheme& m, const char* pos, const char* pos1) { return m.pos == pos && m.pos1 == pos1; }

// A word with what braille writes for it and how it stands to the word before.
struct W {
  Morpheme m;
  std::u32string written;
  bool number = false;         // digits (or a numeral written as kana)
  bool compound_part = false;  // a part of a compound the dictionary held whole
};

bool is_symbol(const W& w) { return w.m.pos == "記号"; }
bool renyou(const Morpheme& m) { return m.pos == "動詞" && m.cform.rfind("連用", 0) == 0 && m.cform != "連用タ接続"; }
bool opener(const W& w) { return is_symbol(w) && w.m.pos1 == "括弧開"; }
bool closer(const W& w) { return is_symbol(w) && w.m.pos1 == "括弧閉"; }
bool stop_or_comma(const W& w) { return is_symbol(w) && (w.m.pos1 == "句点" || w.m.pos1 == "読点"); }
bool person(const Morpheme& m) { return m.pos == "名詞" && m.pos1 == "固有名詞" && m.pos2 == "人名"; }

bool o_row(char32_t c) {
  static const std::u32string kO = U"オコソトノホモヨロゴゾドボポョォヲ";
  return kO.find(c) != std::u32string::npos;
}

int value_of_digit(char32_t c) {
  static const std::u32string kKanji = U"〇一二三四五六七八九";
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 0xFF10 && c <= 0xFF19) return static_cast<int>(c - 0xFF10);
  if (c == U'零') return 0;
  size_t k = kKanji.find(c);
  return k == std::u32string::npos ? -1 : static_cast<int>(k);
}

// A number below 10000 written with 十, 百, 千 or in digits; -1 when it is
// not one.
long long small_number(const std::u32string& s) {
  if (s.empty()) return -1;
  bool positional = true;
  for (char32_t c : s)
    if (value_of_digit(c) < 0) positional = false;
  if (positional) {
    long long v = 0;
    for (char32_t c : s) v = v * 10 + value_of_digit(c);
    return v;
  }
  long long total = 0, pending = -1, last_mult = 0;
  for (char32_t c : s) {
    int d = value_of_digit(c);
    if (d >= 0) {
      pending = pending < 0 ? d : pending * 10 + d;
      continue;
    }
    long long mult = c == U'十' ? 10 : c == U'百' ? 100 : c == U'千' ? 1000 : 0;
    // Each place once, the larger first (三百五十, not 十十).
    if (mult == 0 || (last_mult && mult >= last_mult)) return -1;
    total += (pending < 0 ? 1 : pending) * mult;
    pending = -1;
    last_mult = mult;
  }
  if (pending >= 0) total += pending;
  return total;
}

std::u32string digits_of(long long v) {
  std::u32string out;
  for (char c : std::to_string(v)) out.push_back(static_cast<char32_t>(c));
  return out;
}

bool numeral_char(char32_t c) {
  return value_of_digit(c) >= 0 || c == U'十' || c == U'百' || c == U'千' || c == U'万' || c == U'億' || c == U'兆';
}

// The day of a month or a count of people read the native way.
std::u32string native_count(const std::u32string& numeral, const Morpheme& counter) {
  if (counter.surface == U"人" && counter.reading == U"ニン") {
    if (numeral == U"一") return U"ヒトリ";
    if (numeral == U"二") return U"フタリ";
  }
  if (counter.surface == U"日" && counter.reading == U"ニチ") {
    static const struct { const char32_t* n; const char32_t* kana; } kDays[] = {
        {U"二", U"フツカ"}, {U"三", U"ミッカ"}, {U"四", U"ヨッカ"},   {U"五", U"イツカ"}, {U"六", U"ムイカ"},
        {U"七", U"ナノカ"}, {U"八", U"ヨーカ"}, {U"九", U"ココノカ"}, {U"十", U"トオカ"}, {U"二十", U"ハツカ"},
    };
    for (const auto& d : kDays)
      if (numeral == d.n) return d.kana;
  }
  return {};
}

// What braille writes for a word the dictionary does not know: kana as
// katakana, letters and digits as they are; empty when a character has no
// braille form (the caller marks those one by one).
std::u32string unknown_written(const std::u32string& surface) {
  std::u32string out;
  for (char32_t c : surface) {
    if (!writable(c)) return {};
    out.push_back(is_kana(c) ? katakana_of(c) : ascii_of(c));
  }
  return out;
}

// The reading of a counter after a number: 本, 匹, 杯 sound as ポン,
// ボン or ホン by the last digit, 分 as プン or フン, 階 and 軒 voiced after
// 3; 月 after a number is ガツ.
void counter_after_number(const std::u32string& number, Morpheme& counter) {
  if (counter.surface == U"月" && counter.reading == U"ツキ") {
    counter.reading = counter.pron = U"ガツ";
    counter.pos1 = "接尾";
    counter.pos2 = "助数詞";
    return;
  }
  if (counter.pos1 != "接尾" || counter.pos2 != "助数詞" || number.empty()) return;
  const int d = value_of_digit(number.back());
  if (d < 0) return;
  const bool p_sound = d == 1 || d == 6 || d == 8 || d == 0;
  auto set = [&](const char32_t* r) { counter.reading = counter.pron = r; };
  if (counter.surface == U"本" && counter.reading == U"ホン") set(p_sound ? U"ポン" : d == 3 ? U"ボン" : U"ホン");
  else if (counter.surface == U"匹" && counter.reading == U"ヒキ") set(p_sound ? U"ピキ" : d == 3 ? U"ビキ" : U"ヒキ");
  else if (counter.surface == U"杯" && counter.reading == U"ハイ") set(p_sound ? U"パイ" : d == 3 ? U"バイ" : U"ハイ");
  else if (counter.surface == U"分" && counter.reading == U"フン") set(p_sound || d == 3 || d == 4 ? U"プン" : U"フン");
  else if (counter.surface == U"階" && counter.reading == U"カイ") set(d == 3 ? U"ガイ" : U"カイ");
  else if (counter.surface == U"軒" && counter.reading == U"ケン") set(d == 3 ? U"ゲン" : U"ケン");
}

// The words of the line with numerals joined and written, compounds split.
std::vector<W> prepare(const std::vector<Morpheme>& words, const CompoundSplitter& split) {
  std::vector<Morpheme> in = words;
  std::vector<W> out;
  for (size_t i = 0; i < in.size(); ++i) {
    const Morpheme& m = in[i];
    if (is_pos(m, "名詞", "数")) {
      // The run of numeral words, with the points and commas between
      // digits.
      size_t j = i;
      std::u32string run;
      while (j < in.size()) {
        if (is_pos(in[j], "名詞", "数")) {
          run += in[j].surface;
          ++j;
          continue;
        }
        const std::u32string& s = in[j].surface;
        if (j + 1 < in.size() && is_pos(in[j + 1], "名詞", "数") && s.size() == 1 &&
            (s[0] == '.' || s[0] == ',' || s[0] == U'．' || s[0] == U'，') && !run.empty() && is_digit(run.back())) {
          run += ascii_of(s[0]);
          ++j;
          continue;
        }
        break;
      }
      W w;
      w.m = m;
      w.m.surface = run;
      w.number = true;
      Morpheme* next = j < in.size() ? &in[j] : nullptr;
      if (next) counter_after_number(run, *next);
      const bool counted = next && is_pos(*next, "名詞", "接尾") && next->pos2 == "助数詞";
      const bool after_prefix = !out.empty() && out.back().m.pos == "接頭詞";
      bool arabic = true;
      for (char32_t c : run)
        if (!is_digit(c) && c != '.' && c != ',') arabic = false;
      std::u32string native = counted ? native_count(run, *next) : std::u32string();
      if (!native.empty()) {
        w.written = native;
        w.number = false;
        w.m.pos1 = "一般";
        w.m.surface += next->surface;
        ++j;
      } else if (arabic) {
        for (char32_t c : run) w.written.push_back(ascii_of(c));
      } else if (run.size() == 2 && is_digit(run[0]) && run[1] == U'千') {
        // A digit with 千 written out keeps it as a word (5センエンサツ).
        w.written = std::u32string(1, ascii_of(run[0])) + U"セン";
      } else if (counted || after_prefix || j - i > 1) {
        w.written = numeral_digits(run);
      }
      if (w.written.empty()) {
        // A numeral used as a word (一部分, 一か八か): its reading.
        w.written = written_reading(m.reading, m.pron);
        w.number = false;
        w.m.surface = m.surface;
        j = i + 1;
      }
      out.push_back(std::move(w));
      i = j - 1;
      continue;
    }
    bool long_noun = m.pos == "名詞" && !m.unknown && m.surface.size() >= 4 &&
                     (m.pos1 == "一般" || m.pos1 == "固有名詞" || m.pos1 == "サ変接続" || m.pos1 == "形容動詞語幹");
    for (char32_t c : m.surface)
      if (!is_kanji(c) && !is_katakana(c)) long_noun = false;
    if (long_noun && split) {
      std::vector<Morpheme> parts = split(m);
      if (parts.size() >= 2) {
        size_t at = m.offset;
        for (Morpheme& p : parts) {
          W w;
          w.m = p;
          w.m.offset = at;
          for (char32_t c : p.surface) {
            std::string b;
            utf8_append(b, c);
            at += b.size();
          }
          w.written = written_reading(p.reading, p.pron);
          w.compound_part = true;
          out.push_back(std::move(w));
        }
        continue;
      }
    }
    W w;
    w.m = m;
    if (is_symbol(w)) {
      w.written = m.surface;
    } else if (m.reading.empty()) {
      w.written = unknown_written(m.surface);
    } else {
      w.written = written_reading(m.reading, m.pron);
      // 何 before a d-, n- or t-sound reads ナン (ナンデモ, ナンノ).
      if (m.surface == U"何" && w.written == U"ナニ" && i + 1 < in.size() && !in[i + 1].reading.empty() &&
          std::u32string(U"ダデドナノタテト").find(in[i + 1].reading[0]) != std::u32string::npos)
        w.written = U"ナン";
      // こういう, そういう ...: the adverb and いう are two words (ソー イウ).
      if (m.pos == "連体詞" && w.written.size() > 2 && w.written.compare(w.written.size() - 2, 2, U"イウ") == 0)
        w.written.insert(w.written.size() - 2, 1, U' ');
      // The volitional う after an o-row kana is the long vowel (行こう).
      if (m.pos == "助動詞" && m.base == "う" && !out.empty() && !out.back().written.empty() &&
          o_row(out.back().written.back()) && w.written == U"ウ")
        w.written = U"ー";
    }
    out.push_back(std::move(w));
  }
  return out;
}

size_t utf8_size(const std::u32string& s) {
  size_t n = 0;
  for (char32_t c : s) n += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  return n;
}

// Spaces before word `c`, `p` being the word before it and `word_mora` the
// beats of the braille word it would join.
int spaces_before(const W& p, const W& c, const W* last_word, int word_mora) {
  const Morpheme& cm = c.m;
  const Morpheme& pm = p.m;
  if (is_symbol(c)) {
    if (stop_or_comma(c) || closer(c)) return 0;
    if (opener(c)) return opener(p) ? 0 : 1;
    if (c.written == U"？" || c.written == U"！" || c.written == U"?" || c.written == U"!") return 0;
    if (c.written == U"・") return 0;
    if (c.written.find_first_of(U"…―‥") != std::u32string::npos) return 1;
    return 0;
  }
  if (is_symbol(p)) {
    if (opener(p) || stop_or_comma(p)) return 0;
    if (p.written == U"？" || p.written == U"！" || p.written == U"?" || p.written == U"!") return 2;
    if (p.written == U"・") return 0;  // the middle dot carries its own space
    if (closer(p)) {
      if (cm.pos == "助詞" || cm.pos == "助動詞") return 0;
      if (last_word && cm.pos == "名詞" && cm.pos1 == "接尾") return 0;
      return 1;
    }
    // A character without a braille form stands inside its word.
    if (pm.unknown && !writable(p.m.surface.empty() ? U' ' : p.m.surface[0])) return 0;
    return 1;
  }
  if (cm.pos == "助詞") return 0;
  if (cm.pos == "助動詞") return cm.base == "ござる" ? 1 : 0;
  if (pm.pos == "接頭詞") return 0;
  if (cm.pos == "接頭詞") return 1;
  if (cm.pos == "名詞") {
    if (c.number) {
      // A number that belongs to a loanword stays with it (レッスン3).
      bool katakana_word = pm.pos == "名詞" && !pm.surface.empty();
      for (char32_t ch : pm.surface)
        if (!is_katakana(ch)) katakana_word = false;
      return katakana_word && c.m.offset == pm.offset + utf8_size(pm.surface) ? 0 : 1;
    }
    if (cm.pos1 == "接尾") {
      static const std::u32string kTitles[] = {U"さん", U"様", U"さま", U"君", U"くん", U"氏", U"殿", U"どの"};
      if (person(pm))
        for (const auto& t : kTitles)
          if (cm.surface == t) return 1;
      return 0;
    }
    if (cm.pos1 == "非自立") {
      if (cm.pos2 == "助動詞語幹" || cm.surface == U"の" || cm.surface == U"ん") return 0;
      return 1;
    }
    if (cm.pos1 == "代名詞") return 1;
    if (pm.pos == "名詞" && !p.number && pm.pos1 != "代名詞" && pm.pos1 != "副詞可能" && pm.pos1 != "非自立") {
      if (person(pm) && pm.pos3 == "姓" && person(cm) && cm.pos3 == "名") return 1;
      if (pm.pos1 == "接尾" && pm.pos2 == "地域" && cm.pos1 == "固有名詞") return 1;
      // A compound: its parts stand apart when both have three beats
      // or more (シミン ウンドー), short parts join (ナツマツリ).
      return word_mora >= 3 && mora_count(c.written) >= 3 ? 1 : 0;
    }
    if (p.number) return 0;  // 2時間目, 500円玉
    return 1;
  }
  if (cm.pos == "動詞") {
    if (cm.pos1 == "接尾") return 0;
    if (cm.pos1 == "非自立") {
      if (cm.base == "くださる") return 1;
      return renyou(pm) ? 0 : 1;
    }
    return renyou(pm) ? 0 : 1;
  }
  if (cm.pos == "形容詞") {
    if (cm.pos1 == "接尾") return 0;
    if (cm.pos1 == "非自立") return renyou(pm) ? 0 : 1;
    return 1;
  }
  return 1;
}

}  // namespace

int mora_count(const std::u32string& kana) {
  static const std::u32string kSmall = U"ァィゥェォャュョヮ";
  int n = 0;
  for (char32_t c : kana)
    if (kSmall.find(c) == std::u32string::npos && c != ' ') ++n;
  return n;
}

std::u32string written_reading(const std::u32string& reading, const std::u32string& pron) {
  if (pron.size() != reading.size()) return reading;
  std::u32string out = reading;
  for (size_t i = 0; i < out.size(); ++i) {
    char32_t r = reading[i], p = pron[i];
    if ((r == U'ウ' && p == U'ー') || (r == U'ハ' && p == U'ワ') || (r == U'ヘ' && p == U'エ')) out[i] = p;
  }
  return out;
}

std::u32string numeral_digits(const std::u32string& kanji) {
  if (kanji.empty()) return {};
  for (char32_t c : kanji)
    if (!numeral_char(c)) return {};
  static const struct { char32_t unit; const char32_t* kana; } kUnits[] = {
      {U'兆', U"チョー"}, {U'億', U"オク"}, {U'万', U"マン"}};
  std::u32string rest = kanji;
  std::u32string out;
  for (const auto& u : kUnits) {
    size_t at = rest.find(u.unit);
    if (at == std::u32string::npos) continue;
    std::u32string head = rest.substr(0, at);
    long long g = head.empty() ? 1 : small_number(head);
    if (g < 0 || g > 9999) return {};
    rest = rest.substr(at + 1);
    if (!out.empty()) out.push_back(U' ');
    if (g >= 1000 && g % 1000 == 0)
      out += digits_of(g / 1000) + U"セン";
    else
      out += digits_of(g);
    out += u.kana;
  }
  if (!rest.empty()) {
    long long g = small_number(rest);
    if (g < 0) return {};
    if (!out.empty()) out.push_back(U' ');
    out += digits_of(g);
  }
  return out;
}

std::vector<Piece> braille_pieces(const std::vector<Morpheme>& in, const CompoundSplitter& split) {
  std::vector<W> words = prepare(in, split);
  std::vector<Piece> out;
  auto text_piece = [&](size_t offset) -> Piece& {
    if (out.empty() || out.back().kind != Piece::text || out.back().trim_after) {
      Piece p;
      p.offset = offset;
      out.push_back(p);
    }
    return out.back();
  };
  int word_mora = 0;
  const W* prev = nullptr;
  const W* last_word = nullptr;  // the last word that is not a sign
  bool gap = false;              // a space in the text itself
  for (size_t i = 0; i < words.size(); ++i) {
    const W& w = words[i];
    if (is_symbol(w) && (w.m.pos1 == "空白" || w.written == U"　")) {
      gap = true;
      continue;
    }
    int spaces = 0;
    if (prev) {
      spaces = spaces_before(*prev, w, last_word, word_mora);
      const size_t prev_end = prev->m.offset + utf8_size(prev->m.surface);
      if ((gap || w.m.offset > prev_end) && spaces == 0 && !stop_or_comma(w) && !closer(w) && !opener(*prev) &&
          !stop_or_comma(*prev))
        spaces = 1;
    }
    gap = false;
    if (spaces > 0) word_mora = 0;
    // A closing bracket right after a full stop or comma: no space between.
    if (closer(w) && prev && stop_or_comma(*prev) && !out.empty()) out.back().trim_after = true;
    for (int k = 0; k < spaces; ++k) text_piece(w.m.offset).chars.push_back(U' ');
    if (w.written == U"・" && is_symbol(w)) {
      // Between katakana words the middle dot is a space (ルイ ブライユ);
      // elsewhere it is written, with a space after it.
      bool kana_around = prev && i + 1 < words.size() && !prev->written.empty() && is_katakana(prev->m.surface.back()) &&
                         !words[i + 1].m.surface.empty() && is_katakana(words[i + 1].m.surface.front());
      if (kana_around) {
        text_piece(w.m.offset).chars.push_back(U' ');
      } else {
        Piece p;
        p.kind = Piece::cells;
        p.cell_text = "\" ";
        p.offset = w.m.offset;
        out.push_back(p);
      }
      word_mora = 0;
      prev = &w;
      continue;
    }
    if (is_symbol(w) && (w.written == U"『" || w.written == U"』" || w.written.find_first_of(U"…―‥") != std::u32string::npos)) {
      Piece p;
      p.kind = Piece::cells;
      p.offset = w.m.offset;
      if (w.written == U"『") p.cell_text = ";-";
      else if (w.written == U"』") p.cell_text = "-2";
      else if (w.written[0] == U'―') p.cell_text = "33";
      else p.cell_text = "111";
      out.push_back(p);
      prev = &w;
      continue;
    }
    if (w.written.empty() || (is_symbol(w) && !writable(w.written[0]))) {
      // What has no braille form: each character marked where it stands.
      size_t at = w.m.offset;
      for (char32_t c : w.m.surface) {
        if (writable(c) && !is_kanji(c)) {
          text_piece(at).chars.push_back(is_kana(c) ? katakana_of(c) : ascii_of(c));
        } else {
          Piece p;
          p.kind = Piece::unreadable;
          p.chars = std::u32string(1, c);
          p.offset = at;
          out.push_back(p);
        }
        std::string b;
        utf8_append(b, c);
        at += b.size();
      }
      word_mora += 1;
      prev = &w;
      continue;
    }
    Piece& t = text_piece(w.m.offset);
    t.chars += w.written;
    word_mora += is_symbol(w) ? 0 : mora_count(w.written);
    prev = &w;
    if (!is_symbol(w)) last_word = &w;
  }
  return out;
}

}  // namespace tavo
