#include <gtest/gtest.h>

#include <cstring>

#include "base/settings.h"
#include "files/catalog.h"
#include "files/files_fixture.h"
#include "files/open_save.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Catalog : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    doc({"  #A", "TEXT"});
    set_document_path(here.dir.file("DOC.TVO"));
  }
  void type(const std::string& s) {
    for (char c : s) press(c);
  }
  std::string value(int i) const {
    std::string v = catalog.catalog_value[i];
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
  }
  InTempDir here;
};

TEST_F(Catalog, EscAtOnceAsksOnlyWhetherTheCatalogIsRight) {
  press(Key::Escape);
  press(Key::Escape);  // cancel at the question: nothing changed, nothing more asked
  mokuroku();
  EXPECT_EQ(tavo::doc.update, 0);
  EXPECT_EQ(value(0), "");
}

TEST_F(Catalog, ConfirmingTakesTheFieldsAndMarksTheDocumentChanged) {
  type("ABC");
  press(Key::Enter);
  type("XYZ");
  press(Key::Escape);
  press('y');
  mokuroku();
  EXPECT_EQ(value(0), "ABC");
  EXPECT_EQ(value(1), "XYZ");
  EXPECT_EQ(tavo::doc.update, 1);
  press(Key::Escape);
  press('y');
  tavo::doc.update = 0;
  mokuroku();
  EXPECT_EQ(tavo::doc.update, 1) << "also when no field was edited";
}

TEST_F(Catalog, UpOnTheFirstFieldAndDownOnTheLastStay) {
  press(Key::Up);
  type("F");
  for (int i = 0; i < 12; ++i) press(Key::Down);
  type("L");
  press(Key::Escape);
  press('y');
  mokuroku();
  EXPECT_EQ(value(0), "F");
  EXPECT_EQ(value(10), "L");
  for (int i = 1; i < 10; ++i) EXPECT_EQ(value(i), "") << i;
}

TEST_F(Catalog, DiscardingAsksAndLeavesTheCatalog) {
  type("NEW TITLE");
  press(Key::Escape);
  press(Key::Escape);  // at "is the catalog right?"
  press('y');          // "stop the changes?"
  mokuroku();
  EXPECT_FALSE(m.has_pending_keys()) << "the second question took the last key";
  EXPECT_EQ(value(0), "");
  EXPECT_EQ(tavo::doc.update, 0);
}

TEST_F(Catalog, ACopiedCatalogIsOnlyTakenWhenTheFormIsConfirmed) {
  std::string other = tvo_file({"X"});
  other.replace(10, 5, "TITLE");
  other.replace(110, 6, "AUTHOR");
  here.dir.write("OTHER.TVO", other);
  press(Key::Tab);
  type("OTHER.TVO");
  press(Key::Enter);
  press('y');          // copy it
  press(Key::Escape);
  press(Key::Escape);
  press('y');          // then throw the changes away
  mokuroku();
  EXPECT_EQ(value(0), "") << "discarded: the document's catalog as it was";
  press(Key::Tab);
  type("OTHER.TVO");
  press(Key::Enter);
  press('y');
  press(Key::Escape);
  press('y');
  mokuroku();
  EXPECT_EQ(value(0), "TITLE");
  EXPECT_EQ(value(2), "AUTHOR");
  EXPECT_EQ(tavo::doc.page_row, 22) << "the other file's geometry does not stay";
}

TEST_F(Catalog, AFileWithABadHeaderCopiesNothing) {
  here.dir.write("BAD.TVO", "junk\r\n");
  press(Key::Tab);
  type("BAD.TVO");
  press(Key::Enter);
  press('x');  // the header message
  press(Key::Escape);
  press(Key::Escape);
  mokuroku();
  EXPECT_EQ(value(0), "");
}

TEST_F(Catalog, OnlyTheSingleByteCharactersOfAFieldAreSpoken) {
  SpeechLog speech;
  cfg.voice_flg = vsu;
  voice_reset();
  voice_not_kanji("漢字だけ      ");
  EXPECT_TRUE(speech.said.empty()) << speech.all();
  voice_not_kanji("ABC 漢字 ｶﾅ");
  ASSERT_EQ(speech.said.size(), 1u);
  EXPECT_EQ(speech.said[0], u8(u8"ABC ｶﾅ"));
  cfg.voice_flg = 0;
}

}  // namespace
}  // namespace tavo::test
