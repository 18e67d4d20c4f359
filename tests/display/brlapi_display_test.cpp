// The BrlAPI display against a private BRLTTY with its virtual driver:
// what the display shows, its keys, panning, giving the display back, and
// what happens without the library or without BRLTTY.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/cell_code.h"
#include "display/brlapi_display.h"
#include "display/brltty_peer.h"

namespace tavo::testing {
namespace {

const uint8_t* u(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& c : v) s += c + "|";
  return s;
}

class BrlapiLive : public ::testing::Test {
 protected:
  void start(int cells) {
    peer_ = std::make_unique<BrlttyPeer>(cells);
    if (!peer_->ok()) {
      if (find_brltty().empty()) GTEST_SKIP() << "SKIPPED: " << peer_->why();
      FAIL() << peer_->why();
    }
    BrlapiOptions opt;
    opt.host = peer_->host();
    opt.auth = "none";
    std::string why;
    display_ = BrlapiDisplay::open(why, opt);
    ASSERT_NE(display_, nullptr) << why;
  }
  // Waits until the virtual display shows `want`.
  void expect_shown(const std::vector<std::string>& want) {
    bool got = peer_->wait_braille([&](const auto& b, const auto&) { return b == want; });
    EXPECT_TRUE(got) << "shown: " << join(peer_->braille()) << "\nwanted: " << join(want);
  }
  // BRLTTY shows its own content again. With no screen to follow it
  // redraws only when asked: a key that a program holding the display
  // would have received.
  bool back_to_brltty() {
    peer_->press("Refresh");
    return peer_->wait_braille(BrlttyPeer::shows_its_own);
  }
  // The next key for the editor after pressing `command` on the display.
  BrlKey press(const std::string& command) {
    peer_->press(command);
    BrlKey k;
    display_->wait_key(k, 2000);
    return k;
  }

  std::unique_ptr<BrlttyPeer> peer_;
  std::unique_ptr<BrlapiDisplay> display_;
};

TEST_F(BrlapiLive, ShowsTheLineMessagesAndPositionAsTheirOwnCells) {
  start(40);
  ASSERT_EQ(display_->width(), 40);
  // Cells are dots, whatever BRLTTY's text table would make of them.
  display_->show_line(u("ABC=^_ "), 2);
  expect_shown(expect_cells("ABC=^_ ", 40, 1));
  EXPECT_EQ(peer_->visual().substr(0, 6), "ABC=^_");
  // A message: cells of the text, no cursor.
  display_->show_message("ﾃﾞｰﾀ %s", "12");
  expect_shown(expect_cells("\x22\x51\x33\x4F\x20\x23\x41\x42", 40));
  // A document line with the position indicator.
  BnPosition pos;
  pos.page_col = 32;
  pos.line_in_page = 3;
  pos.dx = 5;
  display_->show_data(u("ABCDEFG"), pos, 1);
  expect_shown(expect_cells("ABCDEFG" + std::string(26, ' ') + "#C-E", 40, 4));
  // A prompt before a field: the cursor is counted in the field.
  display_->show_line(u("#AB QRS"), 2, 4);
  expect_shown(expect_cells("#AB QRS", 40, 5));
}

TEST_F(BrlapiLive, KeysRouteMoveLinesAndTypeText) {
  start(40);
  display_->show_line(u("ABCDEFGH"), 1);
  expect_shown(expect_cells("ABCDEFGH", 40, 0));
  BrlKey k = press("Route 4");
  EXPECT_EQ(k.kind, BrlKey::Route);
  EXPECT_EQ(k.column, 5);
  k = press("LnDn");
  EXPECT_EQ(k.kind, BrlKey::Key);
  EXPECT_EQ(k.code, 31);
  k = press("LnUp");
  EXPECT_EQ(k.code, 30);
  k = press("PassChar 97");
  EXPECT_EQ(k.kind, BrlKey::Text);
  EXPECT_EQ(k.text, "a");
  // Dots typed on the display's keys arrive as BRLTTY's text for them.
  k = press("PassDots 3");
  EXPECT_EQ(k.kind, BrlKey::Text);
  EXPECT_EQ(k.text, "b");
  // Over a prompt the routing key lands in the field's own columns.
  display_->show_line(u("#AB QRS"), 1, 4);
  k = press("Route 5");
  EXPECT_EQ(k.kind, BrlKey::Route);
  EXPECT_EQ(k.column, 2);
  // A routing key over the prompt itself is no key for the editor.
  peer_->press("Route 1");
  EXPECT_FALSE(display_->wait_key(k, 300));
}

TEST_F(BrlapiLive, ALongLinePansWithTheDisplaysKeys) {
  start(20);
  ASSERT_EQ(display_->width(), 20);
  std::string line;
  for (int i = 0; i < 65; ++i) line += static_cast<char>('A' + i % 26);
  // The window follows the cursor: cell 25 is in the second window.
  display_->show_line(u(line.c_str()), 25);
  EXPECT_EQ(display_->pan(), 20);
  expect_shown(expect_cells(line.substr(20), 20, 4));
  peer_->press("FWinRt");
  BrlKey k;
  EXPECT_FALSE(display_->wait_key(k, 300));  // served here, nothing for the editor
  expect_shown(expect_cells(line.substr(40), 20));
  // Routing in a panned window gives the line's own column.
  k = press("Route 2");
  EXPECT_EQ(k.kind, BrlKey::Route);
  EXPECT_EQ(k.column, 43);
  peer_->press("FWinRt");
  display_->wait_key(k, 300);
  expect_shown(expect_cells(line.substr(60), 20));
  peer_->press("FWinRt");  // the end: it stays
  display_->wait_key(k, 300);
  EXPECT_EQ(display_->pan(), 60);
  peer_->press("LnBeg");
  display_->wait_key(k, 300);
  expect_shown(expect_cells(line, 20));
  peer_->press("FWinLt");  // the start: it stays
  display_->wait_key(k, 300);
  EXPECT_EQ(display_->pan(), 0);
  // Typing moves the cursor on: the window goes with it.
  display_->show_line(u(line.c_str()), 21);
  expect_shown(expect_cells(line.substr(20), 20, 0));
}

TEST_F(BrlapiLive, LeavingGivesTheDisplayBack) {
  start(40);
  display_->show_line(u("ABC"), 1);
  expect_shown(expect_cells("ABC", 40, 0));
  display_->suspend();
  EXPECT_TRUE(back_to_brltty());
  ASSERT_TRUE(display_->resume());
  expect_shown(expect_cells("ABC", 40, 0));
  display_.reset();
  EXPECT_TRUE(back_to_brltty());
}

TEST_F(BrlapiLive, TheSignalSafeRestoreGivesTheDisplayBack) {
  start(40);
  display_->show_line(u("ABC"), 1);
  expect_shown(expect_cells("ABC", 40, 0));
  brlapi_restore();
  brlapi_restore();  // twice is harmless
  EXPECT_TRUE(back_to_brltty());
  // The editor goes on; the display is lost and says so once.
  EXPECT_FALSE(display_->show_line(u("ABD"), 1));
  EXPECT_TRUE(display_->lost());
  EXPECT_TRUE(display_->take_lost_notice());
  EXPECT_FALSE(display_->take_lost_notice());
  BrlKey k;
  EXPECT_FALSE(display_->poll_key(k));
}

TEST_F(BrlapiLive, ACrashGivesTheDisplayBackFromItsSignalHandler) {
  start(40);
  display_->show_line(u("ABC"), 1);
  expect_shown(expect_cells("ABC", 40, 0));
  // A child takes the display, then crashes; its handler gives the display
  // back and then hangs, as a handler writing a core dump might.
  display_.reset();
  ASSERT_TRUE(back_to_brltty());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    BrlapiOptions opt;
    opt.host = peer_->host();
    opt.auth = "none";
    std::string why;
    auto d = BrlapiDisplay::open(why, opt);
    if (!d) _exit(2);
    d->show_line(u("CRASH"), 1);
    struct sigaction sa = {};
    sa.sa_handler = [](int) {
      brlapi_restore();
      for (;;) pause();
    };
    sigaction(SIGSEGV, &sa, nullptr);
    raise(SIGSEGV);
    _exit(3);
  }
  expect_shown(expect_cells("CRASH", 40, 0));
  EXPECT_TRUE(back_to_brltty());
  kill(child, SIGKILL);
  int st;
  waitpid(child, &st, 0);
  EXPECT_TRUE(WIFSIGNALED(st));
}

TEST_F(BrlapiLive, BrlttyGoingAwayIsSurvived) {
  start(40);
  display_->show_line(u("ABC"), 1);
  expect_shown(expect_cells("ABC", 40, 0));
  peer_->stop();
  // Writing to the closed connection raises no SIGPIPE; it fails once.
  bool shown = true;
  for (int i = 0; i < 20 && shown; ++i) {
    shown = display_->show_line(u(i % 2 ? "ABD" : "ABE"), 1);
    BrlKey k;
    display_->wait_key(k, 20);
    shown = shown && !display_->lost();
  }
  EXPECT_FALSE(shown);
  EXPECT_TRUE(display_->lost());
  EXPECT_FALSE(display_->lost_reason().empty());
  EXPECT_TRUE(display_->take_lost_notice());
}

TEST(BrlapiOpen, WithoutBrlttyOrTheLibraryItIsAnError) {
  std::string why;
  BrlapiOptions opt;
  opt.library = "libtavo-no-such-brlapi.so.0";
  EXPECT_EQ(BrlapiDisplay::open(why, opt), nullptr);
  EXPECT_NE(why.find("not installed"), std::string::npos) << why;
  opt = BrlapiOptions();
  opt.host = "127.0.0.1:999";  // port 5100: nothing listens there
  opt.auth = "none";
  why.clear();
  EXPECT_EQ(BrlapiDisplay::open(why, opt), nullptr);
  EXPECT_FALSE(why.empty());
}

TEST(BrlapiOpen, AskedForByTheEnvironment) {
  setenv("TAVO_BRAILLE", "brlapi", 1);
  EXPECT_TRUE(brlapi_requested());
  setenv("TAVO_BRAILLE", "serial", 1);
  EXPECT_FALSE(brlapi_requested());
  unsetenv("TAVO_BRAILLE");
  EXPECT_FALSE(brlapi_requested());
}

}  // namespace
}  // namespace tavo::testing
