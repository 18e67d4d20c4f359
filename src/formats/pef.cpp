// PEF 2008-1, read and written with libxml2.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "base/fmt.h"
#include "braille/cell_code.h"
#include "formats/braille_files.h"
#include "formats/paged_lines.h"
#include "platform/cp932.h"

namespace tavo {
namespace {

constexpr const char* PEF_NS = "http://www.daisy.org/ns/2008/pef";
constexpr const char* DC_NS = "http://purl.org/dc/elements/1.1/";
constexpr const char* PEF_MIME = "application/x-pef+xml";

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const char* C(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

struct XmlText {
  xmlChar* p;
  explicit XmlText(xmlChar* q) : p(q) {}
  ~XmlText() { xmlFree(p); }
  XmlText(const XmlText&) = delete;
  XmlText& operator=(const XmlText&) = delete;
  std::string_view view() const { return p ? std::string_view(C(p)) : std::string_view(); }
  explicit operator bool() const { return p != nullptr; }
};

bool in_ns(const xmlNode* n, const char* ns, const char* name) {
  return n->type == XML_ELEMENT_NODE && n->ns && n->ns->href && xmlStrEqual(n->ns->href, X(ns)) &&
         (!name || xmlStrEqual(n->name, X(name)));
}
bool is_pef(const xmlNode* n, const char* name) { return in_ns(n, PEF_NS, name); }

int line_of(const xmlNode* n) {
  long l = xmlGetLineNo(n);
  return l > 0 && l < 1000000000 ? static_cast<int>(l) : 0;
}

// An attribute that must be a positive integer (or zero, with allow_zero):
// its value, -1 when absent, -2 when it is no such number.
long number_attr(const xmlNode* n, const char* name, bool allow_zero = false) {
  XmlText v(xmlGetNoNsProp(n, X(name)));
  if (!v) return -1;
  std::string_view s = v.view();
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.size() > 9) return -2;
  long x = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -2;
    x = x * 10 + (c - '0');
  }
  return x == 0 && !allow_zero ? -2 : x;
}

bool true_attr(const xmlNode* n, const char* name) {
  XmlText v(xmlGetNoNsProp(n, X(name)));
  return v && (v.view() == "true" || v.view() == "1");
}

// Page geometry in force on an element: its own or its ancestor's.
struct Geometry {
  long cols = -1, rows = -1;
};

class PefReader {
 public:
  PefReader(const ReadLimits& limits, ReadResult& r) : limits_(limits), r_(r) {}

  bool read(xmlDoc* doc) {
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root || !is_pef(root, "pef")) return fail(root ? line_of(root) : 0, "PEFの文書ではありません");
    for (xmlNode* n = root->children; n; n = n->next) {
      if (is_pef(n, "head")) read_head(n);
      if (is_pef(n, "body") && !read_body(n)) return false;
    }
    if (volumes_ == 0) return fail(0, "PEFに巻(volume)がありません");
    if (volumes_ > 1) note(format1("%d巻をひと続きに読み込みました", volumes_));
    if (sections_ > volumes_) note(format1("%d個のsectionをひと続きに読み込みました", sections_));
    if (other_geometry_) note("2つ目からのsectionの版面は使われません");
    if (duplex_) note("両面(duplex)の指定は残りません");
    if (rowgap_) note("行間(rowgap)の指定は残りません");
    if (more_creators_) note("著者(dc:creator)は最初の一人だけを読み込みました");
    if (other_meta_) note("書名と著者のほかの書誌情報は読み込みません");

    BrailleText& t = r_.text;
    t.cols = clamp_cols(static_cast<int>(std::min(first_.cols, 1000L)), r_.report);
    t.rows = clamp_rows(static_cast<int>(std::min(first_.rows, 1000L)), r_.report);
    r_.report.geometry_from_file = true;
    if (!pages_.lay_out(t.rows, limits_.max_lines, t, r_.report, r_.error)) return false;
    list_long_lines(t, r_.report);
    return true;
  }

 private:
  bool fail(int line, const char* what) {
    r_.error = format_error(line, 0, what);
    return false;
  }
  bool fail_at(int line, int column, const char* what) {
    r_.error = format_error(line, column, what);
    return false;
  }
  void note(const std::string& s) { r_.report.notes.push_back(s); }

  void read_head(xmlNode* head) {
    for (xmlNode* meta = head->children; meta; meta = meta->next) {
      if (!is_pef(meta, "meta")) continue;
      for (xmlNode* n = meta->children; n; n = n->next) {
        if (!in_ns(n, DC_NS, nullptr)) continue;
        if (xmlStrEqual(n->name, X("title"))) {
          if (!have_title_) catalog_field(n, CATALOG_TITLE, "書名");
          have_title_ = true;
        } else if (xmlStrEqual(n->name, X("creator"))) {
          if (have_creator_) more_creators_ = true;
          else catalog_field(n, CATALOG_AUTHOR, "著者");
          have_creator_ = true;
        } else if (!xmlStrEqual(n->name, X("identifier")) && !xmlStrEqual(n->name, X("format"))) {
          other_meta_ = true;
        }
      }
    }
  }

  // The text of a metadata element as a catalog field: white space run
  // together, CP932, cut to the field's length.
  void catalog_field(xmlNode* n, int field, const char* label) {
    XmlText v(xmlNodeGetContent(n));
    std::string utf8;
    bool space = false;
    for (char c : v.view()) {
      // DEL, which XML lets through, is no text of a catalog field either.
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x7F) {
        space = !utf8.empty();
        continue;
      }
      if (space) utf8 += ' ';
      space = false;
      utf8 += c;
    }
    std::string out;
    if (cp932_from_utf8(utf8, out) > 0) note(std::string(label) + "のシフトJISにない文字を?にしました");
    int len = catalog_len[field];
    if (static_cast<int>(out.size()) > len) {
      out.resize(static_cast<size_t>(cp932_fit(out.c_str(), len)));
      note(std::string(label) + format1("を%dバイトで切りました", len));
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    r_.text.catalog[field] = out;
  }

  void look_at_spacing(const xmlNode* n) {
    if (true_attr(n, "duplex")) duplex_ = true;
    if (number_attr(n, "rowgap", true) > 0) rowgap_ = true;
  }

  bool geometry_of(const xmlNode* n, Geometry& g) {
    long c = number_attr(n, "cols"), r = number_attr(n, "rows");
    if (c == -2) return fail(line_of(n), "桁数(cols)の値が正しくありません");
    if (r == -2) return fail(line_of(n), "行数(rows)の値が正しくありません");
    if (c > 0) g.cols = c;
    if (r > 0) g.rows = r;
    return true;
  }

  bool read_body(xmlNode* body) {
    for (xmlNode* vol = body->children; vol; vol = vol->next) {
      if (!is_pef(vol, "volume")) continue;
      ++volumes_;
      look_at_spacing(vol);
      Geometry vg;
      if (!geometry_of(vol, vg)) return false;
      for (xmlNode* sec = vol->children; sec; sec = sec->next) {
        if (!is_pef(sec, "section")) continue;
        ++sections_;
        look_at_spacing(sec);
        Geometry g = vg;
        if (!geometry_of(sec, g)) return false;
        if (g.cols < 0 || g.rows < 0) return fail(line_of(sec), "版面の桁数(cols)と行数(rows)がありません");
        if (sections_ == 1) first_ = g;
        else if (g.cols != first_.cols || g.rows != first_.rows) other_geometry_ = true;
        for (xmlNode* page = sec->children; page; page = page->next) {
          if (!is_pef(page, "page")) continue;
          if (number_attr(page, "rowgap", true) > 0) rowgap_ = true;
          if (!read_page(page)) return false;
        }
      }
      if (volumes_ == 1 && sections_ == 0) first_ = vg;
    }
    if (volumes_ > 0 && (first_.cols < 0 || first_.rows < 0))
      return fail(line_of(body), "版面の桁数(cols)と行数(rows)がありません");
    return true;
  }

  bool read_page(xmlNode* page) {
    for (xmlNode* row = page->children; row; row = row->next) {
      if (!is_pef(row, "row")) continue;
      if (number_attr(row, "rowgap", true) > 0) rowgap_ = true;
      std::string cells;
      int column = 0;
      const int line = line_of(row);
      for (xmlNode* t = row->children; t; t = t->next) {
        if (t->type == XML_ENTITY_REF_NODE) return fail(line, "実体参照は読み込めません");
        if (t->type == XML_ELEMENT_NODE) return fail(line, "行(row)の中に点字でない要素があります");
        if (t->type != XML_TEXT_NODE && t->type != XML_CDATA_SECTION_NODE) continue;
        std::string_view s = t->content ? C(t->content) : "";
        while (!s.empty()) {
          uint32_t cp = 0;
          int len = utf8_decode(s, &cp);
          ++column;
          if (len <= 0) return fail_at(line, column, "UTF-8でない文字があります");
          s.remove_prefix(static_cast<size_t>(len));
          uint8_t cell = cell_of_pattern(cp);
          if (!cell) return fail_at(line, column, is_braille_pattern(cp) ? "8点の点字は読み込めません" : "点字でない文字があります");
          cells.push_back(static_cast<char>(cell));
          if (static_cast<int>(cells.size()) > limits_.max_line_cells) {
            r_.error = line_too_long(line, limits_.max_line_cells);
            return false;
          }
        }
      }
      pages_.add_line(std::move(cells));
    }
    pages_.end_page();
    return true;
  }

  const ReadLimits& limits_;
  ReadResult& r_;
  PagedLines pages_;
  Geometry first_;
  int volumes_ = 0, sections_ = 0;
  bool other_geometry_ = false, duplex_ = false, rowgap_ = false;
  bool have_title_ = false, have_creator_ = false, more_creators_ = false, other_meta_ = false;
};

// The line and column of the first NUL byte, counted as a text editor does.
bool find_nul(std::string_view bytes, int& line, int& column) {
  size_t at = bytes.find('\0');
  if (at == std::string_view::npos) return false;
  line = 1;
  size_t start = 0;
  for (size_t i = 0; i < at; ++i)
    if (bytes[i] == '\n') {
      ++line;
      start = i + 1;
    }
  column = static_cast<int>(at - start + 1);
  return true;
}

struct FirstError {
  bool seen = false;
  int code = 0, line = 0, column = 0;
  std::string message;
};

// The parser stopped at the last character of the bytes: the file is cut
// short. Its columns count characters, a cut one included.
bool stops_at_end(std::string_view bytes, int line, int column) {
  size_t last = bytes.rfind('\n');
  size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  std::string_view tail = bytes.substr(last == std::string_view::npos ? 0 : last + 1);
  long chars = std::count_if(tail.begin(), tail.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return line > 0 && static_cast<size_t>(line) == lines && column > 0 && column >= chars;
}

// Metadata text: UTF-8, no control characters, no spaces at the ends.
std::string meta_text(const std::string& cp932) {
  std::string s = utf8_from_cp932(cp932);
  for (char& c : s)
    if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F) c = ' ';
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool is_date(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (d[i] < '0' || d[i] > '9') return false;
  return true;
}

// An identifier of the content: the same document gives the same one.
std::string content_identifier(const BrailleText& t, const std::vector<std::string_view>& lines) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0x0A) * 1099511628211ull;
  };
  mix(t.catalog[CATALOG_TITLE]);
  mix(t.catalog[CATALOG_AUTHOR]);
  for (auto l : lines) mix(l);
  char buf[32];
  std::snprintf(buf, sizeof buf, "tavo-%016llx", static_cast<unsigned long long>(h));
  return buf;
}

struct WriterDeleter {
  void operator()(xmlTextWriter* w) const { xmlFreeTextWriter(w); }
};
struct BufferDeleter {
  void operator()(xmlBuffer* b) const { xmlBufferFree(b); }
};

}  // namespace

ReadResult read_pef(std::string_view bytes, const ReadLimits& limits) {
  ReadResult r;
  r.format = DocFormat::pef;
  ReadLimits parser_limits = limits;
  parser_limits.max_bytes = std::min<size_t>(limits.max_bytes, INT_MAX);  // the parser counts in int
  if (auto e = check_file_size(bytes.size(), parser_limits)) {
    r.error = *e;
    return r;
  }
  int line = 0, column = 0;
  if (find_nul(bytes, line, column)) {
    r.error = format_error(line, column, "NUL文字があります (PEFの文書ではありません)");
    return r;
  }
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    r.error = format_error(0, 0, "空のファイルです");
    return r;
  }
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!ctxt) {
    r.error = format_error(0, 0, "PEFを読むメモリがありません");
    return r;
  }
  // The first error is the one to tell: later ones follow from it.
  FirstError first;
  ctxt->_private = &first;
  ctxt->sax->serror = [](void* data, xmlErrorPtr e) {
    auto* f = static_cast<FirstError*>(static_cast<xmlParserCtxtPtr>(data)->_private);
    if (f->seen || !e || e->level < XML_ERR_ERROR) return;
    f->seen = true;
    f->code = e->code;
    f->line = e->line;
    f->column = e->int2;
    f->message = e->message ? e->message : "";
    while (!f->message.empty() && f->message.back() == '\n') f->message.pop_back();
  };
  // No network, no external entities or DTDs, entities left unexpanded
  // (the reader refuses them), nothing printed.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES;
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
      xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), "document.pef", nullptr, options),
      xmlFreeDoc);
  if (!doc || !ctxt->wellFormed || first.seen) {
    bool cut = first.code == XML_ERR_DOCUMENT_END || first.code == XML_ERR_TAG_NOT_FINISHED ||
               stops_at_end(bytes, first.line, first.column);
    r.error = format_error(first.line, 0, cut ? "XMLが途中で切れています" : "XMLの形が正しくありません");
    r.error.detail = first.message;
    return r;
  }
  PefReader reader(limits, r);
  if (!reader.read(doc.get())) r.text = {}, r.report = {};
  return r;
}

WriteResult write_pef(const BrailleText& text, const PefOptions& options) {
  WriteResult w;
  if (text.cols <= 0 || text.rows <= 0) {
    w.error = format_error(0, 0, "桁数と行数が決まっていないのでPEFに書けません");
    return w;
  }
  std::vector<std::string_view> lines;
  if (!lines_to_write(text, lines, w.error)) return w;
  int cols = text.cols;
  for (auto l : lines) cols = std::max(cols, static_cast<int>(l.size()));
  std::string id = options.identifier.empty() ? content_identifier(text, lines) : options.identifier;

  std::unique_ptr<xmlBuffer, BufferDeleter> buf(xmlBufferCreateSize(lines.size() * 64 + 1024));
  if (!buf) {
    w.error = format_error(0, 0, "PEFを書くメモリがありません");
    return w;
  }
  std::unique_ptr<xmlTextWriter, WriterDeleter> x(xmlNewTextWriterMemory(buf.get(), 0));
  bool ok = x != nullptr;
  auto step = [&](int rc) { ok = ok && rc >= 0; };
  auto element = [&](const char* name, const std::string& value) {
    if (ok) step(xmlTextWriterWriteElement(x.get(), X(name), X(value.c_str())));
  };
  auto attr = [&](const char* name, const std::string& value) {
    if (ok) step(xmlTextWriterWriteAttribute(x.get(), X(name), X(value.c_str())));
  };
  auto start = [&](const char* name) {
    if (ok) step(xmlTextWriterStartElement(x.get(), X(name)));
  };
  auto end = [&] {
    if (ok) step(xmlTextWriterEndElement(x.get()));
  };
  if (ok) step(xmlTextWriterSetIndent(x.get(), 1));
  if (ok) step(xmlTextWriterSetIndentString(x.get(), X("  ")));
  if (ok) step(xmlTextWriterStartDocument(x.get(), "1.0", "UTF-8", nullptr));
  start("pef");
  attr("xmlns", PEF_NS);
  attr("version", "2008-1");
  start("head");
  start("meta");
  attr("xmlns:dc", DC_NS);
  element("dc:format", PEF_MIME);
  element("dc:identifier", id);
  std::string title = meta_text(text.catalog[CATALOG_TITLE]);
  std::string author = meta_text(text.catalog[CATALOG_AUTHOR]);
  if (!title.empty()) element("dc:title", title);
  if (!author.empty()) element("dc:creator", author);
  if (is_date(options.date)) element("dc:date", options.date);
  end();  // meta
  end();  // head
  start("body");
  start("volume");
  attr("cols", std::to_string(cols));
  attr("rows", std::to_string(text.rows));
  attr("rowgap", "0");
  attr("duplex", options.duplex ? "true" : "false");
  start("section");
  const size_t rows = static_cast<size_t>(text.rows);
  const size_t pages = std::max<size_t>(1, (lines.size() + rows - 1) / rows);
  std::string cells;
  for (size_t p = 0; p < pages && ok; ++p) {
    start("page");
    size_t first = p * rows, last = std::min(lines.size(), first + rows);
    while (last > first && lines[last - 1].empty()) --last;
    for (size_t i = first; i < last; ++i) {
      cells.clear();
      for (char c : lines[i]) {
        cells += static_cast<char>(0xE2);
        cells += static_cast<char>(0xA0);
        cells += static_cast<char>(0x80 | cell_dots(static_cast<uint8_t>(c)));
      }
      element("row", cells);
    }
    end();
  }
  if (ok) step(xmlTextWriterEndDocument(x.get()));  // closes section to pef
  x.reset();  // flushes into buf
  if (!ok) {
    w.error = format_error(0, 0, "PEFを書けませんでした");
    return w;
  }
  w.bytes.assign(C(xmlBufferContent(buf.get())), static_cast<size_t>(xmlBufferLength(buf.get())));
  return w;
}

}  // namespace tavo
