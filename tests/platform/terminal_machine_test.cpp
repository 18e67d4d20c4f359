// The terminal machine on a pseudo-terminal: the test plays the terminal,
// the machine runs in a child process whose controlling tty is the pty.
#include "platform/terminal_machine.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "base/settings.h"

namespace tavo {
namespace {

enum class Answers { Kitty, Plain, None };

long long now_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1'000'000;
}

// The child's body, with nothing between it and std::terminate (the test
// framework would catch what it throws).
int run_child(const std::function<int()>& body) noexcept { return body(); }

class PtyTerminal {
 public:
  // Starts `body` in a child on a new pty of the given size; its result is
  // the child's exit status.
  PtyTerminal(std::function<int()> body, Answers answers, int cols = 80, int rows = 25) : answers_(answers) {
    struct termios t = {};
    cfmakeraw(&t);
    // A cooked terminal as a shell leaves it.
    t.c_iflag = ICRNL | IXON | IUTF8;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ECHO | ECHOE | ECHOK | ICANON | ISIG | IEXTEN;
    t.c_cflag = CS8 | CREAD;
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    before_ = t;
    struct winsize ws = {};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    pid_ = forkpty(&master_, nullptr, &t, &ws);
    if (pid_ == 0) _exit(run_child(body));
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~PtyTerminal() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  // Reads until `needle` has come (counting from `from`), answering the
  // queries the way the chosen terminal does. False on timeout.
  bool expect(const std::string& needle, int timeout_ms = 3000) {
    // (No <chrono>: its micro sign has no CP932 form.)
    const long long until = now_ms() + timeout_ms;
    for (;;) {
      if (out_.find(needle, from_) != std::string::npos) {
        from_ = out_.find(needle, from_) + needle.size();
        return true;
      }
      if (now_ms() > until) return false;
      if (!read_some(20)) usleep(5'000);
    }
  }
  void send(const std::string& bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }
  void resize(int cols, int rows) {
    struct winsize ws = {};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  // Waits for the child; its raw wait status.
  int wait_status() {
    int status = 0;
    for (int i = 0; i < 500; ++i) {
      if (!read_some(10)) usleep(10'000);  // (a hung-up pty polls ready at once)
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        read_some(10);
        return status;
      }
    }
    return -1;
  }
  bool termios_restored() {
    struct termios now;
    if (tcgetattr(master_, &now) < 0) return false;
    return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag && now.c_lflag == before_.c_lflag &&
           now.c_cflag == before_.c_cflag;
  }
  struct termios modes() {
    struct termios now = {};
    tcgetattr(master_, &now);
    return now;
  }
  const std::string& output() const { return out_; }
  pid_t pid() const { return pid_; }

 private:
  bool read_some(int timeout_ms) {
    struct pollfd p = {master_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[4096];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    out_.append(buf, static_cast<size_t>(n));
    for (;;) {
      size_t q = out_.find("\x1b[?u", answered_);
      size_t d = out_.find("\x1b[c", answered_);
      if (q == std::string::npos && d == std::string::npos) break;
      if (q != std::string::npos && (d == std::string::npos || q < d)) {
        if (answers_ == Answers::Kitty) send("\x1b[?0u");
        answered_ = q + 4;
      } else {
        if (answers_ != Answers::None) send("\x1b[?62;22c");
        answered_ = d + 3;
      }
    }
    return true;
  }

  Answers answers_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  struct termios before_;
  std::string out_;
  size_t from_ = 0;
  size_t answered_ = 0;
};

TerminalOptions quick() {
  TerminalOptions o;
  o.query_timeout_ms = 300;
  return o;
}

// Opens the machine, shows a marker and waits for a key; the exit status
// tells what it saw.
int open_and_wait_key() {
  TerminalMachine m(quick());
  if (!m.open()) return 10;
  ScreenModel s;
  s.cell[0][0].ch = 'R';
  m.present(s);
  KeyEvent ev;
  while (!m.poll_key(ev)) m.wait_input(-1);
  // Ctrl-C must come as a key, not end the program.
  if (ev.key == Key::Char && ev.base == 'c' && ev.mods == MOD_CTRL) return m.reports_releases() ? 21 : 20;
  return 30;
}

TEST(TerminalMachine, RawModeAlternateScreenAndKittyAnswered) {
  PtyTerminal t(open_and_wait_key, Answers::Kitty);
  ASSERT_TRUE(t.expect("\x1b[?1049h"));
  ASSERT_TRUE(t.expect("R"));
  ASSERT_TRUE(t.expect("\x1b[>27u"));  // flags pushed once the terminal answered
  struct termios m = t.modes();
  EXPECT_EQ(m.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(m.c_iflag & (ICRNL | IXON), 0u);
  t.send("\x1b[99;5u");  // Ctrl+C under the protocol
  int st = t.wait_status();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 21);
  EXPECT_NE(t.output().find("\x1b[<u", t.output().find("\x1b[>27u")), std::string::npos);  // popped
  EXPECT_NE(t.output().rfind("\x1b[?1049l"), std::string::npos);
  EXPECT_TRUE(t.termios_restored());
}

TEST(TerminalMachine, WithoutKittyAnswerKeepsToPlainKeys) {
  for (Answers a : {Answers::Plain, Answers::None}) {
    PtyTerminal t(open_and_wait_key, a);
    ASSERT_TRUE(t.expect("R"));
    EXPECT_EQ(t.output().find("\x1b[>27u"), std::string::npos);
    t.send("\x03");  // Ctrl-C as the plain byte
    int st = t.wait_status();
    ASSERT_TRUE(WIFEXITED(st)) << st;
    EXPECT_EQ(WEXITSTATUS(st), 20);
    EXPECT_EQ(t.output().find("\x1b[<u"), std::string::npos);
    EXPECT_TRUE(t.termios_restored());
  }
}

size_t count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

// Without the kitty protocol the modified keys are asked for (once the
// answer says so, or at once when the protocol is not to be used) and
// reset on the way out; with it, neither. Shift+Enter arrives either way.
TEST(TerminalMachine, ModifiedKeysExactlyWithoutKitty) {
  struct Case {
    const char* name;
    Answers answers;
    bool kitty_option;
  } cases[] = {
      {"kitty", Answers::Kitty, true},
      {"plain answer", Answers::Plain, true},
      {"no answer", Answers::None, true},
      {"TAVO_KITTY=0", Answers::Kitty, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool kitty = c.answers == Answers::Kitty && c.kitty_option;
    TerminalOptions o = quick();
    o.kitty = c.kitty_option;
    PtyTerminal t(
        [o] {
          TerminalMachine m(o);
          if (!m.open()) return 10;
          KeyEvent ev;
          while (!m.poll_key(ev)) m.wait_input(-1);
          return ev.key == Key::Enter && ev.mods == MOD_SHIFT ? 40 : 41;
        },
        c.answers);
    ASSERT_TRUE(t.expect(kitty ? "\x1b[>27u" : "\x1b[>4;2m"));
    t.send(kitty ? "\x1b[13;2u" : "\x1b[27;2;13~");
    int st = t.wait_status();
    ASSERT_TRUE(WIFEXITED(st)) << st;
    EXPECT_EQ(WEXITSTATUS(st), 40);
    const std::string& out = t.output();
    EXPECT_EQ(count(out, "\x1b[>4;2m"), kitty ? 0u : 1u);
    EXPECT_EQ(count(out, "\x1b[>4m"), kitty ? 0u : 1u);
    EXPECT_EQ(count(out, "\x1b[>27u"), kitty ? 1u : 0u);
    if (!kitty) {
      size_t reset = out.find("\x1b[>4m");
      EXPECT_GT(reset, out.find("\x1b[>4;2m"));
      EXPECT_LT(reset, out.rfind("\x1b[?1049l"));
    }
    EXPECT_TRUE(t.termios_restored());
  }
}

int open_then(std::function<void(TerminalMachine&)> then) {
  auto* m = new TerminalMachine(quick());  // never destroyed: the exit path must restore
  if (!m->open()) return 10;
  m->reports_releases();  // the answer taken: the flags are pushed
  ScreenModel s;
  s.cell[0][0].ch = 'R';
  m->present(s);
  then(*m);
  return 0;
}

// The start goes on while the terminal is asked about the kitty protocol:
// a terminal that never answers holds back no frame and no look at the
// keys; only what needs the answer waits for it (or for its time to be up).
TEST(TerminalMachine, TheQueryDoesNotHoldBackTheStart) {
  for (Answers a : {Answers::None, Answers::Kitty}) {
    SCOPED_TRACE(a == Answers::None ? "no answer" : "kitty");
    PtyTerminal t(
        [] {
          TerminalOptions o;
          o.query_timeout_ms = 800;
          TerminalMachine m(o);
          long long start = now_ms();
          if (!m.open()) return 10;
          ScreenModel s;
          s.cell[0][0].ch = 'R';
          m.present(s);
          KeyEvent ev;
          m.poll_key(ev);
          m.wait_input(0);
          m.held_mods();
          long long looked = now_ms();
          bool kitty = m.reports_releases();  // needs the answer
          long long answered = now_ms();
          if (looked - start > 400) return 11;
          if (!kitty && answered - start < 750) return 12;  // no answer: the time was waited out
          return kitty ? 21 : 20;
        },
        a);
    ASSERT_TRUE(t.expect("R"));
    int st = t.wait_status();
    ASSERT_TRUE(WIFEXITED(st)) << st;
    EXPECT_EQ(WEXITSTATUS(st), a == Answers::Kitty ? 21 : 20);
    bool pushed = t.output().find("\x1b[>27u") != std::string::npos;
    EXPECT_EQ(pushed, a == Answers::Kitty);
    EXPECT_TRUE(t.termios_restored());
  }
}

TEST(TerminalMachine, RestoredOnEveryExitPath) {
  struct Case {
    const char* name;
    std::function<void(TerminalMachine&)> then;
    bool send_term;
    std::function<bool(int)> status_ok;
  } cases[] = {
      {"exit()", [](TerminalMachine&) { std::exit(1); }, false,
       [](int st) { return WIFEXITED(st) && WEXITSTATUS(st) == 1; }},
      {"SIGTERM", [](TerminalMachine& m) { for (;;) m.wait_input(-1); }, true,
       [](int st) { return WIFEXITED(st) && WEXITSTATUS(st) == 128 + SIGTERM; }},
      {"exception", [](TerminalMachine&) { throw std::runtime_error("boom"); }, false,
       [](int st) { return WIFSIGNALED(st) && WTERMSIG(st) == SIGABRT; }},
      // The previous handler runs after the restore: the default action, or
      // a sanitizer's, which reports and aborts.
      {"crash", [](TerminalMachine&) { raise(SIGSEGV); }, false,
       [](int st) { return WIFSIGNALED(st) && (WTERMSIG(st) == SIGSEGV || WTERMSIG(st) == SIGABRT); }},
  };
  for (Answers a : {Answers::Kitty, Answers::Plain}) {
    // What was asked for at the start, and what undoes it.
    const char* asked = a == Answers::Kitty ? "\x1b[>27u" : "\x1b[>4;2m";
    const char* undone = a == Answers::Kitty ? "\x1b[<u" : "\x1b[>4m";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (a == Answers::Kitty ? ", kitty" : ", plain"));
      auto then = c.then;
      PtyTerminal t([then] { return open_then(then); }, a);
      ASSERT_TRUE(t.expect("R"));
      if (c.send_term) kill(t.pid(), SIGTERM);
      int st = t.wait_status();
      EXPECT_TRUE(c.status_ok(st)) << st;
      size_t at = t.output().find(asked);
      ASSERT_NE(at, std::string::npos);
      EXPECT_NE(t.output().find(undone, at), std::string::npos);
      EXPECT_NE(t.output().rfind("\x1b[?1049l"), std::string::npos);
      EXPECT_TRUE(t.termios_restored());
    }
  }
}

// Stopped from outside and continued: the modified keys are asked for
// again (the shell may have turned them off meanwhile).
TEST(TerminalMachine, ContinuedAfterAStopAsksForTheModifiedKeysAgain) {
  PtyTerminal t(
      [] {
        return open_then([](TerminalMachine& m) {
          KeyEvent ev;
          while (!m.poll_key(ev) || ev.base != 'q') m.wait_input(-1);
          m.close();
        });
      },
      Answers::Plain);
  ASSERT_TRUE(t.expect("\x1b[>4;2m"));
  ASSERT_TRUE(t.expect("R"));
  kill(t.pid(), SIGSTOP);
  usleep(50'000);
  kill(t.pid(), SIGCONT);
  ASSERT_TRUE(t.expect("\x1b[>4;2m"));
  t.send("q");
  int st = t.wait_status();
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
  EXPECT_EQ(count(t.output(), "\x1b[>4m"), 1u);
  EXPECT_TRUE(t.termios_restored());
}

TEST(TerminalMachine, InterruptFromOutsideSetsTheStopKey) {
  PtyTerminal t(
      [] {
        TerminalMachine m(quick());
        if (!m.open()) return 10;
        run.stop_key = 0;
        ScreenModel s;
        s.cell[0][0].ch = 'R';
        m.present(s);
        for (int i = 0; i < 300 && !run.stop_key; ++i) m.wait_input(10'000);
        return run.stop_key ? 0 : 1;
      },
      Answers::Plain);
  ASSERT_TRUE(t.expect("R"));
  kill(t.pid(), SIGINT);
  int st = t.wait_status();
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
  EXPECT_TRUE(t.termios_restored());
}

TEST(TerminalMachine, PrinterPortAndSerialPort) {
  char dir[] = "/tmp/tavo-ports-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string fifo = std::string(dir) + "/lpt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int lpt_reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  int line_master = -1, line_slave = -1;  // the serial line, with a device at the far end
  ASSERT_EQ(openpty(&line_master, &line_slave, nullptr, nullptr, nullptr), 0);
  std::string line = ttyname(line_slave);

  TerminalOptions o = quick();
  o.lpt_path = fifo;
  o.serial_path = line;
  PtyTerminal t(
      [o] {
        TerminalMachine m(o);
        if (!m.open()) return 10;
        if (!m.lpt_present() || m.lpt_busy() || !m.lpt_write('L') || !m.lpt_write('P')) return 11;
        // A FIFO nobody empties fills up, and then the port is busy.
        int n = 0;
        while (!m.lpt_busy() && n < (1 << 20)) n += m.lpt_write('x');
        if (!m.lpt_busy() || m.lpt_write('y')) return 12;
        if (!m.serial_present() || !m.serial_open(9600) || !m.serial_send('S')) return 13;
        ScreenModel s;
        s.cell[0][0].ch = 'R';
        m.present(s);
        // A byte from the device wakes the wait.
        while (m.serial_available() == 0) m.wait_input(-1);
        return m.serial_read();
      },
      Answers::Plain);
  ASSERT_TRUE(t.expect("R")) << t.wait_status() / 256;
  struct termios line_modes;
  ASSERT_EQ(tcgetattr(line_slave, &line_modes), 0);
  EXPECT_EQ(line_modes.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(line_modes.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(cfgetospeed(&line_modes), static_cast<speed_t>(B9600));
  char b = 0;
  for (int i = 0; i < 200 && ::read(line_master, &b, 1) != 1; ++i) usleep(10'000);
  EXPECT_EQ(b, 'S');
  ASSERT_EQ(::write(line_master, "Z", 1), 1);
  int st = t.wait_status();
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 'Z') << st;
  char got[2] = {};
  EXPECT_EQ(::read(lpt_reader, got, 2), 2);
  EXPECT_EQ(std::string(got, 2), "LP");
  ::close(lpt_reader);
  ::close(line_master);
  ::close(line_slave);
  unlink(fifo.c_str());
  rmdir(dir);
}

// A serial device that goes away (the far end of its pty closed: reads
// give EIO) is lost once, and waiting afterwards sleeps instead of
// spinning on a line that reports its hang-up at every poll.
TEST(TerminalMachine, ADeadSerialDeviceIsLostAndWaitsDoNotSpin) {
  int line_master = -1, line_slave = -1;
  ASSERT_EQ(openpty(&line_master, &line_slave, nullptr, nullptr, nullptr), 0);
  TerminalOptions o = quick();
  o.serial_path = ttyname(line_slave);
  ::close(line_slave);
  PtyTerminal t(
      [o, line_master] {
        ::close(line_master);  // the device's end is the test's alone
        TerminalMachine m(o);
        if (!m.open() || !m.serial_open(9600)) return 10;
        ScreenModel s;
        s.cell[0][0].ch = 'R';
        m.present(s);
        long long until = now_ms() + 5000;
        while (!m.serial_lost() && now_ms() < until) {
          m.wait_input(100'000);
          m.serial_available();
        }
        if (!m.serial_lost() || m.serial_lost_reason().empty()) return 11;
        struct timespec c0, c1;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        long long t0 = now_ms();
        for (int i = 0; i < 3; ++i) m.wait_input(200'000);
        long long spent = now_ms() - t0;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        long long cpu_ms = (c1.tv_sec - c0.tv_sec) * 1000LL + (c1.tv_nsec - c0.tv_nsec) / 1'000'000;
        if (spent < 550) return 12;   // the waits ended early
        if (cpu_ms > 100) return 13;  // and were spent spinning
        if (m.serial_send('x')) return 14;
        return 0;
      },
      Answers::Plain);
  ASSERT_TRUE(t.expect("R"));
  ::close(line_master);  // the device is unplugged
  int st = t.wait_status();
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << WEXITSTATUS(st);
}

TEST(TerminalMachine, TooSmallAtStartLeavesTheTerminalAlone) {
  PtyTerminal t(open_and_wait_key, Answers::Kitty, 79, 25);
  int st = t.wait_status();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 10);
  EXPECT_NE(t.output().find("80x25"), std::string::npos);
  EXPECT_NE(t.output().find("79x25"), std::string::npos);
  EXPECT_EQ(t.output().find("\x1b["), std::string::npos);
  EXPECT_TRUE(t.termios_restored());
}

TEST(TerminalMachine, ShrinkingShowsAMessageUntilLargeEnough) {
  PtyTerminal t(
      [] {
        TerminalMachine m(quick());
        if (!m.open()) return 10;
        ScreenModel s;
        std::memcpy(&s.cell[3][0], "\x48\x07\x45\x07\x4c\x07\x4c\x07\x4f\x07", 10);  // HELLO
        m.present(s);
        KeyEvent ev;
        while (!m.poll_key(ev) || ev.base != 'q') m.wait_input(-1);
        return 0;
      },
      Answers::Plain);
  ASSERT_TRUE(t.expect("HELLO"));
  t.resize(70, 20);
  ASSERT_TRUE(t.expect("70x20"));
  t.resize(100, 30);
  ASSERT_TRUE(t.expect("\x1b[2J"));  // repainted whole
  ASSERT_TRUE(t.expect("HELLO"));
  t.send("q");
  int st = t.wait_status();
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
}

TEST(TerminalMachine, SuspendHandsTheTerminalBack) {
  for (Answers a : {Answers::Kitty, Answers::Plain}) {
  SCOPED_TRACE(a == Answers::Kitty ? "kitty" : "plain");
  const char* asked = a == Answers::Kitty ? "\x1b[>27u" : "\x1b[>4;2m";
  const char* undone = a == Answers::Kitty ? "\x1b[<u" : "\x1b[>4m";
  PtyTerminal t(
      [] {
        TerminalMachine m(quick());
        if (!m.open()) return 10;
        ScreenModel s;
        s.cell[0][0].ch = 'R';
        m.present(s);
        m.suspend();
        // The "external program": the terminal is cooked again.
        struct termios now;
        tcgetattr(0, &now);
        bool cooked = (now.c_lflag & ICANON) && (now.c_lflag & ECHO);
        (void)!write(1, "EXT\r\n", 5);
        m.resume();
        s.cell[0][1].ch = 'S';
        m.present(s);
        return cooked ? 0 : 1;
      },
      a);
  ASSERT_TRUE(t.expect("R"));
  ASSERT_TRUE(t.expect(undone));
  ASSERT_TRUE(t.expect("\x1b[?1049l"));
  ASSERT_TRUE(t.expect("EXT"));
  ASSERT_TRUE(t.expect("\x1b[?1049h"));
  ASSERT_TRUE(t.expect(asked));
  ASSERT_TRUE(t.expect("RS"));  // the next frame is drawn whole
  int st = t.wait_status();
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
  EXPECT_TRUE(t.expect(undone));  // and at the end
  EXPECT_TRUE(t.termios_restored());
  }
}

}  // namespace
}  // namespace tavo

namespace tavo {
namespace {

// The printer port named as a document by mistake is not written to: the
// speech bytes would be appended to the document. A plain file that is not
// a document still takes them (a capture of what was sent).
TEST(TerminalMachine, APrinterPortThatIsADocumentIsRefused) {
  char dir[] = "/tmp/tavo-lpt-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string doc = std::string(dir) + "/other.TVO", log = std::string(dir) + "/lpt.log";
  std::string head(512, ' ');
  head.replace(504, 8, "00013222");
  FILE* f = std::fopen(doc.c_str(), "wb");
  std::fputs((head + "\r\n  A\r\n\x1a").c_str(), f);
  std::fclose(f);
  for (const auto& [path, present] : {std::pair{doc, false}, std::pair{log, true}}) {
    TerminalOptions o = quick();
    o.lpt_path = path;
    PtyTerminal t(
        [o, present] {
          TerminalMachine m(o);
          if (!m.open()) return 10;
          if (m.lpt_present() != present) return 11;
          ScreenModel s;
          s.cell[0][0].ch = 'R';
          m.present(s);
          return 0;
        },
        Answers::Plain);
    ASSERT_TRUE(t.expect("R"));
    int st = t.wait_status();
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << path << " " << st;
  }
  struct stat sb;
  ASSERT_EQ(::stat(doc.c_str(), &sb), 0);
  EXPECT_EQ(sb.st_size, 512 + 2 + 5 + 1) << "the document is as it was";
}

}  // namespace
}  // namespace tavo
