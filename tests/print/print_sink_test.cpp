// The printer port as a print sink: the busy handshake, the pause and stop
// keys between bytes, and a device that fails or never drains. First on the
// headless machine, then on the terminal machine with a FIFO as the port,
// read by the test.
#include "print/print_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/headless_machine.h"
#include "platform/terminal_machine.h"
#include "print/print_pass.h"
#include "print_fixture.h"

namespace tavo {
namespace {

using namespace printtest;

TEST(PortSink, WaitsWhileBusyAndLosesNothing) {
  HeadlessMachine m;
  PortSink sink(m);
  ASSERT_TRUE(sink.begin("x"));
  m.lpt_busy_polls = 5;
  uint64_t t0 = m.now_us();
  EXPECT_EQ(sink.write("AB"), SinkResult::Ok);
  EXPECT_EQ(std::string(m.lpt_bytes.begin(), m.lpt_bytes.end()), "AB");
  EXPECT_EQ(m.now_us() - t0, 5u * 1000);
  EXPECT_TRUE(sink.pausable());
}

TEST(PortSink, APortThatStaysBusyFailsInsteadOfHanging) {
  HeadlessMachine m;
  PortSink sink(m, {}, {2'000'000, 1000});
  ASSERT_TRUE(sink.begin("x"));
  m.lpt_busy_polls = 1 << 30;
  uint64_t t0 = m.now_us();
  EXPECT_EQ(sink.write("A"), SinkResult::Failed);
  EXPECT_EQ(sink.error().fault, PrintFault::Stalled);
  EXPECT_GE(m.now_us() - t0, 2'000'000u);
  EXPECT_LT(m.now_us() - t0, 2'100'000u);
  EXPECT_TRUE(m.lpt_bytes.empty());
}

TEST(PortSink, NoPortOrAPortThatGoesAway) {
  HeadlessMachine m;
  m.lpt_attached = false;
  PortSink none(m);
  EXPECT_FALSE(none.begin("x"));
  EXPECT_EQ(none.error().fault, PrintFault::NoDevice);

  m.lpt_attached = true;
  PortSink sink(m);
  ASSERT_TRUE(sink.begin("x"));
  EXPECT_EQ(sink.write("A"), SinkResult::Ok);
  m.lpt_attached = false;
  EXPECT_EQ(sink.write("B"), SinkResult::Failed);
  EXPECT_EQ(sink.error().fault, PrintFault::WriteFailed);
}

TEST(PortSink, TheKeysAreAskedAfterEveryByteAndWhileBusy) {
  HeadlessMachine m;
  int asked = 0;
  PortSink sink(m, [&] { return ++asked == 3 ? PortPoll::Stop : PortPoll::Go; });
  EXPECT_EQ(sink.write("ABCDE"), SinkResult::Stopped);
  EXPECT_EQ(std::string(m.lpt_bytes.begin(), m.lpt_bytes.end()), "ABC");
  // The end of a stopped pass goes out without asking.
  asked = 0;
  EXPECT_EQ(sink.write("XYZ", false), SinkResult::Ok);
  EXPECT_EQ(asked, 0);
  // A busy printer can be stopped while it is waited for.
  m.lpt_busy_polls = 1 << 30;
  PortSink busy(m, [] { return PortPoll::Stop; });
  EXPECT_EQ(busy.write("Q"), SinkResult::Stopped);
  EXPECT_EQ(m.lpt_bytes.size(), 6u);
}

TEST(PortSink, AStopAtTheKeysEndsThePassWithItsEndSequence) {
  HeadlessMachine m;
  size_t stop_after = 30;
  PortSink sink(m, [&] { return m.lpt_bytes.size() == stop_after ? PortPoll::Stop : PortPoll::Go; });
  PassSetup s = setup(P_TBSA, 22);
  std::string all = print_run(s, file_lines(40));
  PrintOut out(sink);
  EXPECT_EQ(print_source(RunSetup{s, false, true}, file_lines(40), {}, out), PassResult::Stopped);
  EXPECT_EQ(shown(std::string(m.lpt_bytes.begin(), m.lpt_bytes.end())),
            shown(all.substr(0, stop_after) + CRLF + "\v"));
}

// The terminal machine runs in a child on a pty of its own, printing to
// `lpt`; the parent reads the FIFO (when `fifo_reader` >= 0) and keeps the
// pty drained.
struct ChildRun {
  int status = -1;
  std::string received;
};

enum ChildExit { kDone = 0, kStopped = 1, kStalled = 2, kWriteFailed = 3, kOtherFailure = 4, kNoTerminal = 20,
                 kNoPort = 21 };

ChildRun print_in_child(const std::string& lpt, int fifo_reader, uint64_t stall_us, const PassSetup& s,
                        const std::vector<std::string>& lines) {
  ChildRun r;
  int master = -1;
  struct winsize ws = {};
  ws.ws_col = 80;
  ws.ws_row = 25;
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (fifo_reader >= 0) ::close(fifo_reader);
    TerminalOptions o;
    o.tty_path = "/dev/tty";
    o.lpt_path = lpt;
    o.kitty = false;
    TerminalMachine m(o);
    if (!m.open()) _exit(kNoTerminal);
    PortSink sink(m, {}, {stall_us, 1000});
    if (!sink.begin("run")) _exit(kNoPort);
    PrintOut out(sink);
    PassResult res = print_source(RunSetup{s, false, true}, lines, [](std::string_view, int) { return "かな"; }, out);
    m.close();
    if (res == PassResult::Done) _exit(kDone);
    if (res == PassResult::Stopped) _exit(kStopped);
    _exit(sink.error().fault == PrintFault::Stalled       ? kStalled
          : sink.error().fault == PrintFault::WriteFailed ? kWriteFailed
                                                          : kOtherFailure);
  }
  if (pid < 0) return r;
  fcntl(master, F_SETFL, O_NONBLOCK);
  bool exited = false;
  auto now_ms = [] {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1'000'000;
  };
  for (long long end = now_ms() + 20'000; now_ms() < end;) {
    // A FIFO without a writer polls as hung up: wait on the pty only.
    struct pollfd pfd = {master, POLLIN, 0};
    ::poll(&pfd, 1, 2);
    char buf[65536];
    while (::read(master, buf, sizeof buf) > 0) {
    }
    if (fifo_reader >= 0) {
      ssize_t n;
      while ((n = ::read(fifo_reader, buf, sizeof buf)) > 0) r.received.append(buf, static_cast<size_t>(n));
    }
    if (exited) break;  // one more round after the exit empties the FIFO
    int st;
    if (waitpid(pid, &st, WNOHANG) == pid) {
      exited = true;
      r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 100 + WTERMSIG(st);
    }
  }
  if (!exited) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  ::close(master);
  return r;
}

class PrinterPortFifo : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tavo-lpt-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fifo_ = dir_ + "/lpt";
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader_, 0);
  }
  void TearDown() override {
    if (reader_ >= 0) ::close(reader_);
    unlink(fifo_.c_str());
    rmdir(dir_.c_str());
  }
  std::string dir_, fifo_;
  int reader_ = -1;
};

TEST_F(PrinterPortFifo, EveryByteOfALongRunArrivesInOrder) {
  // More than the pipe holds: the port is busy while the test has not read.
  PassSetup s = setup(P_ESC, 22);
  s.opt.p12 = P_KNGO;
  s.opt.font_set = true;
  s.opt.busuu = 2;
  std::vector<std::string> lines = file_lines(1000);
  CaptureSink expected;
  PrintOut out(expected);
  print_source(RunSetup{s, false, true}, lines, [](std::string_view, int) { return "かな"; }, out);
  ASSERT_GT(expected.bytes.size(), 3u * 65536);
  ChildRun r = print_in_child(fifo_, reader_, 10'000'000, s, lines);
  EXPECT_EQ(r.status, kDone);
  EXPECT_EQ(r.received.size(), expected.bytes.size());
  EXPECT_TRUE(r.received == expected.bytes);
}

TEST_F(PrinterPortFifo, AFifoThatNeverDrainsEndsTheRunWithAnError) {
  PassSetup s = setup(P_SNTR, 22);
  ChildRun r = print_in_child(fifo_, -1, 300'000, s, file_lines(20000));  // more than the pipe holds
  EXPECT_EQ(r.status, kStalled);
}

TEST(PrinterPortDevice, ADeviceThatRefusesBytesEndsTheRunWithAnError) {
  ChildRun r = print_in_child("/dev/full", -1, 1'000'000, setup(P_SNTR, 22), file_lines(10));
  EXPECT_EQ(r.status, kWriteFailed);
}

}  // namespace
}  // namespace tavo
