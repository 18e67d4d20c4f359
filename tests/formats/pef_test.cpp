#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/relaxng.h>
#include <libxml/tree.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/braille_files.h"
#include "formats/formats_fixture.h"

namespace tavo::test {
namespace {

using Lines = std::vector<std::string>;

const char* const PEF_NS = "http://www.daisy.org/ns/2008/pef";
const char* const DC_NS = "http://purl.org/dc/elements/1.1/";

// A PEF text from a template: CP932 text made UTF-8, each {CELLS} the
// Unicode braille of those NABCC cells.
std::string pef_of(const std::string& tmpl) {
  std::string s = utf8_from_cp932(tmpl), out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '{') {
      size_t e = s.find('}', i);
      out += uni(s.substr(i + 1, e - i - 1));
      i = e;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string pef_document(const std::string& body, const std::string& meta = "") {
  return pef_of(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<pef version=\"2008-1\" xmlns=\"http://www.daisy.org/ns/2008/pef\">\n"
      "<head><meta xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
      "<dc:format>application/x-pef+xml</dc:format><dc:identifier>t</dc:identifier>" +
      meta + "</meta></head>\n<body>\n" + body + "</body>\n</pef>\n");
}

// `s` with its first "@" replaced by UTF-8 bytes that have no CP932 form.
std::string raw_at(std::string s, const char* utf8) {
  s.replace(s.find('@'), 1, utf8);
  return s;
}

bool named(const xmlNode* n, const char* ns, const char* name) {
  return n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, BAD_CAST ns) &&
         xmlStrEqual(n->name, BAD_CAST name);
}

std::vector<xmlNode*> children(const xmlNode* n, const char* ns, const char* name) {
  std::vector<xmlNode*> out;
  for (xmlNode* c = n->children; c; c = c->next)
    if (named(c, ns, name)) out.push_back(c);
  return out;
}

std::string text_of(xmlNode* n) {
  xmlChar* c = xmlNodeGetContent(n);
  std::string s = c ? reinterpret_cast<const char*>(c) : "";
  xmlFree(c);
  return s;
}

long attr_of(xmlNode* n, const char* name) {
  xmlChar* c = xmlGetNoNsProp(n, BAD_CAST name);
  long v = c ? std::stol(reinterpret_cast<const char*>(c)) : -1;
  xmlFree(c);
  return v;
}

// Every complaint of the PEF schema (its grammar, shipped beside the
// tests, and its two rules on page height and row width) about `pef`.
std::vector<std::string> schema_errors(const std::string& pef) {
  std::vector<std::string> errors;
  static const std::string rng = repo_file("tests/formats/data/pef-2008-1.rng");
  EXPECT_FALSE(rng.empty());
  xmlRelaxNGParserCtxtPtr pc = xmlRelaxNGNewMemParserCtxt(rng.data(), static_cast<int>(rng.size()));
  xmlRelaxNGPtr schema = xmlRelaxNGParse(pc);
  xmlRelaxNGFreeParserCtxt(pc);
  if (!schema) return {"the schema does not load"};
  xmlDocPtr doc = xmlReadMemory(pef.data(), static_cast<int>(pef.size()), "t.pef", nullptr, XML_PARSE_NONET);
  if (!doc) {
    xmlRelaxNGFree(schema);
    return {"not well-formed"};
  }
  xmlRelaxNGValidCtxtPtr vc = xmlRelaxNGNewValidCtxt(schema);
  xmlRelaxNGSetValidStructuredErrors(
      vc, [](void* to, xmlErrorPtr e) { static_cast<std::vector<std::string>*>(to)->push_back(e->message); }, &errors);
  if (xmlRelaxNGValidateDoc(vc, doc) != 0 && errors.empty()) errors.push_back("invalid");
  xmlRelaxNGFreeValidCtxt(vc);
  xmlRelaxNGFree(schema);

  // The rules: rows of a page within the rows in force (no row gaps here),
  // characters of a row within the cols in force.
  xmlNode* root = xmlDocGetRootElement(doc);
  for (xmlNode* body : children(root, PEF_NS, "body"))
    for (xmlNode* vol : children(body, PEF_NS, "volume"))
      for (xmlNode* sec : children(vol, PEF_NS, "section")) {
        long cols = attr_of(sec, "cols") > 0 ? attr_of(sec, "cols") : attr_of(vol, "cols");
        long rows = attr_of(sec, "rows") > 0 ? attr_of(sec, "rows") : attr_of(vol, "rows");
        for (xmlNode* page : children(sec, PEF_NS, "page")) {
          auto rs = children(page, PEF_NS, "row");
          if (static_cast<long>(rs.size()) > rows) errors.push_back("rows do not fit the page");
          for (xmlNode* row : rs) {
            std::string t = text_of(row);
            long chars = std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; });
            if (chars > cols) errors.push_back("too many characters on a row");
          }
        }
      }
  xmlFreeDoc(doc);
  return errors;
}

TEST(PefWrite, TheDocumentIsValidPefWithItsPagesRowsAndCatalog) {
  BrailleText t = full_document(22 * 3 + 5);
  t.lines.resize(22 * 2 + 7);  // the last page ends on text
  t.lines[22 * 2 + 3] = "";    // an empty row inside a page
  WriteResult w = write_pef(t, {"", "2024-05-06", false});
  ASSERT_TRUE(w.ok()) << w.error.message;
  EXPECT_EQ(schema_errors(w.bytes), std::vector<std::string>{});
  std::string broken = w.bytes;
  broken.replace(broken.find(" duplex=\"false\""), 15, "");
  EXPECT_FALSE(schema_errors(broken).empty());  // the check does check

  xmlDocPtr doc = xmlReadMemory(w.bytes.data(), static_cast<int>(w.bytes.size()), "t.pef", nullptr, 0);
  ASSERT_NE(doc, nullptr);
  xmlNode* root = xmlDocGetRootElement(doc);
  ASSERT_TRUE(named(root, PEF_NS, "pef"));
  xmlNode* meta = children(children(root, PEF_NS, "head")[0], PEF_NS, "meta")[0];
  EXPECT_EQ(text_of(children(meta, DC_NS, "format")[0]), "application/x-pef+xml");
  EXPECT_FALSE(text_of(children(meta, DC_NS, "identifier")[0]).empty());
  EXPECT_EQ(text_of(children(meta, DC_NS, "title")[0]), utf8_from_cp932("点字の本"));
  EXPECT_EQ(text_of(children(meta, DC_NS, "creator")[0]), utf8_from_cp932("山田 花子"));
  EXPECT_EQ(text_of(children(meta, DC_NS, "date")[0]), "2024-05-06");

  auto volumes = children(children(root, PEF_NS, "body")[0], PEF_NS, "volume");
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(attr_of(volumes[0], "cols"), 32);
  EXPECT_EQ(attr_of(volumes[0], "rows"), 22);
  auto sections = children(volumes[0], PEF_NS, "section");
  ASSERT_EQ(sections.size(), 1u);
  auto pages = children(sections[0], PEF_NS, "page");
  ASSERT_EQ(pages.size(), 3u);
  for (size_t p = 0; p < pages.size(); ++p) {
    auto rows = children(pages[p], PEF_NS, "row");
    EXPECT_EQ(rows.size(), p < 2 ? 22u : 7u);
    for (size_t r = 0; r < rows.size(); ++r) {
      std::string want = t.lines[p * 22 + r];
      while (!want.empty() && want.back() == ' ') want.pop_back();
      EXPECT_EQ(text_of(rows[r]), uni(want)) << "page " << p + 1 << " row " << r + 1;
    }
  }
  xmlFreeDoc(doc);
}

TEST(PefWrite, EdgeDocumentsStayValid) {
  BrailleText empty;
  empty.cols = 32;
  empty.rows = 22;
  WriteResult w = write_pef(empty);
  ASSERT_TRUE(w.ok());
  EXPECT_EQ(schema_errors(w.bytes), std::vector<std::string>{});  // one empty page

  // Lines wider than the page (read, not yet wrapped): the page is widened.
  BrailleText wide = empty;
  wide.lines = {std::string(40, 'A'), "B"};
  wide.catalog[CATALOG_TITLE] = "a<b>&\"c\"\x01";  // markup and a control byte in the title
  w = write_pef(wide);
  ASSERT_TRUE(w.ok());
  EXPECT_EQ(schema_errors(w.bytes), std::vector<std::string>{});
  ReadResult r = read_pef(w.bytes);
  ASSERT_TRUE(r.ok()) << r.error.message;
  EXPECT_EQ(r.text.lines, wide.lines);
  EXPECT_EQ(r.text.catalog[CATALOG_TITLE], "a<b>&\"c\"");

  // Without a geometry there is no PEF.
  BrailleText none;
  none.lines = {"A"};
  EXPECT_FALSE(write_pef(none).ok());
  // The identifier follows the content, unless one is given.
  auto identifier = [](const BrailleText& t, const std::string& given = "") {
    std::string b = write_pef(t, {given, "", false}).bytes;
    size_t s = b.find("<dc:identifier>") + 15;
    return b.substr(s, b.find('<', s) - s);
  };
  BrailleText other = wide;
  other.lines[1] = "C";
  EXPECT_EQ(identifier(wide), identifier(wide));
  EXPECT_NE(identifier(wide), identifier(other));
  EXPECT_EQ(identifier(wide, "isbn-1"), "isbn-1");
}

TEST(PefRead, SeveralVolumesSectionsAndDuplexLoadWithWhatWasDroppedReported) {
  std::string pef = pef_document(
      "<volume cols=\"40\" rows=\"25\" rowgap=\"0\" duplex=\"true\">\n"
      " <section cols=\"30\" rows=\"10\">\n"
      "  <page><row>{A}</row><row/><row>{B}</row></page>\n"
      "  <page><row>{C}</row></page>\n"
      " </section>\n"
      " <section><page><row>{D}</row></page></section>\n"
      "</volume>\n"
      "<volume cols=\"30\" rows=\"10\" rowgap=\"1\" duplex=\"false\">\n"
      " <section><page/><page><row>{  E}</row><row>{ }</row></page></section>\n"
      "</volume>\n",
      "<dc:title>  点字の\n   本 </dc:title><dc:creator>山田</dc:creator><dc:creator>田中</dc:creator>"
      "<dc:publisher>P</dc:publisher><other xmlns=\"urn:x\">y</other>");
  ReadResult r = read_pef(pef);
  ASSERT_TRUE(r.ok()) << r.error.message;
  EXPECT_EQ(r.format, DocFormat::pef);
  EXPECT_TRUE(r.report.geometry_from_file);
  EXPECT_EQ(r.text.cols, 30);  // the first section's
  EXPECT_EQ(r.text.rows, 10);
  Lines want(41);
  want[0] = "A", want[2] = "B", want[10] = "C", want[20] = "D", want[40] = "  E";
  EXPECT_EQ(r.text.lines, want);
  EXPECT_EQ(r.text.catalog[CATALOG_TITLE], "点字の 本");
  EXPECT_EQ(r.text.catalog[CATALOG_AUTHOR], "山田");
  Lines notes = {"2巻をひと続きに読み込みました", "3個のsectionをひと続きに読み込みました",
                 "2つ目からのsectionの版面は使われません", "両面(duplex)の指定は残りません",
                 "行間(rowgap)の指定は残りません", "著者(dc:creator)は最初の一人だけを読み込みました",
                 "書名と著者のほかの書誌情報は読み込みません"};
  EXPECT_EQ(r.report.notes, notes);
}

TEST(PefRead, GeometryAndCatalogAreMadeToFitTheDocument) {
  std::string pef = pef_document(
      "<volume cols=\"80\" rows=\"3\" rowgap=\"0\" duplex=\"false\"><section>"
      "<page><row>{A}</row><row>{B}</row><row>{C}</row><row>{D}</row></page></section></volume>",
      "<dc:title>Aあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ</dc:title>"
      "<dc:creator>@</dc:creator>");
  pef = raw_at(pef, "\xF0\x9F\x98\x80");
  ReadResult r = read_pef(pef);
  ASSERT_TRUE(r.ok()) << r.error.message;
  EXPECT_EQ(r.text.cols, 65);
  EXPECT_EQ(r.text.rows, 5);
  EXPECT_EQ(r.text.lines, (Lines{"A", "B", "C", "D"}));  // 4 rows fit a page of 5
  EXPECT_EQ(r.text.catalog[CATALOG_TITLE], "Aあいうえおかきくけこさしすせそたちつてとなにぬね");  // 49 bytes
  EXPECT_EQ(r.text.catalog[CATALOG_AUTHOR], "?");
  EXPECT_EQ(r.report.notes.size(), 4u);  // width, height, the cut title, the emoji
  // A DEL in the metadata is a space, as the writer writes it: a title read
  // and written again stays the same.
  r = read_pef(pef_document("<volume cols=\"20\" rows=\"5\"><section><page><row>{A}</row></page></section></volume>",
                            "<dc:title>A\x7F\x7F" "B\x7F</dc:title>"));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.text.catalog[CATALOG_TITLE], "A B");
  EXPECT_EQ(read_pef(write_pef(r.text).bytes).text.catalog, r.text.catalog);
}

TEST(PefRead, BadDocumentsAreRefusedWhole) {
  const std::string vol = "<volume cols=\"10\" rows=\"5\" rowgap=\"0\" duplex=\"false\">";
  struct Case {
    const char* name;
    std::string bytes;
    int line;
    const char* words;
  } cases[] = {
      {"not XML", "ABC", 1, "XMLの形"},
      {"tags crossed", pef_document(vol + "<section><page></section></page></volume>"), 5, "XMLの形"},
      {"empty", " \n", 0, "空のファイル"},
      {"cut short", pef_document("").substr(0, 150), 3, "途中で切れています"},
      {"other XML", "<?xml version=\"1.0\"?>\n<html/>", 2, "PEFの文書ではありません"},
      {"other namespace", "<pef xmlns=\"urn:other\" version=\"2008-1\"/>", 1, "PEFの文書ではありません"},
      {"no volume", pef_document(""), 0, "volume"},
      {"cols no number", pef_document("<volume cols=\"ten\" rows=\"5\"><section><page/></section></volume>"), 5,
       "桁数(cols)"},
      {"no geometry", pef_document("<volume><section><page/></section></volume>"), 5, "cols)と行数(rows)"},
      {"eight dots", raw_at(pef_document(vol + "<section><page>\n<row>{AB}@</row></page></section></volume>"), "\xE2\xA3\xBF"),
       6, "8点"},
      {"a letter", pef_document(vol + "<section><page><row>{A}x</row></page></section></volume>"), 5, "点字でない文字"},
      {"an element in a row", pef_document(vol + "<section><page><row><b/></row></page></section></volume>"), 5,
       "要素"},
      {"a row of 10,000 cells",
       pef_document(vol + "<section><page><row>{" + std::string(10000, 'A') + "}</row></page></section></volume>"), 5,
       "マスを超える行"},
      {"NUL", pef_document(vol) + std::string(1, '\0'), 7, "NUL"},
  };
  for (const auto& c : cases) {
    ReadResult r = read_pef(c.bytes);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error.line, c.line) << c.name << ": " << r.error.message;
    EXPECT_NE(r.error.message.find(c.words), std::string::npos) << c.name << ": " << r.error.message;
    EXPECT_EQ(r.text, BrailleText{}) << c.name;
    EXPECT_TRUE(r.report.notes.empty()) << c.name;
  }
}

TEST(PefRead, EntitiesAreNeitherExpandedNorFetched) {
  for (const char* decl : {"<!ENTITY e \"&#x2801;\">", "<!ENTITY e SYSTEM \"file:///etc/hostname\">"}) {
    std::string pef = std::string("<?xml version=\"1.0\"?>\n<!DOCTYPE pef [") + decl +
                      "]>\n<pef xmlns=\"http://www.daisy.org/ns/2008/pef\" version=\"2008-1\"><body>"
                      "<volume cols=\"10\" rows=\"5\" rowgap=\"0\" duplex=\"false\"><section><page>"
                      "<row>&e;</row></page></section></volume></body></pef>";
    ReadResult r = read_pef(pef);
    ASSERT_FALSE(r.ok()) << decl;
    EXPECT_NE(r.error.message.find("実体参照"), std::string::npos) << r.error.message;
  }
}

TEST(PefRead, EveryCutShortDocumentIsRefused) {
  BrailleText t = full_document(30);
  WriteResult w = write_pef(t);
  ASSERT_TRUE(w.ok());
  const size_t end = w.bytes.rfind("</pef>") + 6;
  int cut_messages = 0;
  for (size_t n = 0; n < end; ++n) {
    ReadResult r = read_pef(std::string_view(w.bytes).substr(0, n));
    ASSERT_FALSE(r.ok()) << "cut at " << n;
    ASSERT_TRUE(r.text.lines.empty());
    cut_messages += r.error.message.find("途中で切れています") != std::string::npos;
  }
  // Most cuts fall inside an element; the parser tells those from other faults.
  EXPECT_GT(cut_messages, static_cast<int>(end) * 9 / 10);
}

}  // namespace
}  // namespace tavo::test
