#include "formats/braille_text.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/fmt.h"
#include "formats/braille_files.h"
#include "formats/paged_lines.h"
#include "platform/cp932.h"

namespace tavo {

int BrailleText::pages() const {
  if (rows <= 0 || lines.empty()) return 1;
  return static_cast<int>((lines.size() + static_cast<size_t>(rows) - 1) / static_cast<size_t>(rows));
}

namespace {

bool ends_with_nocase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  s = s.substr(s.size() - suffix.size());
  for (size_t i = 0; i < s.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != suffix[i]) return false;
  return true;
}

// A valid header line of a document file: 514 bytes ending in CR LF, no
// line end or NUL before, a geometry the editor takes.
bool looks_like_tvo(std::string_view b) {
  if (b.size() < 514 || b[512] != '\r' || b[513] != '\n') return false;
  if (b.substr(0, 512).find_first_of(std::string_view("\n\0", 2)) != std::string_view::npos) return false;
  auto two = [&](size_t at) {
    if (!std::isdigit(static_cast<unsigned char>(b[at])) || !std::isdigit(static_cast<unsigned char>(b[at + 1]))) return -1;
    return (b[at] - '0') * 10 + (b[at + 1] - '0');
  };
  int cols = two(508), rows = two(510);
  return cols >= MIN_COLS && cols <= MAX_COLS && rows >= MIN_ROWS && rows <= MAX_ROWS;
}

// What the bytes are, as far as a look at them tells: none when they are
// no braille at all.
DocFormat content_format(std::string_view b) {
  if (looks_like_tvo(b)) return DocFormat::tvo;
  size_t i = b.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\r' || b[i] == '\n')) ++i;
  // "<" alone is a cell: XML shows itself by its declaration or root.
  std::string_view rest = b.substr(i);
  if (rest.substr(0, 5) == "<?xml" || (rest.substr(0, 4) == "<pef" && rest.size() > 4 &&
                                       (rest[4] == ' ' || rest[4] == '>' || rest[4] == '\n' || rest[4] == '\r')))
    return DocFormat::pef;
  for (size_t j = i; j < b.size(); ++j) {
    if (static_cast<uint8_t>(b[j]) < 0x80) continue;
    uint32_t cp = 0;
    int len = utf8_decode(b.substr(j), &cp);
    return len > 0 && cp >= 0x2800 && cp <= 0x28FF ? DocFormat::unicode : DocFormat::none;
  }
  return DocFormat::brf;
}

}  // namespace

DocFormat format_of_name(std::string_view path) {
  size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (ends_with_nocase(name, ".brf") || ends_with_nocase(name, ".brl")) return DocFormat::brf;
  if (ends_with_nocase(name, ".pef")) return DocFormat::pef;
  if (ends_with_nocase(name, ".kana.txt") || ends_with_nocase(name, ".utf8.txt")) return DocFormat::kana_text;
  if (ends_with_nocase(name, ".txt")) return DocFormat::unicode;
  if (ends_with_nocase(name, ".tvo")) return DocFormat::tvo;
  return DocFormat::none;
}

const char* format_label(DocFormat f) {
  switch (f) {
    case DocFormat::tvo: return "TVO";
    case DocFormat::brf: return "BRF";
    case DocFormat::pef: return "PEF";
    case DocFormat::unicode: return "Unicode点字";
    case DocFormat::kana_text: return "かなテキスト";
    case DocFormat::none: break;
  }
  return "";
}

DocFormat detect_format(std::string_view path, std::string_view bytes) {
  DocFormat by_name = format_of_name(path);
  if (by_name == DocFormat::none || by_name == DocFormat::tvo) return DocFormat::tvo;
  if (by_name == DocFormat::pef) return DocFormat::pef;  // the XML reader says what is wrong
  DocFormat by_content = content_format(bytes);
  if (by_content != DocFormat::none) return by_content;
  // No braille: the reader the name asks for says where.
  return by_name == DocFormat::kana_text ? DocFormat::unicode : by_name;
}

std::optional<FormatError> check_file_size(uint64_t size, const ReadLimits& limits) {
  if (size <= limits.max_bytes) return std::nullopt;
  long mb = static_cast<long>(limits.max_bytes >> 20);
  return mb > 0 ? format_error(0, 0, format1("ファイルが大き過ぎます (%dMBまで)", mb))
                : format_error(0, 0, format1("ファイルが大き過ぎます (%dバイトまで)", static_cast<long>(limits.max_bytes)));
}

void fit_geometry(BrailleText& text, ReadReport& report, int cols, int rows) {
  text.cols = cols;
  text.rows = rows;
  list_long_lines(text, report);
}

ReadResult read_braille(DocFormat format, std::string_view bytes, const ReadLimits& limits) {
  switch (format) {
    case DocFormat::brf: return read_brf(bytes, limits);
    case DocFormat::pef: return read_pef(bytes, limits);
    case DocFormat::unicode: return read_unicode_braille(bytes, limits);
    default: break;
  }
  ReadResult r;
  r.format = format;
  r.error = format_error(0, 0, "点字のファイルではありません");
  return r;
}

ReadResult read_braille_file(std::string_view path, std::string_view bytes, const ReadLimits& limits) {
  if (auto e = check_file_size(bytes.size(), limits)) {
    ReadResult r;
    r.format = format_of_name(path);
    r.error = *e;
    return r;
  }
  DocFormat f = detect_format(path, bytes);
  if (f == DocFormat::tvo) {
    ReadResult r;
    r.format = f;
    return r;
  }
  return read_braille(f, bytes, limits);
}

WriteResult write_braille(DocFormat format, const BrailleText& text, const PefOptions& options) {
  switch (format) {
    case DocFormat::brf: return write_brf(text);
    case DocFormat::pef: return write_pef(text, options);
    case DocFormat::unicode: return write_unicode_braille(text);
    default: break;
  }
  WriteResult w;
  w.error = format_error(0, 0, "この形式には書き出せません");
  return w;
}

}  // namespace tavo
