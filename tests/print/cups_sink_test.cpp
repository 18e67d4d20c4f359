// Print runs as raw jobs on a private CUPS server: its own configuration,
// port and spool directories, and raw queues whose backend copies each job
// to a file that the test compares byte for byte.
#include "print/cups_sink.h"

#include <gtest/gtest.h>

#include <iostream>

#include "print/print_pass.h"
#include "print_fixture.h"
#include "private_cups.h"

namespace tavo {
namespace {

using namespace printtest;

TEST_F(PrivateCups, ARunArrivesAsOneRawJobByteForByte) {
  // An ink run with the font: every byte value, NUL and escapes included.
  PassSetup s = setup(P_ESC, 22);
  s.opt.font_set = true;
  s.opt.p12 = P_KNGO;
  s.opt.busuu = 2;
  s.name_buf = "\"試し\"";
  std::vector<std::string> lines = file_lines(120);
  KanaFn kana = [](std::string_view, int) { return std::string("かなＡ"); };
  CaptureSink expected;
  {
    PrintOut out(expected);
    print_source(RunSetup{s, true, true}, lines, kana, out);
  }
  CupsSink sink("raw", options());
  ASSERT_TRUE(sink.begin("印刷の試し")) << sink.error().detail;
  PrintOut out(sink);
  EXPECT_EQ(print_source(RunSetup{s, true, true}, lines, kana, out), PassResult::Done);
  ASSERT_TRUE(sink.end(true)) << sink.error().detail;
  EXPECT_EQ(sink.jobs_sent(), 1);
  std::string got = job_file(sink.last_job());
  EXPECT_EQ(got.size(), expected.bytes.size());
  EXPECT_TRUE(got == expected.bytes);
}

TEST_F(PrivateCups, AFullDocumentIsSubmittedPromptlyAfterTheRun) {
  std::vector<std::string> lines(12542, std::string(32, '='));
  PassSetup s = setup(P_ESA, 22);
  CupsSink sink("raw", options());
  ASSERT_TRUE(sink.begin("full"));
  PrintOut out(sink);
  ASSERT_EQ(print_source(RunSetup{s, false, true}, lines, {}, out), PassResult::Done);
  double t0 = now_ms();
  ASSERT_TRUE(sink.end(true)) << sink.error().detail;
  double ms = now_ms() - t0;
  std::cout << "[ figure   ] a 12,542-line document submitted in " << ms << " ms\n";
  RecordProperty("submit_ms", std::to_string(ms));
  EXPECT_EQ(job_file(sink.last_job()).size(), 12542u * 34 + 5 + 5 + 1);  // start, lines, end, form feed
}

TEST_F(PrivateCups, AStoppedRunSendsNoJob) {
  CupsSink stopped("raw", options());
  ASSERT_TRUE(stopped.begin("stopped"));
  PrintOut out(stopped);
  PassSetup s = setup(P_SNTR, 22);
  std::vector<std::string> lines = file_lines(44);
  PrintPass pass(s, lines, {}, out);
  pass.start();
  pass.print_page();
  pass.stop();
  EXPECT_EQ(pass.finish(), PassResult::Stopped);
  EXPECT_TRUE(stopped.end(false));
  EXPECT_EQ(stopped.jobs_sent(), 0);
  // The server made no job for it: the next job takes the next number.
  CupsSink a("raw", options()), b("raw", options());
  ASSERT_TRUE(a.begin("a"));
  a.write("A");
  ASSERT_TRUE(a.end(true));
  ASSERT_TRUE(b.begin("b"));
  b.write("B");
  ASSERT_TRUE(b.end(true));
  EXPECT_EQ(b.last_job(), a.last_job() + 1);
  EXPECT_EQ(job_file(b.last_job()), "B");
}

TEST_F(PrivateCups, EachSideIsAJobBeforeItsPaperQuestion) {
  PassSetup s = setup(P_ESA, 18);
  s.opt.bot = P_BOTH;
  std::vector<std::string> lines = file_lines(72);
  CaptureSink expected;
  {
    PrintOut out(expected);
    print_source(RunSetup{s, false, true}, lines, {}, out);
  }
  CupsSink sink("raw", options());
  ASSERT_TRUE(sink.begin("sides"));
  PrintOut out(sink);
  ASSERT_EQ(print_source(RunSetup{s, false, true}, lines, {}, out), PassResult::Done);
  ASSERT_EQ(sink.jobs_sent(), 1);  // the front, sent at the question for the back
  int front = sink.last_job();
  ASSERT_TRUE(sink.end(true));
  ASSERT_EQ(sink.jobs_sent(), 2);
  size_t cut = expected.breaks.at(1);
  EXPECT_TRUE(job_file(front) == expected.bytes.substr(0, cut));
  EXPECT_TRUE(job_file(sink.last_job()) == expected.bytes.substr(cut));
}

TEST_F(PrivateCups, UnknownAndRefusingQueuesAreErrors) {
  CupsSink none("no_such_queue", options());
  EXPECT_FALSE(none.begin("x"));
  EXPECT_EQ(none.error().fault, PrintFault::NoQueue);

  CupsSink closed("closed", options());
  EXPECT_FALSE(closed.begin("x"));
  EXPECT_EQ(closed.error().fault, PrintFault::Refused);

  // A queue that stops taking jobs during the run refuses the job at its end.
  CupsSink late("raw", options());
  ASSERT_TRUE(late.begin("late"));
  late.write("never printed");
  ASSERT_EQ(admin({reject_, "raw"}), 0);
  EXPECT_FALSE(late.end(true));
  EXPECT_EQ(late.error().fault, PrintFault::Refused);
  EXPECT_EQ(late.jobs_sent(), 0);
  ASSERT_EQ(admin({accept_, "raw"}), 0);
}

TEST(CupsSink, AServerThatIsNotThereIsAnError) {
  if (!cups_available()) GTEST_SKIP() << "built without the CUPS client library";
  CupsSink sink("raw", {"127.0.0.1:" + std::to_string(free_port()), 2'000});
  double t0 = now_ms();
  EXPECT_FALSE(sink.begin("x"));
  EXPECT_EQ(sink.error().fault, PrintFault::ServerUnreachable);
  EXPECT_LT(now_ms() - t0, 5000.0);
}

TEST(CupsSink, AServerThatNeverAnswersIsAnErrorAfterTheTimeout) {
  if (!cups_available()) GTEST_SKIP() << "built without the CUPS client library";
  // Connections queue up at a socket that listens but never accepts.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(s, 4), 0);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  CupsSink sink("raw", {"127.0.0.1:" + std::to_string(ntohs(a.sin_port)), 1'000});
  double t0 = now_ms();
  EXPECT_FALSE(sink.begin("x"));
  EXPECT_EQ(sink.error().fault, PrintFault::ServerUnreachable);
  EXPECT_LT(now_ms() - t0, 10'000.0);
  ::close(s);
}

TEST(CupsSink, AQueueNameThatCouldReachElsewhereIsRefused) {
  CupsSink sink("../admin", {"127.0.0.1:1", 1'000});
  EXPECT_FALSE(sink.begin("x"));
  EXPECT_EQ(sink.error().fault, cups_available() ? PrintFault::BadTarget : PrintFault::NotBuilt);
}

}  // namespace
}  // namespace tavo
