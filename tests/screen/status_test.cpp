#include "screen/status.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "braille/cell_code.h"
#include "app/app.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "input/six_key.h"
#include "platform/console.h"
#include "screen/render.h"
#include "store/phrases.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "support/editor_harness.h"
#include "support/world.h"

namespace tavo::test {
namespace {

class Status : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    doc({"", "A"});
  }
  static std::string row(int y) { return vram_row(y); }
  // The tab stops set, as cells from 1.
  static std::vector<int> stops() {
    std::vector<int> v;
    for (int i = 0; i < 66; ++i)
      if (cfg.tab_tbl[i] == 1) v.push_back(i + 1);
    return v;
  }
};

TEST_F(Status, TheTabEditorMovesOverTheRulerAndSetsStops) {
  struct Case {
    const char* what;
    int disp, totu, line_no;
    std::vector<Key> keys;       // before the Space that sets a stop
    std::vector<int> stops;
    int cursor_x;                // where the cursor stood for that Space
  };
  const Case cases[] = {
      {"patterns: the first cell", tenji, 1, 1, {}, {1}, 7},
      {"patterns: two columns a cell", tenji, 1, 1, {Key::Right, Key::Right}, {3}, 11},
      {"left stops at the first cell", tenji, 1, 1, {Key::Left, Key::Right, Key::Left, Key::Left}, {1}, 7},
      {"without line numbers", tenji, 1, 0, {Key::Right}, {2}, 3},
      {"NABCC: one column a cell", nabcc, 1, 1, {Key::Right, Key::Right}, {3}, 9},
      {"mirrored: the last cell is leftmost", tenji, 0, 1, {}, {32}, 11},
      {"mirrored: right goes to the lower cells", tenji, 0, 1, {Key::Right}, {31}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(cfg.tab_tbl, 0, sizeof cfg.tab_tbl);
    cfg.disp_type = c.disp;
    cfg.totumen = c.totu;
    cfg.line_no_flg = c.line_no;
    for (Key k : c.keys) press(k);
    int seen_x = 0;
    m.push(KeyEvent{Key::Char, KeyKind::Press, 0, ' ', ' ', 0});
    m.idle_hook = [&] {
      seen_x = con.vram.cur_x;
      press(Key::Enter);
      m.idle_hook = [] { throw std::runtime_error("the editor reads on"); };
    };
    ask_tab_pos();
    EXPECT_EQ(stops(), c.stops);
    EXPECT_EQ(seen_x, c.cursor_x) << "the cursor on the cell after the Space";
  }
}

TEST_F(Status, TheTabEditorStopsAtTheLastCellAndTogglesBack) {
  cfg.beep_msg = 1;
  for (int i = 0; i < 40; ++i) press(Key::Right);
  press(Key::Char);  // a key it does not know: ignored
  m.push(KeyEvent{Key::Char, KeyKind::Press, 0, ' ', ' ', 0});
  m.push(KeyEvent{Key::Char, KeyKind::Press, 0, ' ', ' ', 0});
  m.push(KeyEvent{Key::Char, KeyKind::Press, 0, ' ', ' ', 0});
  press(Key::Escape);
  m.bells.clear();
  ask_tab_pos();
  EXPECT_EQ(stops(), std::vector<int>{32}) << "three Spaces on the last cell: set, cleared, set";
  EXPECT_EQ(m.bells.back(), 2) << "a double beep at the end";
  EXPECT_EQ(row(cfg.y_row + 2), std::string(80, ' ')) << "the comment line is cleared";
  EXPECT_EQ(row(1).substr(6 + 62, 2), "\x81\xA5") << "the ruler shows the stop";
}

TEST_F(Status, TheStatusLineShowsEachMode) {
  struct Case {
    const char* what;
    void (*set)();
    int at;
    const char* shows;
  };
  const Case cases[] = {
      {"six-key input, Perkins", [] {}, 14, "Tf"},
      {"six-key input, ten-key 0", [] { cfg.kytype = tenk_0; }, 14, "T1"},
      {"romaji input and the follow level", [] { cfg.key_kr6_flg = 1; cfg.key_kr_flg = 2; cfg.osekkai = 3; }, 14, "R3"},
      {"kana input", [] { cfg.key_kr6_flg = 1; cfg.key_kr_flg = 1; cfg.osekkai = 0; }, 14, "K0"},
      {"overwrite", [] { cfg.ins_flg = 0; }, 17, "上書"},
      {"no editing in this display", [] { cfg.no_edit = 1; }, 17, "不可"},
      {"the pool is full", [] { pool.mem_full = 1; }, 17, "不可"},
      {"one space, no backup, no wrap", [] { cfg.one_space = 1; cfg.back_up = 0; cfg.w_l_flg = 0; }, 22, "Sp1 BkOff WlOff "},
      {"the overwrite question", [] { cfg.check_file = 1; }, 22, "Sp2 BkOn# "},
      {"the overwrite question, no backup", [] { cfg.check_file = 1; cfg.back_up = 0; }, 22, "Sp2 BkOf# "},
      {"the long-vowel check wins", [] { cfg.check_cyoon = 1; cfg.check_uon = 1; }, 37, "-("},
      {"the u check", [] { cfg.check_uon = 1; }, 37, "ｳ("},
      {"grade 2, English kana, profile", [] { cfg.level2_flg = 1; cfg.disp_type = nhk; cfg.profile = 1; }, 48, "2EP"},
      {"profile without page lines", [] { cfg.profile = 1; cfg.p_gyou_flg = 0; }, 48, "  p"},
      {"read-only beats changed", [] { cfg.read_only = 1; tavo::doc.update = 1; }, 50, "  1R "},
      {"the second document, changed", [] { tavo::doc.edit_file_no = 1; tavo::doc.update = 1; }, 50, "  2* "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cfg.kytype = perk;
    cfg.key_kr6_flg = cfg.osekkai = 0;
    cfg.key_kr_flg = 2;
    cfg.ins_flg = cfg.back_up = cfg.w_l_flg = cfg.p_gyou_flg = 1;
    cfg.no_edit = pool.mem_full = cfg.one_space = cfg.check_file = cfg.check_cyoon = cfg.check_uon = 0;
    cfg.level2_flg = cfg.profile = cfg.read_only = tavo::doc.update = tavo::doc.edit_file_no = 0;
    cfg.disp_type = tenji;
    c.set();
    set_scrn_top();
    EXPECT_EQ(row(1).substr(c.at, std::strlen(c.shows)), c.shows);
  }
}

TEST_F(Status, TheShownRulerFollowsADocumentOfAnotherWidth) {
  scr.tab_disp_flg = 1;
  set_scrn_top();
  EXPECT_EQ(row(1).substr(6 + 62, 2), "\x81\x45") << "cell 32";
  EXPECT_EQ(row(1).substr(6 + 64, 2), "  ");
  doc({"", "A"}, 20);  // another document opened: nothing else asked for a new ruler
  set_scrn_top();
  EXPECT_EQ(row(1).substr(6 + 38, 2), "\x82\x51") << "cell 20";
  EXPECT_EQ(row(1).substr(6 + 40), std::string(34, ' '));
  doc({"", "A"}, 50);
  one_page_conv();  // a page this wide is shown one column a cell
  set_scrn_top();
  EXPECT_EQ(row(1).substr(6, 10), "\xA5\xA5\xA5\xA5+\xA5\xA5\xA5\xA5" "1");
  EXPECT_EQ(row(1).substr(6 + 45, 6), "\xA5\xA5\xA5\xA5" "5 ");
}

}  // namespace
}  // namespace tavo::test
