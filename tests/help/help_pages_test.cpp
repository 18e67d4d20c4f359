#include "help/help_pages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/settings.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "speech/speech_fixture.h"
#include "support/editor_harness.h"

namespace tavo::test {
namespace {

using tavo::testing::utf8;

constexpr uint16_t shift(int v) { return static_cast<uint16_t>(SHIFT_MARK << 8 | v); }
constexpr uint16_t ctrl(int v) { return static_cast<uint16_t>(CTRL_MARK << 8 | v); }

std::string page_text(int no) {
  std::string s;
  for (const std::string& l : help_page(no)) s += l + "\n";
  return s;
}

TEST(HelpPages, EveryPageFitsTheScreenWithItsFooter) {
  const char8_t* firsts[HELP_PAGES] = {
      u8"使用法：>TAVO [/オプションの並び] [ファイル名]  (/?|H : ヘルプ､この画面です)",
      u8"１頁　キー操作（機能、制御）[^]=[CTRL] [\\]=[SHIFT] を押しながらキーを押す",
      u8"２頁　キー操作（編集、移動）[^]=[CTRL] [\\]=[SHIFT] を押しながらキーを押す",
      u8"３頁　キー操作（ﾌﾙｷｰ記号入力）[\\][^]は[SHIFT]や[CTRL]ではなく[\\][^]キーを押す",
      u8"４頁　モード設定１（Endｷｰ）[^]=[CTRL] [\\]=[SHIFT] を押しながらキーを押す",
      u8"５頁　モード設定２（その他）[^]=[CTRL] [\\]=[SHIFT] を押しながらキーを押す",
      u8"６頁　モード設定３（音声他）[^]=[CTRL] [\\]=[SHIFT] を押しながらキーを押す",
  };
  for (int p = 0; p < HELP_PAGES; ++p) {
    std::vector<std::string> lines = help_page(p);
    SCOPED_TRACE("page " + std::to_string(p));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(utf8_from_cp932(lines[0]), utf8(firsts[p]));
    // Page 0 begins with a blank row on the screen.
    EXPECT_LE(static_cast<int>(lines.size()) + (p == 0 ? 1 : 0), HELP_ROWS);
    for (const std::string& l : lines) {
      EXPECT_LE(static_cast<int>(l.size()), HELP_WIDTH) << utf8_from_cp932(l);
      EXPECT_EQ(cp932_fit(l.c_str(), static_cast<int>(l.size())), static_cast<int>(l.size()))
          << "no character cut: " << utf8_from_cp932(l);
    }
  }
}

TEST(HelpPages, KeysAreNamedAsTheyAreTyped) {
  struct Case {
    uint16_t code;
    const char8_t* name;
  };
  const Case cases[] = {
      {F6, u8"F6"},
      {shift(F6), u8"\\F6"},
      {ctrl(UP), u8"^↑"},
      {static_cast<uint16_t>(C_Q << 8 | C_F), u8"^QF"},
      {static_cast<uint16_t>(C_L << 8 | '2'), u8"^L2"},
      {C_P, u8"Ins ^P"},
      {shift(C_P), u8"\\Ins"},
      {C_M, u8"Enter"},
      {HELP, u8"End"},
      {RLUP, u8"PgUp"},
      {'@', u8"@"},
      {0x7F, u8""},  // no key gives it
  };
  for (const Case& c : cases) EXPECT_EQ(utf8_from_cp932(key_name(c.code)), utf8(c.name)) << c.code;
  EXPECT_EQ(utf8_from_cp932(command_keys(FIND_WORD)), "^QF F6");
}

// The pages are made from the binding table: every key a command is bound
// to is on the page that lists the command, and every command with keys is
// on a page. (Commands that do nothing are not.)
TEST(HelpPages, TheKeyPagesNameEveryBoundKey) {
  std::set<int> listed;
  for (int p = 0; p < HELP_PAGES; ++p) {
    const std::string text = page_text(p);
    for (int cmd : help_page_commands(p)) {
      listed.insert(cmd);
      std::string keys = command_keys(cmd);
      EXPECT_FALSE(keys.empty()) << "page " << p << " lists command " << cmd << " without keys";
      if (cmd != ESC_MENU && cmd != MODE_MENU && cmd != CMDS_MENU && cmd != WORD_CALL)
        EXPECT_NE(text.find(" " + keys), std::string::npos) << "page " << p << ": " << utf8_from_cp932(keys);
    }
  }
  // The function-key grid of page 1: a name in every column whose key is
  // bound.
  const std::vector<std::string> p1 = help_page(1);
  for (int f = F1; f <= F10; ++f) {
    const std::string& row = p1[static_cast<size_t>(2 + f - F1)];
    const std::string name = key_name(static_cast<uint16_t>(f));
    ASSERT_EQ(row.substr(2, name.size() + 1), name + " ");
    const uint16_t codes[3] = {static_cast<uint16_t>(f), shift(f), ctrl(f)};
    for (int i = 0; i < 3; ++i) {
      int cmd = -1;
      for (const KEY_CMD* k = key; k->cmd != 0xFFFF; ++k)
        if (k->key_code == codes[i]) cmd = k->cmd;
      if (cmd >= 0) listed.insert(cmd);
      size_t at = static_cast<size_t>(10 + 18 * i);
      bool shown = row.size() > at && row[at] != ' ';
      EXPECT_EQ(shown, cmd >= 0) << name << " column " << i;
    }
  }
  const std::set<int> idle = {DUMMY, FORM_FEED, BLOCK_BGN, BLOCK_END};
  for (const KEY_CMD* k = key; k->cmd != 0xFFFF; ++k) {
    if (idle.count(k->cmd) || key_name(k->key_code).empty()) continue;
    EXPECT_TRUE(listed.count(k->cmd)) << "command " << k->cmd << " (" << utf8_from_cp932(key_name(k->key_code))
                                      << ") is on no page";
  }
}

TEST(HelpPages, TheSymbolPageShowsWhatTheKanaInputEnters) {
  const std::string text = page_text(3);
  for (int i = 0; i < help_symbol_count; ++i) {
    const HelpSymbol& s = help_symbols[i];
    EXPECT_FALSE(symbol_cells(s.keys).empty()) << "no rule for " << s.keys;
  }
  EXPECT_NE(text.find(" \\(  56-2356"), std::string::npos) << "the second bracket: its keys and dots";
  EXPECT_NE(text.find(" @1  1 "), std::string::npos);
  EXPECT_NE(page_text(5).find(" #3456 "), std::string::npos) << "the number sign as the katakana display shows it";
}

// The output: pages in order, "more>" after each but the last.
struct FakeOutput : HelpOutput {
  std::string screen;  // standard output and error as a terminal shows them
  std::string out_only, err_only;
  std::vector<int> keys;  // answers to waits, then -1
  std::vector<int> polls;
  int waits = 0;
  void out(const std::string& s) override {
    out_only += s;
    screen += s;
  }
  void err(const std::string& s) override {
    err_only += s;
    screen += s;
  }
  int poll_key() override {
    if (polls.empty()) return -1;
    int k = polls.front();
    polls.erase(polls.begin());
    return k;
  }
  int wait_key() override {
    ++waits;
    if (keys.empty()) return -1;
    int k = keys.front();
    keys.erase(keys.begin());
    return k;
  }
};

size_t count(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(HelpOut, PagedWithMoreOnStandardError) {
  FakeOutput o;
  help_out(1, o);
  EXPECT_EQ(count(o.err_only, "more>"), 6u);
  EXPECT_EQ(o.waits, 6);
  EXPECT_EQ(o.out_only.find(help_page(0)[0]), 0u);
  size_t at = 0;
  for (int p = 0; p < HELP_PAGES; ++p) {
    size_t next = o.out_only.find(help_page(p)[0], at);
    ASSERT_NE(next, std::string::npos) << "page " << p;
    at = next;
  }
  // On a 25-row terminal each page is on the screen whole while "more>"
  // waits: from the row the last prompt ended on to this prompt.
  size_t from = 0;
  for (size_t prompt = o.screen.find("more>"); prompt != std::string::npos;
       prompt = o.screen.find("more>", prompt + 1)) {
    EXPECT_LE(count(o.screen.substr(from, prompt - from), "\n") + 1, 25u);
    from = prompt;
  }
}

TEST(HelpOut, StraightThroughAndStopping) {
  FakeOutput o;
  help_out(2, o);
  EXPECT_EQ(o.out_only.substr(0, 4), " \n \n");
  EXPECT_TRUE(o.err_only.empty());
  EXPECT_EQ(o.waits, 0);
  EXPECT_NE(o.out_only.find(help_page(6)[0]), std::string::npos);

  FakeOutput esc;
  esc.keys = {ESC};
  help_out(1, esc);
  EXPECT_EQ(esc.out_only.find(help_page(1)[0]), std::string::npos) << "ESC at the first prompt";

  FakeOutput held;
  held.polls = {-1, SP};  // SPACE after the second line holds until a key
  held.keys = {C_L};      // and Ctrl-L then stops
  help_out(2, held);
  EXPECT_EQ(held.waits, 1);
  EXPECT_EQ(count(held.out_only, "\n"), 4u) << "the two blank lines and two of the page";
}

TEST(HelpDraw, APageAndItsFooterOnTheScreen) {
  HeadlessMachine m;
  set_machine(&m);
  console_reset();
  cfg = Settings{};
  help(0);
  EXPECT_EQ(vram_text(2), "") << "page 0 begins with a blank line";
  EXPECT_EQ(vram_text(3), help_page(0)[0]);
  EXPECT_EQ(utf8_from_cp932(vram_text(2 + HELP_ROWS)), utf8(u8"[ESC] 説明終了 [↑]前頁 [↓][SPACE]次頁"));
  help(1);
  EXPECT_EQ(vram_text(2), help_page(1)[0]);
  EXPECT_EQ(vram_text(2 + static_cast<int>(help_page(1).size())), "") << "the rest of the page is blank";
  cfg.voice_flg = 3;
  help(1);
  EXPECT_EQ(utf8_from_cp932(vram_text(2 + HELP_ROWS)),
            utf8(u8"[ESC] 説明終了 [↑]前頁 [↓][SPACE]次頁 2468 のキーでカーソル移動"));
  cfg = Settings{};
  set_machine(nullptr);
}

}  // namespace
}  // namespace tavo::test
