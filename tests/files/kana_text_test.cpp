// The kana export as UTF-8 text beside the CP932 file: the same
// translation character by character, chosen by the name or by the
// definition file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/definition.h"
#include "base/cells.h"
#include "base/settings.h"
#include "braille/cell_code.h"
#include "files/files_fixture.h"
#include "files/pages.h"
#include "platform/cp932.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

std::vector<uint32_t> utf8_points(const std::string& u) {
  std::vector<uint32_t> out;
  std::string_view rest = u;
  uint32_t cp;
  for (int n; (n = utf8_decode(rest, &cp)) > 0; rest.remove_prefix(static_cast<size_t>(n))) out.push_back(cp);
  return out;
}

// The text of a CP932 kana export read as its own program would show it:
// the header lines and the end byte left out, CR LF as one line end, the
// braille font's codes as the patterns of their cells (dots from kDots).
std::vector<uint32_t> cp932_export_points(std::string f) {
  for (int i = 0; i < 3; ++i) f.erase(0, f.find("\r\n") + 2);
  EXPECT_EQ(f.back(), '\x1A');
  f.pop_back();
  std::vector<uint32_t> out;
  for (size_t i = 0; i < f.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(f[i]);
    if (b == '\r' && f[i + 1] == '\n') continue;
    if (cp932_is_lead(b)) {
      uint8_t t = static_cast<uint8_t>(f[i + 1]);
      if (b == 0xF0 && t >= 0x40 && t <= 0x7F) {
        uint32_t dots = 0;
        for (const char* d = kDots[t - 0x40]; *d; ++d) dots |= 1u << (*d - '1');
        out.push_back(0x2800 + dots);
      } else {
        out.push_back(cp932_pair_unicode(b, t));
      }
      ++i;
    } else {
      out.push_back(cp932_byte_unicode(b));
    }
  }
  return out;
}

class KanaText : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    // Blank cells, a dot-5 prefix, numbers, kana.
    doc({"  #A", "  AB CD", "\"A  #AB", "  <Z?4", "Q0\"\\ S"});
    run.first = 0;
  }
  std::string export_as(const std::string& name, const std::string& written) {
    for (char c : name) press(c);
    press(Key::Enter);
    if (here.dir.exists(written)) press('y');
    press(Key::Enter);
    press(Key::Enter);
    press('y');
    save_kana_file();
    return here.dir.read(written);
  }
  InTempDir here;
  ConfigHome home{here.dir.path()};
};

TEST_F(KanaText, TheUtf8TextIsTheCp932TextCharacterByCharacter) {
  for (int type : {kana, zkana, tenji}) {
    for (int numbers : {1, 0}) {
      SCOPED_TRACE("display " + std::to_string(type) + (numbers ? "" : ", line numbers in the text"));
      cfg.disp_type = type;
      cfg.line_no_flg = numbers;
      const std::string cp932 = export_as("K.TXT", "K.TXT");
      const std::string utf8 = export_as("K.kana.txt", "K.kana.txt");
      EXPECT_EQ(cp932.substr(0, 6), ".FILE ") << "the CP932 file stays as it was";
      EXPECT_EQ(utf8.find_first_of("\r\x1A"), std::string::npos) << "LF line ends, no end byte";
      EXPECT_NE(utf8.substr(0, 6), ".FILE ") << "no header lines";
      std::vector<uint32_t> u = utf8_points(utf8);
      EXPECT_EQ(u, cp932_export_points(cp932));
      int braille = 0, kana_chars = 0;
      for (uint32_t c : u) {
        EXPECT_FALSE(c >= 0xE000 && c <= 0xF8FF) << "no private-use character";
        braille += c >= 0x2800 && c <= 0x283F;
        kana_chars += (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x30A1 && c <= 0x30FC) || (c >= 0x3041 && c <= 0x3096);
      }
      EXPECT_GT(braille, 0) << "the cells left as braille are patterns";
      if (type == tenji) EXPECT_EQ(kana_chars, 0);
      else EXPECT_GT(kana_chars, 0) << "kana as kana";
    }
  }
}

TEST_F(KanaText, TheDefinitionFileMakesUtf8TheDefaultAndCanAskForTheHeader) {
  cfg.disp_type = kana;
  here.dir.write("TAVO.DEF", "*4\r\nkana_text utf8\r\nKANA_HEADER on\r\nkana_text latin1\r\nunknown 1\r\n");
  ASSERT_EQ(read_def_files(0), 1);
  EXPECT_EQ(cfg.kana_utf8, 1);
  EXPECT_EQ(cfg.kana_header, 1);
  const std::string utf8 = export_as("K", "K.kana.txt");
  conv.no_end_line = 1;  // as during the export
  const std::string header = utf8_from_cp932(kana_header_text(cp932_from_utf8(here.dir.file("K.kana.txt")), 32, 22));
  conv.no_end_line = 0;
  std::string lf_header;
  for (char c : header)
    if (c != '\r') lf_header += c;
  EXPECT_EQ(utf8.substr(0, lf_header.size()), lf_header);
  // .txt given by name stays the CP932 export.
  const std::string cp932 = export_as("K.txt", "K.txt");
  EXPECT_EQ(cp932.back(), '\x1A');
  init_by_def("*4");
  init_by_def("kana_text cp932");
  EXPECT_EQ(cfg.kana_utf8, 0);
  EXPECT_EQ(export_as("L", "L.TXT").back(), '\x1A');
}

}  // namespace
}  // namespace tavo::test
