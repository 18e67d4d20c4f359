// The reading commands on a document: reading at the cursor, range reading
// with its keys, page-line and breath-pause announcements, the end message,
// the position and status reports, the menus and the toggles.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/pages.h"
#include "braille/cell_code.h"
#include "base/settings.h"
#include "edit/char_entry.h"
#include "edit/cursor_voice.h"
#include "commands/edit_loop.h"
#include "files/document_io.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "commands/voice_read.h"
#include "speech_fixture.h"
#include "store/line_store.h"
#include "store/pool.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using tavo::testing::vsu_utterances;
using Utts = std::vector<std::string>;

// A port that lets keys arrive right after a given utterance was written
// whole (its ETX), as if typed while the device spoke it.
class KeyedPort : public HeadlessMachine {
 public:
  bool lpt_write(uint8_t byte) override {
    HeadlessMachine::lpt_write(byte);
    if (byte != 0x03) return true;
    std::string all(lpt_bytes.begin(), lpt_bytes.end());
    size_t bgn = all.rfind("\x02\x81");
    std::string body = bgn == std::string::npos ? "" : all.substr(bgn + 2, all.size() - bgn - 3);
    auto it = keys.find(body);
    if (it != keys.end()) {
      for (const KeyEvent& ev : it->second) push(ev);
      keys.erase(it);
    }
    if (on_etx) on_etx();
    return true;
  }
  std::function<void()> on_etx;  // after each utterance reached the device
  // The key arrives `later_us` after the utterance `body` was sent.
  void key_after(const std::string& body, Key k, uint32_t c = 0, uint64_t later_us = 0) {
    keys[body].push_back(KeyEvent{k, KeyKind::Press, 0, c, c, now_us() + later_us});
  }
  std::map<std::string, std::vector<KeyEvent>> keys;
};

class Reading : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    port.idle_hook = [this] { throw std::runtime_error("the program waits for a key the test did not script:\n" + port.screen_utf8()); };
    set_machine(&port);
    use(vsu);
  }
  void use(int dev) {
    cfg.voice_flg = dev;
    voice_reset();
    port.lpt_bytes.clear();
    port.bells.clear();
  }
  std::string bytes() const { return std::string(port.lpt_bytes.begin(), port.lpt_bytes.end()); }
  Utts said() { return vsu_utterances(bytes()); }
  void clear() { port.lpt_bytes.clear(); }
  // Keys answering a question come a second apart, after its speech: a key
  // typed while it is spoken acts on the speech.
  void key(char c) { key(Key::Char, static_cast<uint8_t>(c)); }
  void key(Key k, uint32_t c = 0) { port.push(KeyEvent{k, KeyKind::Press, 0, c, c, port.script_end_us() + 1'000'000}); }
  // The utterances with each position report as "@" and the blank cells
  // of the cell-by-cell reading left out.
  Utts said_marked() {
    Utts out;
    for (const std::string& u : said()) {
      if (u == "H:ｽﾍﾟ'ｰｽ") continue;
      out.push_back(u.rfind("H:", 0) == 0 && u.find("ﾍﾟ'ｰｼﾞ") != std::string::npos ? "@" : u);
    }
    return out;
  }

  KeyedPort port;
};

// Single-cell lines spoken cell by cell: line k holds `cells[k - 1]`.
std::vector<std::string> one_cell_lines(const std::string& cells) {
  std::vector<std::string> out;
  for (char c : cells) out.emplace_back(1, c);
  return out;
}
std::string kana(char cell) { return std::string(1, static_cast<char>(nab2voice_tbl[static_cast<uint8_t>(cell)])); }

TEST_F(Reading, AFileIsReadLineByLineThenTheEndMessage) {
  doc({"", "A*", "B", ""});
  voice_read_file();
  EXPECT_EQ(said(), (Utts{"ｱｶ", "ｲ", "ﾖﾐｱｹﾞｼｭｰﾘｮｰ"})) << "the page line and the empty lines say nothing";
  EXPECT_EQ(speech.voice_buffering, 1);
  EXPECT_EQ(speech.v_set_count, 0) << "the queue was bypassed";
  EXPECT_EQ(cfg.p_gyou_flg, 1);
}

TEST_F(Reading, BreathPausesAnnounceEmptyLinesAndIndentedOnes) {
  cfg.v_ikitugi = 1;
  doc({"", "A", "", "  B", " C", "    D"});
  voice_read_file();
  // Inside a line a blank is a breath pause too.
  EXPECT_EQ(said(), (Utts{"ｱ\xa4", "\xa4ｶｲ", "\xa4ﾀﾞﾝﾗｸ", "\xa4 ｲ\xa4", "\xa4ﾀﾞﾝﾗｸ", "ｲﾁ", "\xa4 ｳ\xa4", "\xa4ﾀﾞﾝﾗｸ",
                      "ﾖ'ﾝ", "\xa4 ﾙ\xa4", "ﾖﾐｱｹﾞｼｭｰﾘｮｰ"}));
}

TEST_F(Reading, PageLinesAreReadWhenAskedAndOnTheScreenAndPage) {
  const std::vector<std::string> text = {"", "A", "", "", "", "      #B", "B"};
  doc(text, 10, 5);
  voice_read_file();
  EXPECT_EQ(said(), (Utts{"ｱ", "ｲ", "ﾖﾐｱｹﾞｼｭｰﾘｮｰ"}));

  clear();
  speech.v_page_yomi = 1;
  cfg.v_ikitugi = 1;
  voice_read_file();
  EXPECT_EQ(said(), (Utts{"H:\xa4ｶｲ", "ｱ\xa4", "\xa4ｶｲ", "\xa4ｶｲ", "\xa4ｶｲ", "\xa4 ﾆ'ｲ\xa4", "H:'ﾍﾟｰｼﾞ", "ｲ\xa4",
                      "ﾖﾐｱｹﾞｼｭｰﾘｮｰ"}));

  clear();
  speech.v_page_yomi = 0;
  cfg.v_ikitugi = 0;
  go(7, 1);
  voice_read_page();
  EXPECT_EQ(said(), (Utts{" ﾆ'ｲ", "ｲ", "ﾖﾐｱｹﾞｼｭｰﾘｮｰ"})) << "the page line without \"page\"";
}

// The cells read as kana in reading mode 0, and the end message.
Utts read_as(const std::string& cells, const char* end = "ﾖﾐｱｹﾞｼｭｰﾘｮｰ") {
  Utts u;
  for (char c : cells) u.push_back(c == '@' ? "@" : kana(c));
  u.push_back(end);
  return u;
}

TEST_F(Reading, RangesStartAndStopWhereTheyShould) {
  cfg.yomi = 0;
  doc(one_cell_lines("ABCDEFGHIJ"));  // line 1, the page line, holds A
  go(5, 3);
  voice_read_top2now();
  EXPECT_EQ(said_marked(), read_as("BCDE"));
  clear();
  go(5, 3);
  voice_read_now2end();
  EXPECT_EQ(said_marked(), read_as("EFGHIJ"));
  EXPECT_EQ(tavo::doc.now_line, 10) << "the cursor stays where reading ended";
  clear();
  go(4, 1);
  tavo::doc.dy = 2;  // the screen starts at line 3
  cfg.y_row = 4;
  voice_read_gamen();
  EXPECT_EQ(said_marked(), read_as("CDEF"));
  clear();
  voice_read_page();
  EXPECT_EQ(said_marked(), read_as("ABCDEFGHIJ")) << "with its page line";
}

// Keys typed while the document is read from line 2: lines 2-11 hold A-J,
// line 7 starts a sentence and line 8 is a title.
TEST_F(Reading, KeysDuringReading) {
  cfg.yomi = 0;
  struct Case {
    char key;  // 27 for ESC
    char after;  // typed right after this line was said
    std::string read;  // all that is said, "@" a position report
    std::vector<int> bells;
  };
  const Case cases[] = {
      {'2', 'B', "AB@EFGHIJ", {1}},          // lines 4 and 5 (C, D) are not read
      {'8', 'B', "AB@ABCDEFGHIJ", {1}},      // back three lines from line 4
      {'5', 'B', "AB@DEFGHIJ", {}},          // C is skipped, then a report
      {'6', 'B', "AB@GHIJ", {3}},            // the next title
      {'9', 'B', "AB@FGHIJ", {2}},           // the next sentence start
      {'4', 'I', "ABCDEFGHI@GHIJ", {3}},     // the title before the line just read
      {'7', 'I', "ABCDEFGHI@FGHIJ", {2}},    // the sentence start before it
      {'x', 'B', "ABCDEFGHIJ", {}},          // any other key is dropped
  };
  for (const Case& c : cases) {
    std::vector<std::string> text = one_cell_lines("ABCDEFGHIJ");
    text.insert(text.begin(), "");
    text[6] = "  " + text[6];
    text[7] = "   " + text[7];
    doc(text);
    use(vsu);
    go(2, 1);
    port.key_after(kana(c.after), Key::Char, static_cast<uint8_t>(c.key));
    voice_read_now2end();
    EXPECT_EQ(said_marked(), read_as(c.read)) << "key " << c.key;
    EXPECT_EQ(port.bells, c.bells) << "key " << c.key;
  }
}

TEST_F(Reading, EscStopsTheReading) {
  cfg.yomi = 0;
  doc(one_cell_lines("ABCDEF"));
  go(2, 1);
  port.key_after(kana('C'), Key::Escape);
  EXPECT_EQ(voice_read_down(read_nowend), 0);
  std::string b = bytes();
  EXPECT_EQ(said_marked(), read_as("BC", "ﾖﾐｱｹﾞﾁｭｰｼ"));
  EXPECT_NE(b.find("\x02\x05\x03\x02\x06\x03\x02\x81"), std::string::npos) << "the device was told to stop";
  EXPECT_FALSE(port.has_pending_keys());
  EXPECT_EQ(tavo::doc.now_line, 4) << "the cursor stays where reading stopped";
}

TEST_F(Reading, HoldingFiveSkipsSilentlyAndThenReportsThePosition) {
  cfg.yomi = 0;
  doc(one_cell_lines("ABCDEFG"), 10, 5);  // lines 1 and 6 are page lines
  go(2, 1);
  port.key_after(kana('C'), Key::Char, '5');
  port.key_after(kana('C'), Key::Char, '5', 10'000);  // during the pause after the first
  port.key_after(kana('C'), Key::Char, '5', 20'000);
  voice_read_now2end();
  EXPECT_EQ(said_marked(), read_as("BC@G"));
  EXPECT_EQ(port.bells, (std::vector<int>{1})) << "a skipped page line beeps";
}

TEST_F(Reading, AfterSkippingThePositionIsThatOfTheLineRead) {
  cfg.yomi = 0;
  doc(one_cell_lines("ABCDEFG"), 10, 5);  // line 6 is a page line, not read
  go(2, 1);
  port.key_after(kana('C'), Key::Char, '5');
  port.key_after(kana('C'), Key::Char, '5', 10'000);
  voice_read_now2end();
  EXPECT_EQ(said(), (Utts{kana('B'), kana('C'), "H: ﾆ'ｲﾍﾟ'ｰｼﾞ\xa4 ﾅ'ﾅ'ﾉ ｲﾁ", kana('G'), "ﾖﾐｱｹﾞｼｭｰﾘｮｰ"}))
      << "page 2, line 7, before G";
}

TEST_F(Reading, SpeechSwitchedOffEndsTheReading) {
  cfg.yomi = 0;
  doc(one_cell_lines("ABCDEF"));
  go(2, 1);
  port.key_after(kana('C'), Key::Char, '.');
  port.keys[kana('C')].back().mods = MOD_CTRL;
  EXPECT_EQ(voice_read_down(read_nowend), 0);
  EXPECT_EQ(cfg.voice_flg, 0);
  EXPECT_EQ(said_marked(), (Utts{kana('B'), kana('C')})) << "nothing more, not even the end message";
  voice_on_off();
  EXPECT_EQ(cfg.voice_flg, vsu);
}

TEST_F(Reading, APageRangeIsAskedThenRead) {
  cfg.yomi = 0;
  std::vector<std::string> text;
  for (int i = 0; i < 15; ++i) text.push_back(std::string(1, static_cast<char>('A' + i)));
  doc(text, 10, 5);  // three pages
  go(2, 1);
  key(Key::Enter);  // from page 1
  key('2');         // to page 2
  key(Key::Enter);
  key('y');
  voice_read_part();
  EXPECT_EQ(dfile.start_pge, 1);
  EXPECT_EQ(dfile.end_pge, 2);
  Utts got = said_marked();
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[0], "ｵﾝｾｲ ﾊﾝｲ ﾖﾐｱｹﾞ");
  EXPECT_EQ(Utts(got.end() - 9, got.end()), read_as("BCDEGHIJ")) << "pages 1 and 2 without their page lines";
}

// The progress line stays on row 2 with the page being read, also after
// the screen moved on to later lines.
TEST_F(Reading, TheProgressLineShowsThePageBeingRead) {
  std::vector<std::string> text(49, "A");
  doc(text, 10, 10);  // five pages of ten lines
  go(2, 1);
  dfile.start_pge = 2;
  dfile.end_pge = 4;
  std::vector<std::string> rows;
  // The row as each line's text reaches the device.
  port.on_etx = [&] {
    if (bytes().size() >= 3 && bytes().substr(bytes().size() - 3) == "\x81\xb1\x03") rows.push_back(port.row_utf8(2));
  };
  voice_read_down(read_part);
  port.on_etx = nullptr;
  ASSERT_EQ(rows.size(), 27u) << "nine lines of each page";
  const std::string head = tavo::testing::utf8(u8"<<音声出力>> 中止:[ESC] P.  2- P.  4 読上中 Page   ");
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], head + std::to_string(2 + i / 9)) << "line " << i;
}

TEST_F(Reading, ThePageRangeQuestion) {
  doc(std::vector<std::string>(45, "A"));
  go(2, 1);
  key(Key::Enter);
  key(Key::Enter);
  key('q');  // cancel at the yes/no question
  EXPECT_EQ(ask_scope(0), 0);
  Utts got = said();
  ASSERT_GE(got.size(), 2u);
  // The device gets the question in two utterances (over 40 units).
  EXPECT_EQ(got[got.size() - 2] + "|" + got.back(), "ﾍﾟｰｼﾞ ｲﾁ'ｶﾗ ｻﾝ'ﾏﾃﾞｦ ﾖﾐｱｹﾞﾏ*ｽ |ﾜ'ｲｴ'ﾇ")
      << "from the current page to the last";
  EXPECT_NE(port.row_utf8(cfg.y_row + 2).find(tavo::testing::utf8(u8"P.1 - P.3 の範囲を読み上げます")), std::string::npos);

  key(Key::Escape);
  EXPECT_EQ(ask_scope(0), 0);
  key(Key::Up);
  EXPECT_EQ(ask_scope(0), 0) << "up out of the first page";

  // No goes back to the last page; the pages are those typed.
  key(Key::Enter);
  key(Key::Enter);
  key('n');
  key('2');
  key(Key::Enter);
  key('y');
  EXPECT_EQ(ask_scope(0), 1);
  EXPECT_EQ(dfile.start_pge, 1);
  EXPECT_EQ(dfile.end_pge, 2);

  // A last page before the first is refused.
  key(Key::Enter);
  key('0');
  key(Key::Enter);
  key(Key::Escape);
  port.bells.clear();
  EXPECT_EQ(ask_scope(0), 0);
  EXPECT_EQ(port.bells, (std::vector<int>{3}));
}

TEST_F(Reading, ThePositionReport) {
  doc(std::vector<std::string>(30, "A"));
  go(23, 5);
  struct Case {
    int pages_counted, sts;
    std::string said;
  };
  const Case cases[] = {
      {1, 1, "H: ﾆ'ｲﾍﾟ'ｰｼﾞ\xa4 ｲﾁ'ﾉ ｺﾞ'"},  // "%3dﾍﾟ'ｰｼﾞ~%2d'ﾉ %d ": page 2, its line 1
      {1, 0, "H: ｲﾁ'ﾉ ｺﾞ'"},               // "%2d'ﾉ %2d"
      {0, 0, "H:ﾆ'ｲｻﾝ'ﾉ ｺﾞ'"},              // line 23 of the document
  };
  for (const Case& c : cases) {
    use(vsu);
    cfg.p_gyou_flg = c.pages_counted;
    voice_pxy(c.sts);
    EXPECT_EQ(said(), Utts{c.said}) << c.pages_counted << c.sts;
  }
}

TEST_F(Reading, APositionReportDropsStaleSpeech) {
  doc({"", "A"});
  go(2, 1);
  port.lpt_busy_polls = 1'000'000;  // nothing leaves the queue
  voice("ｱｲｳｴｵ ｶｷｸｹｺ ｻｼｽｾｿ ﾀﾁﾂﾃﾄ");
  ASSERT_GT(speech.v_set_count, 25);
  voice_pxy(0);
  port.lpt_busy_polls = 0;
  voice_buf_flush();
  EXPECT_EQ(said(), Utts{"H: ﾆ'ｲ'ﾉ ｲﾁ"});
  use(vsu);
  cfg.v_cancel = 0;
  port.lpt_busy_polls = 1'000'000;
  voice("ｱｲｳｴｵ ｶｷｸｹｺ ｻｼｽｾｿ ﾀﾁﾂﾃﾄ");
  voice_pxy(0);
  port.lpt_busy_polls = 0;
  voice_buf_flush();
  EXPECT_EQ(said().size(), 2u) << "kept without v_cancel";
}

TEST_F(Reading, TheCellAtTheCursor) {
  struct Case {
    std::string cells;
    int x, mode;
    Utts said;
  };
  const Case cases[] = {
      {"#AB", 2, 2, {"ｲﾁ\xa4"}},      // a digit in a number
      {"#AB", 3, 2, {"ﾆ'ｲ\xa4"}},
      {";AB", 3, 2, {"ﾋﾞ'ｰ\xa4"}},    // a letter after the foreign-letter sign
      {"A*", 2, 2, {"ｶ"}},            // a kana
      {"\"*", 2, 2, {"ｶﾞ"}},          // with the voiced prefix before it
      {"\"*", 2, 0, {"ｶ"}},           // no context in reading mode 0
      {"*", 1, 2, {"ｶ"}},
      {"A  ", 2, 2, {"H:ｽﾍﾟ'ｰｽ"}},
      {"A", 5, 2, {}},                // past the end of the line
  };
  for (const Case& c : cases) {
    doc({"", c.cells});
    go(2, c.x);
    use(vsu);
    cfg.yomi = c.mode;
    scr.guide_flg = 1;
    voice_read_char();
    EXPECT_EQ(said(), c.said) << c.cells << " at " << c.x;
    EXPECT_EQ(scr.guide_flg, 0);
  }
}

TEST_F(Reading, TheWordAndTheLine) {
  doc({"", "  A* B  "});
  struct Case {
    void (*cmd)();
    int x;
    Utts said;
  };
  const Case cases[] = {
      {voice_read_word, 4, {"ｱｶ"}},
      {voice_read_word, 3, {"ｱｶ"}},
      {voice_read_word, 5, {}},  // a blank: nothing
      {voice_read_word, 6, {"ｲ"}},
      {voice_read_line, 4, {" ｱｶ ｲ"}},
      {voice_ltop_cp, 4, {" ｱｶ"}},
      {voice_cp_lend, 4, {"ｶ ｲ"}},
  };
  cfg.v_ikitugi = 0;
  for (const Case& c : cases) {
    go(2, c.x);
    use(vsu);
    c.cmd();
    EXPECT_EQ(said(), c.said) << c.x;
    EXPECT_EQ(speech.v_set_count, 0);
    EXPECT_EQ(speech.voice_buffering, 1);
  }
}

TEST_F(Reading, TheStatusReport) {
  doc(std::vector<std::string>(40, "A"));
  tavo::doc.path_name = "/home/user/BOOK.TVO";
  go(25, 3);
  tavo::doc.update = 1;
  cfg.ins_flg = 0;
  cfg.key_kr6_flg = 0;
  cfg.kytype = 0;
  pool.max_line = 41 + 3 * 22;
  voice_info();
  EXPECT_EQ(speech.v_set_count, 0) << "sent at once";
  EXPECT_EQ(said(), (Utts{"H: ﾆ'ｲﾍﾟ'ｰｼﾞ\xa4 ｻﾝ'ﾉ ｻﾝ", "ﾌｧｲﾙﾒｲ ﾋﾞ'ｰｵ'ｰｵ'ｰｹ'ｰﾋﾟ'ﾘｵﾄﾞﾃｨ'ｰﾌﾞ'ｲｵ'ｰ", "ｻﾝﾆ'ｲﾏｽ ﾆ'ｲﾆ'ｲｷﾞｮｰ",
                      "ﾅｲﾖｳ ﾍﾝｺｰ ｱﾘ", " ｳ'ﾜｶﾞｷ ﾓ'ｰﾄﾞ", "ﾋｮｰｼﾞ ﾃﾝｼﾞ", "ｽﾍﾟ'ｰｽﾉ ｱ'ﾄ ﾆ'ｲ'ﾓｼﾞ", "ﾊﾞｯｸｱ'ｯﾌﾟ ｵ'ﾝ",
                      "ﾜｰﾄﾞﾗ'ｯﾌﾟ ｵ'ﾝ", "ﾉｺﾘ ﾆｭｰﾘｮｸﾍﾟ'ｰｼﾞ ｻﾝ", "ｷﾞｮｰｽ'ｰ ﾖ'ﾝｲﾁ", "ｷｵｸ ｾﾞ'ﾛ'ｷﾞｮｰ", "ﾛｸﾃﾝ", "ﾊﾟｰｷﾝｽ ｴ'ﾌ",
                      "ﾚﾍﾞﾙ ﾆ'ｲ"}));
}

// The toggles: the setting, what is said for on, and the beeps with message
// beeps on (on, then off).
TEST_F(Reading, Toggles) {
  struct Case {
    void (*cmd)();
    int* setting;
    const char* said_on;
    std::vector<int> bells;
  };
  const Case cases[] = {
      {voice_char_mode, &cfg.voice_char_flg, "ﾓｼﾞ\xa4ｷﾞｮｰﾖ'ﾐｱｹﾞ ｵ'ﾝ", {1, 2}},
      {voice_ikitugi, &cfg.v_ikitugi, "ｲｷ'ﾂｷﾞｵ'ﾝ", {1, 2}},
      {voice_cancel, &cfg.v_cancel, "ﾖﾐ ﾄﾊﾞｼ ｵ'ﾝ", {1, 2}},
      {voice_page_yomi, &speech.v_page_yomi, "ﾍﾟ'ｰｼﾞｷﾞｮｰ ﾖﾑ", {3, 3}},
      {voice_all_set, &cfg.voice_all_time, "ﾓ'ｼﾞ\xa4ﾄﾞｰｼﾞﾖ'ﾐｱｹﾞｵ'ﾝ", {}},
  };
  cfg.beep_msg = 1;
  for (const Case& c : cases) {
    use(vsu);
    *c.setting = 0;
    c.cmd();
    EXPECT_EQ(*c.setting, 1);
    EXPECT_EQ(said(), Utts{c.said_on});
    c.cmd();
    EXPECT_EQ(*c.setting, 0);
    EXPECT_EQ(port.bells, c.bells) << c.said_on;
    use(none);
    c.cmd();
    EXPECT_EQ(*c.setting, 0) << "nothing without a speech device";
  }
}

TEST_F(Reading, TheReadingModeCommandsAndMenu) {
  struct Case {
    void (*cmd)();
    char answer;  // 0: no menu
    int yomi;
    const char* said;
  };
  const Case cases[] = {
      {voice_yomi_tenj, 0, 0, "ﾃﾝﾖﾐ"},
      {voice_yomi_kana, 0, 1, "ｶﾅﾃﾝﾖﾐ"},
      {voice_yomi_zkna, 0, 2, "ｶﾅﾖﾐ"},
      {voice_yomi_mode, '1', 0, "ﾃﾝﾖﾐ"},
      {voice_yomi_mode, '2', 1, "ｶﾅﾃﾝﾖﾐ"},
      {voice_yomi_mode, '3', 2, "ｶﾅﾖﾐ"},
  };
  for (const Case& c : cases) {
    use(vsu);
    cfg.yomi = 5;
    if (c.answer) key(c.answer);
    c.cmd();
    EXPECT_EQ(cfg.yomi, c.yomi);
    EXPECT_EQ(said().back(), c.said);
  }
  use(vsu);
  cfg.yomi = 1;
  key(Key::F3);
  voice_yomi_mode();
  EXPECT_EQ(cfg.yomi, 2);
  key(Key::Escape);
  voice_yomi_mode();
  EXPECT_EQ(cfg.yomi, 2);
  Utts got = said();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0] + got[1], "ﾖﾐｱｹﾞ ﾓ'ｰﾄﾞ ｲﾁ ﾃﾝﾖﾐ ﾆ'ｲ ｶﾅﾃﾝﾖﾐ ｻﾝ ｶﾅﾖﾐ") << "the prompt, in two utterances";
}

TEST_F(Reading, TheSpeedMenu) {
  use(vss300);
  key('5');
  voice_speed();
  EXPECT_EQ(cfg.v_speed, '5');
  std::string b = bytes();
  EXPECT_NE(b.find("@S5\r\n"), std::string::npos) << b;
  EXPECT_NE(b.find("![1]ｽﾋﾟｰﾄﾞ 5"), std::string::npos) << b;

  use(vss300);
  key(Key::Escape);
  voice_speed();
  EXPECT_EQ(cfg.v_speed, '5');
  EXPECT_EQ(bytes().find("@S"), std::string::npos) << "nothing sent";
  key('3');
  voice_speed();
  EXPECT_NE(bytes().find("@S3\r\n"), std::string::npos);
}

TEST_F(Reading, TheDeviceMenu) {
  struct Case {
    int before;
    Key key;
    char c;
    int after;
    std::string said;  // the last utterance on the VSU
  };
  // The end of the menu's spoken prompt (more than 50 units: split).
  const std::string tail = "ﾛｸ ｼｬﾍﾞﾘﾝﾎﾞｰ ﾅ'ﾅ ﾋﾞ'ｰｱ'ｰﾙﾋﾟ'ｰｼ'ｰ";
  const Case cases[] = {
      {none, Key::Char, '3', vsu, "ﾌﾞ'ｲｴ'ｽﾕ'ｰ"},
      {ylv, Key::Char, '3', vsu, "ﾌﾞ'ｲｴ'ｽﾕ'ｰ"},
      {vsu, Key::F4, 0, vsu, "ﾌﾞ'ｲｴ'ｽﾕ'ｰ"},  // F4 stands for 3
      {vsu, Key::Char, '8', vsu, tail},       // no such device: unchanged
      {vsu, Key::Escape, 0, vsu, tail},
      {vsu, Key::Char, '0', none, tail},      // speech off: nothing more
      {none, Key::Char, '0', none, ""},       // nothing without a device
  };
  for (const Case& c : cases) {
    use(c.before);
    port.lpt_bytes.clear();
    key(c.key, static_cast<uint8_t>(c.c));
    voice_mode();
    EXPECT_EQ(cfg.voice_flg, c.after) << c.c;
    EXPECT_EQ(port.bells.back(), 2) << "a double beep ends the menu";
    Utts got = said();
    EXPECT_EQ(got.empty() ? "" : got.back(), c.said) << c.c;
  }
  // A new device is told to stop first; speech off remembers the device.
  use(vsu);
  key('3');
  voice_mode();
  EXPECT_EQ(bytes().find("\x02\x05\x03\x02\x06\x03"), std::string::npos) << "the same device: no stop";
  use(ylv);
  key('3');
  voice_mode();
  EXPECT_NE(bytes().find("\x02\x05\x03\x02\x06\x03"), std::string::npos);
  key('0');
  voice_mode();
  EXPECT_EQ(cfg.voice_flg, none);
  EXPECT_EQ(speech.voice_abort, 1);
  voice_on_off();
  EXPECT_EQ(cfg.voice_flg, vsu);
}

}  // namespace
}  // namespace tavo::test
