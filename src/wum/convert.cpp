#include "wum/convert.h"

#include <algorithm>

#include "input/kana_text.h"
#include "platform/cp932.h"

namespace tavo {

namespace {

bool valid_utf8(std::string_view s) {
  while (!s.empty()) {
    uint32_t cp = 0;
    int n = utf8_decode(s, &cp);
    if (n <= 0) return false;
    s.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string utf8_of(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) utf8_append(out, c);
  return out;
}

bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == U'　'; }

std::u32string trimmed(const std::u32string& s) {
  size_t a = 0, b = s.size();
  while (a < b && is_space(s[a])) ++a;
  while (b > a && is_space(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// The page line of page `page`: its number at the right end.
std::string page_line(int page, int cols) {
  std::string num = "#";
  for (char d : std::to_string(page)) num += d == '0' ? 'J' : static_cast<char>('A' + (d - '1'));
  if (static_cast<int>(num.size()) > cols) return std::string();
  return std::string(static_cast<size_t>(cols) - num.size(), ' ') + num;
}

struct Word {
  int sep;       // spaces before it in the paragraph
  size_t start;  // its first cell in the paragraph
  std::string cells;
};

std::vector<Word> words_of(const std::string& cells) {
  std::vector<Word> out;
  size_t i = 0;
  int sep = 0;
  while (i < cells.size()) {
    if (cells[i] == ' ') {
      ++sep;
      ++i;
      continue;
    }
    size_t j = cells.find(' ', i);
    if (j == std::string::npos) j = cells.size();
    out.push_back({out.empty() ? 0 : sep, i, cells.substr(i, j - i)});
    sep = 0;
    i = j;
  }
  return out;
}

}  // namespace

bool decode_text(std::string_view bytes, std::vector<std::string>& lines) {
  lines.clear();
  if (bytes.find('\0') != std::string_view::npos) return false;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string text;
  if (valid_utf8(bytes)) {
    text.assign(bytes);
  } else {
    for (size_t i = 0; i < bytes.size(); ++i) {
      uint8_t b = static_cast<uint8_t>(bytes[i]);
      uint32_t cp = 0;
      if (cp932_is_lead(b) && i + 1 < bytes.size() && cp932_is_trail(static_cast<uint8_t>(bytes[i + 1]))) {
        cp = cp932_pair_unicode(b, static_cast<uint8_t>(bytes[i + 1]));
        ++i;
      } else {
        cp = cp932_byte_unicode(b);
      }
      utf8_append(text, cp ? cp : 0xFFFD);
    }
  }
  // The end byte of files written for DOS programs.
  while (!text.empty() && text.back() == '\x1A') text.pop_back();
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find_first_of("\r\n", i);
    if (j == std::string::npos) {
      lines.push_back(text.substr(i));
      break;
    }
    lines.push_back(text.substr(i, j - i));
    i = j + (text.compare(j, 2, "\r\n") == 0 ? 2 : 1);
  }
  return true;
}

std::vector<bool> title_lines(const std::vector<std::string>& lines) {
  std::vector<bool> out(lines.size(), false);
  std::vector<bool> blank(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) blank[i] = trimmed(code_points(lines[i])).empty();
  static const std::u32string kNotFirst = U"「『（(―ー…・";
  static const std::u32string kNotLast = U"。．.、，！？!?」』）)";
  int candidates = 0, text_lines = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (blank[i]) continue;
    ++text_lines;
    std::u32string t = trimmed(code_points(lines[i]));
    bool alone = (i == 0 || blank[i - 1]) && (i + 1 >= lines.size() || blank[i + 1]);
    if (!alone || t.size() > 25) continue;
    if (kNotFirst.find(t.front()) != std::u32string::npos || kNotLast.find(t.back()) != std::u32string::npos) continue;
    if (t.find_first_of(U"。、") != std::u32string::npos) continue;
    out[i] = true;
    ++candidates;
  }
  // Verse or a list: more short lines than others, and none are titles.
  if (candidates > text_lines - candidates) std::fill(out.begin(), out.end(), false);
  return out;
}

bool CompoundCache::single(const std::u32string& s, Morpheme& out) {
  std::vector<Morpheme> r = a_.parse(utf8_of(s));
  if (r.size() != 1 || r[0].unknown || r[0].pos != "名詞" || r[0].reading.empty()) return false;
  out = r[0];
  return true;
}

std::vector<Morpheme> CompoundCache::split_text(const std::u32string& s, int depth) {
  if (depth > 4) return {};
  // Katakana and kanji parts first (アメリカ合衆国).
  for (size_t k = 1; k < s.size(); ++k) {
    bool a = s[k - 1] >= 0x30A1 && s[k - 1] <= 0x30FC, b = s[k] >= 0x30A1 && s[k] <= 0x30FC;
    if (a == b) continue;
    std::vector<Morpheme> out;
    for (const std::u32string& part : {s.substr(0, k), s.substr(k)}) {
      Morpheme m;
      if (single(part, m)) {
        out.push_back(m);
        continue;
      }
      std::vector<Morpheme> sub = part.size() >= 4 ? split_text(part, depth + 1) : std::vector<Morpheme>();
      if (sub.empty()) return {};
      out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
  }
  if (s.size() < 4) return {};
  // Two-kanji words first, the usual make of long compounds.
  std::vector<size_t> cuts;
  for (size_t k = 2; k + 2 <= s.size(); ++k) cuts.push_back(k);
  std::stable_sort(cuts.begin(), cuts.end(), [](size_t x, size_t y) { return (x != 2) < (y != 2); });
  for (size_t k : cuts) {
    Morpheme left;
    if (!single(s.substr(0, k), left)) continue;
    std::u32string rest = s.substr(k);
    Morpheme right;
    std::vector<Morpheme> out{left};
    // A long rest is itself split where it can be (国際大学).
    std::vector<Morpheme> sub = rest.size() >= 4 ? split_text(rest, depth + 1) : std::vector<Morpheme>();
    if (!sub.empty()) {
      out.insert(out.end(), sub.begin(), sub.end());
      return out;
    }
    if (single(rest, right)) {
      out.push_back(right);
      return out;
    }
  }
  return {};
}

std::vector<Morpheme> CompoundCache::split(const Morpheme& m) {
  auto it = memo_.find(m.surface);
  if (it != memo_.end()) return it->second;
  std::vector<Morpheme> parts = split_text(m.surface, 0);
  // The parts must read as the whole does: 株式会社 is カブシキガイシャ,
  // not カブシキ カイシャ, and stays one word. Only the first part may
  // read otherwise alone (日本 ニッポン in ニホンテンジトショカン): it then
  // takes the whole word's reading.
  if (!parts.empty() && !m.reading.empty()) {
    std::u32string tail;
    for (size_t i = 1; i < parts.size(); ++i) tail += parts[i].reading;
    if (tail.size() < m.reading.size() && m.reading.compare(m.reading.size() - tail.size(), tail.size(), tail) == 0) {
      std::u32string head = m.reading.substr(0, m.reading.size() - tail.size());
      if (head != parts[0].reading) {
        parts[0].reading = head;
        parts[0].pron.clear();
      }
    } else {
      parts.clear();
    }
  }
  memo_[m.surface] = parts;
  return parts;
}

Paragraph paragraph_cells(const std::vector<Piece>& pieces, const ConvertOptions& o,
                          std::vector<std::pair<char32_t, size_t>>& unread_at) {
  Paragraph p;
  KanaSettings s;
  s.osekkai = 3;
  s.one_space = o.one_space;
  for (const Piece& piece : pieces) {
    switch (piece.kind) {
      case Piece::text: {
        KanaCells k = braille_from_utf8(utf8_of(piece.chars), s);
        std::string cells = k.cells;
        if (piece.trim_after)
          while (!cells.empty() && cells.back() == ' ') cells.pop_back();
        p.cells += cells;
        break;
      }
      case Piece::cells:
        p.cells += piece.cell_text;
        break;
      case Piece::unreadable:
        p.marks.push_back(p.cells.size());
        unread_at.push_back({piece.chars.empty() ? 0 : piece.chars[0], piece.offset});
        p.cells += UNREAD_MARK;
        break;
    }
  }
  return p;
}

std::vector<std::string> lay_out(const std::vector<Paragraph>& paras, int cols, int rows,
                                 std::vector<std::pair<int, int>>& mark_pos) {
  std::vector<std::string> lines;
  auto emit = [&](std::string line) {
    if (static_cast<int>(lines.size()) % rows == 0) lines.push_back(page_line(static_cast<int>(lines.size()) / rows + 1, cols));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
  };
  for (const Paragraph& para : paras) {
    if (para.kind == Paragraph::blank) {
      emit(std::string());
      continue;
    }
    const int indent = para.kind == Paragraph::title ? 4 : 2;
    const int more = para.kind == Paragraph::title ? 6 : 0;
    std::vector<Word> words = words_of(para.cells);
    size_t next_mark = 0;
    std::string line(static_cast<size_t>(indent), ' ');
    bool empty_line = true;
    auto place = [&](const Word& w, size_t from, size_t n) {
      // The marks inside the placed cells get their places.
      while (next_mark < para.marks.size() && para.marks[next_mark] < w.start + from + n &&
             para.marks[next_mark] >= w.start + from) {
        int doc_line = static_cast<int>(lines.size()) + 1;
        if (static_cast<int>(lines.size()) % rows == 0) ++doc_line;  // a page line comes first
        mark_pos.push_back({doc_line, static_cast<int>(line.size() + (para.marks[next_mark] - w.start - from)) + 1});
        ++next_mark;
      }
      line += w.cells.substr(from, n);
      empty_line = false;
    };
    for (const Word& w : words) {
      const int len = static_cast<int>(w.cells.size());
      if (!empty_line) {
        // The data check's measure: one space, two after a full stop.
        const int need = 1 + (line.back() == '4' ? 1 : 0);
        const int col = static_cast<int>(line.size());
        if (col + need + len <= cols) {
          int sep = std::max(need, std::min(w.sep, cols - col - len));
          line.append(static_cast<size_t>(sep), ' ');
          place(w, 0, w.cells.size());
          continue;
        }
        emit(line);
        line.assign(static_cast<size_t>(more), ' ');
        empty_line = true;
      }
      // A word longer than a line is cut where the line ends.
      size_t from = 0;
      while (static_cast<int>(line.size()) + len - static_cast<int>(from) > cols) {
        size_t n = static_cast<size_t>(cols - static_cast<int>(line.size()));
        if (n == 0) {
          emit(line);
          line.assign(static_cast<size_t>(more), ' ');
          continue;
        }
        place(w, from, n);
        from += n;
        emit(line);
        line.assign(static_cast<size_t>(more), ' ');
        empty_line = true;
      }
      place(w, from, w.cells.size() - from);
    }
    if (!empty_line) emit(line);
  }
  return lines;
}

Conversion convert_text(const std::vector<std::string>& lines, Analyzer& a, const ConvertOptions& o) {
  Conversion c;
  CompoundCache compounds(a);
  CompoundSplitter split = [&](const Morpheme& m) { return compounds.split(m); };
  const std::vector<bool> titles = title_lines(lines);
  std::vector<Paragraph> paras;
  std::vector<UnreadChar> unread;
  bool last_blank = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::u32string cps = code_points(line);
    c.chars += static_cast<long long>(cps.size());
    std::u32string t = trimmed(cps);
    if (t.empty()) {
      // Empty lines between paragraphs stay, one for a run of them.
      if (!last_blank) paras.push_back({Paragraph::blank, {}, {}});
      last_blank = true;
      continue;
    }
    last_blank = false;
    std::string text = utf8_of(t);
    // Where the trimmed text starts, to count columns in the line.
    size_t lead = 0;
    while (lead < cps.size() && is_space(cps[lead])) ++lead;
    std::vector<Piece> pieces = braille_pieces(a.parse(text), split);
    std::vector<std::pair<char32_t, size_t>> at;
    Paragraph p = paragraph_cells(pieces, o, at);
    p.kind = titles[i] ? Paragraph::title : Paragraph::body;
    for (const auto& [ch, offset] : at) {
      UnreadChar u;
      u.ch = ch;
      u.src_line = static_cast<int>(i) + 1;
      u.src_col = static_cast<int>(lead + code_points(text.substr(0, offset)).size()) + 1;
      unread.push_back(u);
    }
    paras.push_back(std::move(p));
  }
  if (!paras.empty() && paras.back().kind == Paragraph::blank) paras.pop_back();
  std::vector<std::pair<int, int>> pos;
  c.lines = lay_out(paras, o.cols, o.rows, pos);
  for (size_t k = 0; k < unread.size() && k < pos.size(); ++k) {
    unread[k].doc_line = pos[k].first;
    unread[k].cell = pos[k].second;
  }
  c.unread = std::move(unread);
  c.pages = c.lines.empty() ? 0 : (static_cast<int>(c.lines.size()) - 1) / o.rows + 1;
  return c;
}

}  // namespace tavo
