// The whole program typing Japanese on the full keyboard: F10 to romaji,
// a sentence typed, the follow level from the ESC menu, the JIS kana
// layout from the mode menu and the definition file, text committed by an
// input method, a phrase registered and recalled, the document saved.
#include <gtest/gtest.h>

#include <string>

#include "base/settings.h"
#include "platform/cp932.h"
#include "store/line_store.h"
#include "store/phrases.h"
#include "support/editor_harness.h"

namespace tavo::test {
namespace {

TEST(KanaSession, RomajiKanaAndPhrasesFromF10ToTheSavedFile) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", ""}));
  Editor e;
  e.start({"-+", dir.file("DOC.TVO")});  // + : the JIS kana layout for kana input
  ASSERT_FALSE(e.finished());
  EXPECT_EQ(cfg.jis_kana, 1);
  e.key(Key::F10);
  e.settle();
  EXPECT_EQ(e.row(1).substr(14, 2), "R2");
  EXPECT_NE(e.row(24).find("ﾛｰﾏｼﾞ"), std::string::npos);
  e.text("kyouwa 12jini");
  e.settle();
  EXPECT_EQ(e.line(2), "@[C' #AB\"\\L");
  // ESC A: the follow level, and the menu waits for another key.
  e.key(Key::Escape);
  e.ch('a');
  e.key(Key::Escape);
  e.settle();
  EXPECT_EQ(cfg.osekkai, 3);
  EXPECT_EQ(e.row(1).substr(14, 2), "R3");
  e.text(".");
  e.settle();
  EXPECT_EQ(tavo::doc.dx, 15) << "level 3: two spaces after the full stop";
  // F10 to kana input on the JIS layout: T is ｶ; then committed text.
  e.key(Key::F10);
  e.ch('t');
  e.commit(reinterpret_cast<const char*>(u8"が漢"));
  e.settle();
  EXPECT_EQ(e.row(1).substr(14, 2), "K3");
  EXPECT_EQ(e.line(2), "@[C' #AB\"\\L4  *\"*");
  EXPECT_NE(e.row(23).find("点字にできない文字です「漢」"), std::string::npos) << e.row(23);
  // The layout switched off in mode menu 2: keys are their characters again.
  e.key(Key::End, MOD_SHIFT);
  e.ch('k');
  e.settle();
  EXPECT_EQ(cfg.jis_kana, 0);
  e.ch('t');
  e.settle();
  EXPECT_EQ(e.line(2), "@[C' #AB\"\\L4  *\"*;T");
  // A phrase registered under ｶ (Shift+F8), recalled by its key T (Shift+F9).
  phrases.tango_path = dir.file("TAVO.TDF");
  e.key(Key::F8, MOD_SHIFT);
  for (int i = 0; i < 6; ++i) e.key(Key::Down);  // ｰ ｱ ｲ ｳ ｴ ｵ -> ｶ
  e.commit(reinterpret_cast<const char*>(u8"ぱ"));
  e.key(Key::Enter);
  e.key(Key::Escape);
  e.settle();
  EXPECT_NE(dir.read("TAVO.TDF").find("\xB6 ,U\r\n"), std::string::npos);
  e.key(Key::F9, MOD_SHIFT);
  e.ch('T');
  e.settle();
  EXPECT_EQ(e.line(2), "@[C' #AB\"\\L4  *\"*;T,U");
  // Saved: the cells are in the file.
  e.key(Key::F1);
  e.ch('y');
  e.settle();
  EXPECT_NE(dir.read("DOC.TVO").find("@[C' #AB\"\\L4  *\"*;T,U"), std::string::npos);
}

}  // namespace
}  // namespace tavo::test
