// The short phrases: the list, registration (stored only when changed,
// the file written only then), selection by list and by key, and entering
// a phrase into a document that fills up.
#include "commands/phrase_cmds.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <cstring>
#include <string>

#include "app/definition.h"
#include "base/settings.h"
#include "input/keys.h"
#include "keyboard/key_codes.h"
#include "commands/braille_field.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "store/line_store.h"
#include "store/phrases.h"
#include "store/pool.h"
#include "store/undo.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class PhraseList : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    phrases.tango_path = dir.file("TAVO.TDF");
    set("ｱ", "ABC");
    set("ｶ", "KA");
    doc({"", "XY"});
    go(2, 2);
  }
  static void set(const char* key, const char* cells) {
    int n = tango_no(static_cast<uint8_t>(key[0]));
    std::strcpy(reinterpret_cast<char*>(phrases.tango_buf[n].buf), cells);
  }
  static std::string phrase(int n) { return reinterpret_cast<const char*>(phrases.tango_buf[n].buf); }
  // Keys for the list and its field: kana input, so that kana are cells.
  void keys(std::initializer_list<KeyEvent> evs) {
    for (KeyEvent ev : evs) m.push(ev);
  }
  static KeyEvent k(Key key) { return KeyEvent{key, KeyKind::Press, 0, 0, 0, 0}; }
  static KeyEvent c(uint32_t text) { return KeyEvent{Key::Char, KeyKind::Press, 0, text, text, 0}; }
  static KeyEvent kana(const char* k) { return c(0xFF61 + static_cast<uint8_t>(k[0]) - 0xA1); }

  TempDir dir;
};

TEST_F(PhraseList, RegistrationStoresWhatChangedAndWritesTheFileOnlyThen) {
  cfg.key_kr6_flg = 1;
  cfg.key_kr_flg = KR_KANA;
  phrase_lists.reg_pos = 1;  // ｱ
  // Phrase ｱ: "ABC" gets ﾅ in front; down to ｲ, typed ｲ; up again, Esc.
  keys({kana("ﾅ"), k(Key::Down), kana("ｲ"), k(Key::Up), k(Key::Escape)});
  word_add();
  EXPECT_EQ(phrase(1), "KABC");
  EXPECT_EQ(phrase(2), "B");
  EXPECT_EQ(phrases.tango_chg_flg, 0);
  std::string file = dir.read("TAVO.TDF");
  EXPECT_NE(file.find("\xB1 KABC\r\n\xB2 B\r\n"), std::string::npos);
  EXPECT_EQ(phrase_lists.reg_pos, 1) << "the list stays where it was left";
  // Going through the phrases without changing one writes nothing.
  ::unlink(dir.file("TAVO.TDF").c_str());
  keys({k(Key::Down), k(Key::Up), k(Key::Enter), k(Key::Escape)});
  word_add();
  EXPECT_FALSE(dir.exists("TAVO.TDF"));
  // The same text typed again is no change either.
  keys({k(Key::Delete), kana("ﾅ"), k(Key::Enter), k(Key::Escape)});
  word_add();
  EXPECT_FALSE(dir.exists("TAVO.TDF"));
  EXPECT_EQ(phrase(1), "KABC");
}

TEST_F(PhraseList, APageKeyKeepsTheEditAndTheListTurnsOver) {
  cfg.key_kr6_flg = 1;
  cfg.key_kr_flg = KR_KANA;
  phrase_lists.reg_pos = 0;
  // Up from ｰ is ﾟ on page 3; the roll-down key from page 3 goes to page 2,
  // keeping what was typed into ﾟ.
  keys({k(Key::Up), kana("ｱ"), k(Key::PageDown), k(Key::Escape)});
  word_add();
  EXPECT_EQ(phrase(47), "A");
  EXPECT_EQ(phrase_lists.reg_pos, 31);
  keys({k(Key::PageUp), k(Key::PageUp), k(Key::Escape)});
  word_add();
  EXPECT_EQ(phrase_lists.reg_pos, 15) << "page 2 to 3, then back round to page 1";
}

TEST_F(PhraseList, TheListTurnsItsPagesRound) {
  auto first_key_shown = [] { return static_cast<uint8_t>(vram_row(3)[3]); };
  int pos = 47;
  disp_tango_pge(3, 0);
  EXPECT_EQ(do_tango_cmd(DOWN, &pos, 0, 1), 0);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(first_key_shown(), 0xB0) << "down from ﾟ shows page 1";
  EXPECT_EQ(do_tango_cmd(RLDN, &pos, 0, 1), 0);
  EXPECT_EQ(pos, 32);
  EXPECT_EQ(first_key_shown(), 0xD0) << "the roll-down key on page 1 shows page 3";
  EXPECT_EQ(do_tango_cmd(SP, &pos, 0, 1), 0);
  EXPECT_EQ(pos, 0) << "space turns the page in selection";
  EXPECT_EQ(do_tango_cmd(UP, &pos, 0, 1), 0);
  EXPECT_EQ(first_key_shown(), 0xD0);
  EXPECT_EQ(do_tango_cmd(ESC, &pos, 0, 1), 1);
}

TEST_F(PhraseList, ARecordNeverHoldsMoreThan32Cells) {
  cfg.key_kr6_flg = 1;
  cfg.key_kr_flg = KR_KANA;
  phrase_lists.reg_pos = 3;
  for (int i = 0; i < 40; ++i) m.push(kana("ｱ"));
  m.push(k(Key::Enter));
  m.push(k(Key::Escape));
  phrases.tango_buf[4].buf[0] = 'N';
  phrases.tango_buf[4].buf[1] = 0;
  word_add();
  EXPECT_EQ(phrase(3), std::string(32, 'A'));
  EXPECT_EQ(phrases.tango_buf[3].buf[32], 0);
  EXPECT_EQ(phrase(4), "N") << "the next record is untouched";
  // A longer line in the file is cut there too.
  tango_set_by_def(phrases, ("\xB5 " + std::string(40, 'B') + "\r\n").c_str(), 44);
  EXPECT_EQ(phrase(5), std::string(32, 'B'));
}

TEST_F(PhraseList, TheListShowsAPageOfSixteenWithTheirKeys) {
  disp_tango_pge(1, 0);
  EXPECT_NE(vram_row(2).find("短文呼出"), std::string::npos);
  EXPECT_EQ(vram_row(3).substr(0, 6), "   \xB0: ");
  EXPECT_EQ(vram_row(4).substr(0, 6), "   \xB1: ");
  EXPECT_NE(vram_row(19).find(cp932_from_utf8(dir.path())), std::string::npos) << "the file's place";
  // Written from the writing side the cells stand right, the key after them.
  cfg.totumen = 0;
  disp_tango_pge(1, 1);
  std::string row = vram_row(4);
  EXPECT_EQ(row.substr(0, 66), std::string(66, ' '));
  EXPECT_EQ(row.substr(72, 5), " :\xB1  ");
  EXPECT_EQ(row.substr(66, 6).find(' '), std::string::npos) << "three cells of two columns each";
}

TEST_F(PhraseList, SelectionByKeyByListAndCancelled) {
  press('T');  // the key of ｶ in the kana layout
  word_sele();
  EXPECT_EQ(line(2), "XKAY");
  EXPECT_EQ(tavo::doc.dx, 4);
  // From the list: down from ｶ to ｷ and back, Enter.
  keys({k(Key::Down), k(Key::Up), k(Key::Enter)});
  word_sele();
  EXPECT_EQ(line(2), "XKAKAY");
  // A kana typed is its phrase too.
  keys({kana("ｱ")});
  word_sele();
  EXPECT_EQ(line(2), "XKAKAABCY");
  keys({k(Key::Down), k(Key::Escape)});
  word_sele();
  EXPECT_EQ(line(2), "XKAKAABCY") << "Esc enters nothing";
  EXPECT_EQ(phrase_lists.sel_pos, 2) << "the list stays where it was left";
}

TEST_F(PhraseList, APhraseStopsCleanlyWhenTheDocumentIsFull) {
  set("ｲ", "ABCDEFGH IJKLMNOP QRSTUVWX YZ");
  doc({"", "", ""}, 10, 22);
  go(2, 1);
  pool.max_line = tavo::doc.m_line + undo.u_line + 1;  // one more line
  press('x');  // the overflow message waits for a key
  tango_add(2);
  EXPECT_EQ(pool.mem_full, 1);
  EXPECT_EQ(tavo::doc.m_line, pool.max_line);
  EXPECT_EQ(line(2), "ABCDEFGH ");
  EXPECT_EQ(line(3).substr(0, 8), "IJKLMNOP");
  EXPECT_FALSE(m.has_pending_keys());
}

TEST_F(PhraseList, ThePhraseCallInAFieldEntersItThereOrNothing) {
  cfg.key_kr6_flg = 1;
  cfg.key_kr_flg = KR_KANA;
  uint8_t buf[34] = "Q";
  m.push(k(Key::F12));
  m.push(kana("ｱ"));
  m.push(k(Key::F12));
  m.push(kana("ｱ"));  // would not fit in 5 cells
  m.push(k(Key::Enter));
  gotoxy(10, 5);
  EXPECT_EQ(ten_Input(buf, 5, 0), 13);
  EXPECT_STREQ(reinterpret_cast<char*>(buf), "ABCQ");
  EXPECT_EQ(line(2), "XY");
  EXPECT_EQ(std::count(m.bells.begin(), m.bells.end(), 3), 1);
}

}  // namespace
}  // namespace tavo::test
