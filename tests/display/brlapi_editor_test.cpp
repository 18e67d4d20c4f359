// The real program in tmux with TAVO_BRAILLE=brlapi against a private
// BRLTTY with its virtual display, which the test plays: the current line
// as its own dots with the cursor, typing, routing and line keys, text the
// display types, and the display given back when the editor ends or
// crashes.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/brltty_peer.h"
#include "platform/cp932.h"
#include "support/editor_harness.h"

namespace tavo::testing {
namespace {

using test::TempDir;

std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The editor in a tmux session of its own, 80x25.
class TmuxEditor {
 public:
  TmuxEditor(const std::string& env, const std::string& dir, const std::string& doc)
      : sock_("tavo-brlapi-" + std::to_string(::getpid())) {
    std::string script = dir + "/run.sh";
    FILE* f = std::fopen(script.c_str(), "w");
    std::fprintf(f, "cd '%s'\n%s XDG_CONFIG_HOME='%s/config' exec '%s' '%s'\n", dir.c_str(), env.c_str(), dir.c_str(),
                 TAVO_BINARY, doc.c_str());
    std::fclose(f);
    run("tmux -L " + sock_ + " new-session -d -x 80 -y 25 'bash " + script + "'");
  }
  ~TmuxEditor() { run("tmux -L " + sock_ + " kill-server 2>/dev/null"); }
  // The screen in CP932, as this file's texts are.
  std::string screen() { return cp932_from_utf8(run("tmux -L " + sock_ + " capture-pane -p")); }
  bool wait_for(const std::string& text) {
    for (int i = 0; i < 80; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      ::usleep(100'000);
    }
    return false;
  }
  void keys(const std::string& args) { run("tmux -L " + sock_ + " send-keys " + args); }
  // The editor's process (the pane runs it through exec).
  pid_t pid() { return static_cast<pid_t>(std::atoi(run("tmux -L " + sock_ + " list-panes -F '#{pane_pid}'").c_str())); }

 private:
  std::string sock_;
};

class BrlapiEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null") != 0) GTEST_SKIP() << "SKIPPED: tmux is not installed";
    peer_ = std::make_unique<BrlttyPeer>(40);
    if (!peer_->ok()) {
      if (find_brltty().empty()) GTEST_SKIP() << "SKIPPED: " << peer_->why();
      FAIL() << peer_->why();
    }
    dir_.write("DOC.TVO", test::tvo_file({"  #A", "ABC DEF", "GHI"}));
    editor_ = std::make_unique<TmuxEditor>(
        "TAVO_BRAILLE=brlapi BRLAPI_HOST=" + peer_->host() + " BRLAPI_AUTH=none", dir_.path(), dir_.file("DOC.TVO"));
    ASSERT_TRUE(editor_->wait_for("保管")) << editor_->screen();
  }
  bool shows(const std::string& cells, int cursor_at) {
    const auto want = expect_cells(cells, 40, cursor_at);
    return peer_->wait_braille([&](const auto& b, const auto&) { return b == want; }, 8000);
  }
  std::string shown() {
    std::string s;
    for (const auto& c : peer_->braille()) s += c + "|";
    return s;
  }
  bool given_back() {
    for (int i = 0; i < 20; ++i) {
      peer_->press("Refresh");
      if (peer_->wait_braille(BrlttyPeer::shows_its_own, 500)) return true;
    }
    return false;
  }

  std::unique_ptr<BrlttyPeer> peer_;
  TempDir dir_;
  std::unique_ptr<TmuxEditor> editor_;
};

TEST_F(BrlapiEditor, TheLineFollowsTypingAndTheDisplaysKeysEdit) {
  EXPECT_TRUE(shows("ABC DEF", 0)) << shown();
  editor_->keys("-l fj");  // a chord: the cell C
  EXPECT_TRUE(shows("CABC DEF", 1)) << shown();
  peer_->press("Route 5");  // the cursor to the sixth cell
  ASSERT_TRUE(editor_->wait_for("2:6")) << editor_->screen();
  EXPECT_TRUE(shows("CABC DEF", 5)) << shown();
  peer_->press("LnDn");
  EXPECT_TRUE(shows("GHI", 5)) << shown();
  // Text the display types is read as typed: '=' is the position indicator.
  peer_->press("PassChar 61");
  EXPECT_TRUE(shows("GHI" + std::string(30, ' ') + "#C-F", 5)) << shown();
  editor_->keys("Escape");
  ASSERT_TRUE(editor_->wait_for("Q)終了"));
  editor_->keys("q");
  ASSERT_TRUE(editor_->wait_for("保管しますか")) << editor_->screen();
  editor_->keys("n");
  ASSERT_TRUE(editor_->wait_for("編集を終了しますか"));
  editor_->keys("y");
  EXPECT_TRUE(given_back()) << "the display is BRLTTY's again: " << shown();
}

TEST_F(BrlapiEditor, AnExternalProgramHasTheDisplayWhileItRuns) {
  ASSERT_TRUE(shows("ABC DEF", 0)) << shown();
  editor_->keys("Escape");
  ASSERT_TRUE(editor_->wait_for("E)MS-DOS"));
  editor_->keys("e");
  ASSERT_TRUE(editor_->wait_for("TAVO ")) << editor_->screen();
  editor_->keys("-l 'sleep 3'");
  editor_->keys("Enter");
  EXPECT_TRUE(given_back()) << "BRLTTY's while the command runs: " << shown();
  ASSERT_TRUE(editor_->wait_for("Hit Any Key")) << editor_->screen();
  editor_->keys("x");
  ASSERT_TRUE(editor_->wait_for("TAVO ")) << editor_->screen();
  editor_->keys("Escape");
  ASSERT_TRUE(editor_->wait_for("保管"));
  EXPECT_TRUE(shows("ABC DEF", 0)) << "the editor's again: " << shown();
}

TEST_F(BrlapiEditor, ACrashGivesTheDisplayBack) {
  ASSERT_TRUE(shows("ABC DEF", 0)) << shown();
  pid_t pid = editor_->pid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGSEGV), 0);
  EXPECT_TRUE(given_back()) << shown();
}

}  // namespace
}  // namespace tavo::testing
