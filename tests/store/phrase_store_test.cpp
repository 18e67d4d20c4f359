// The phrase store on its own: lines of the phrase file and the edited
// phrase stored back.
#include "store/phrases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tavo {
namespace {

std::string text(const PhraseStore& s, int n) { return reinterpret_cast<const char*>(s.tango_buf[n].buf); }

TEST(PhraseStore, FileLinesGoToTheirKeysCleaned) {
  PhraseStore s;
  struct Case {
    std::string line;
    int n;
    std::string cells;
  } cases[] = {
      {"\xB1 ABC\r\n", 1, "ABC"},
      {"\xDF #A\tB", 47, "#A"},          // ends at a control character
      {"\xB2 ab\x7F" "C", 2, "AB"},        // lower case is the same cells; DEL ends it
      {"\xB5 \x80\xA0#", 5, "  #"},       // what is no cell becomes a blank
      {"\xB3", 3, ""},                    // a key alone: an empty phrase
      {"\xB4 " + std::string(33, 'Z'), 4, std::string(32, 'Z')},
  };
  for (const Case& c : cases) {
    std::strcpy(reinterpret_cast<char*>(s.tango_buf[c.n].buf), "OLD");
    tango_set_by_def(s, c.line.data(), static_cast<int>(c.line.size()));
    EXPECT_EQ(text(s, c.n), c.cells) << c.line;
  }
  PhraseStore before = s;
  for (const char* bad : {"A ABC", "\xAF ABC", "\xE0 ABC", ""}) tango_set_by_def(s, bad, static_cast<int>(std::strlen(bad)));
  EXPECT_EQ(std::memcmp(before.tango_buf, s.tango_buf, sizeof s.tango_buf), 0) << "lines without a key change nothing";
  EXPECT_EQ(s.tango_chg_flg, 0) << "reading is no change";
}

TEST(PhraseStore, AnEditIsStoredOnlyWhenItDiffers) {
  PhraseStore s;
  std::strcpy(reinterpret_cast<char*>(s.tango_buf[5].buf), "AB");
  EXPECT_FALSE(tango_store(s, 5, reinterpret_cast<const uint8_t*>("AB")));
  EXPECT_EQ(s.tango_chg_flg, 0);
  EXPECT_TRUE(tango_store(s, 5, reinterpret_cast<const uint8_t*>("A")));
  EXPECT_EQ(text(s, 5), "A");
  EXPECT_EQ(s.tango_chg_flg, 1);
  std::string long_one(40, 'Q');
  s.tango_buf[6].buf[0] = 'R';
  EXPECT_TRUE(tango_store(s, 5, reinterpret_cast<const uint8_t*>(long_one.c_str())));
  EXPECT_EQ(text(s, 5), std::string(32, 'Q'));
  EXPECT_EQ(s.tango_buf[6].buf[0], 'R');
  EXPECT_FALSE(tango_store(s, 48, reinterpret_cast<const uint8_t*>("A")));
}

}  // namespace
}  // namespace tavo
