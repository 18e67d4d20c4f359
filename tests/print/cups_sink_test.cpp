// Print runs as raw jobs on a private CUPS server: its own configuration,
// port and spool directories, and raw queues whose backend copies each job
// to a file that the test compares byte for byte.
#include "print/cups_sink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <ctime>

#include "print/print_pass.h"
#include "print_fixture.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;
using namespace printtest;

std::string find_program(const std::string& name) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  path += ":/usr/sbin:/usr/local/sbin:/sbin";
  std::stringstream ss(path);
  for (std::string dir; std::getline(ss, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return "";
}

int run_program(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int st = -1;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

double now_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int free_port() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  int port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

bool port_answers(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

void write_file(const fs::path& p, const std::string& text, fs::perms mode = fs::perms::owner_read |
                                                                             fs::perms::owner_write) {
  std::ofstream(p) << text;
  fs::permissions(p, mode);
}

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class PrivateCups : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!cups_available()) return skip("built without the CUPS client library");
    std::string cupsd = find_program("cupsd");
    lpadmin_ = find_program("lpadmin");
    reject_ = find_program("cupsreject");
    accept_ = find_program("cupsaccept");
    if (cupsd.empty() || lpadmin_.empty() || reject_.empty() || accept_.empty())
      return skip("cupsd or its tools are not installed (tools/setup installs cups, cups-client, cups-daemon)");
    if (geteuid() != 0) return skip("a private cupsd needs root");
    fs::path lib = fs::exists("/usr/lib/cups") ? "/usr/lib/cups" : "/usr/libexec/cups";
    char tmpl[] = "/tmp/tavo-cups-XXXXXX";
    if (!mkdtemp(tmpl)) return skip("no temporary directory");
    dir_ = tmpl;
    for (const char* d : {"etc", "spool/tmp", "log", "cache", "state", "bin/backend", "out"})
      fs::create_directories(dir_ / d);
    for (const auto& e : fs::directory_iterator(lib))
      if (e.path().filename() != "backend") fs::create_symlink(e.path(), dir_ / "bin" / e.path().filename());
    // The job goes to a hidden name first, so a file that can be seen is whole.
    write_file(dir_ / "bin/backend/copy",
               "#!/bin/sh\n"
               "if [ $# -eq 0 ]; then echo 'direct copy \"Unknown\" \"Copy to a directory\"'; exit 0; fi\n"
               "dir=${DEVICE_URI#copy:}\n"
               "if [ -n \"$6\" ]; then cat \"$6\" > \"$dir/.job-$1\"; else cat > \"$dir/.job-$1\"; fi\n"
               "mv \"$dir/.job-$1\" \"$dir/job-$1\"\n",
               fs::perms::owner_all);
    port_ = free_port();
    std::string allow = "  Order allow,deny\n  Allow all\n";
    write_file(dir_ / "etc/cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port_) +
                                            "\nDefaultAuthType None\nLogLevel warn\n"
                                            "<Location />\n" + allow + "</Location>\n"
                                            "<Location /admin>\n" + allow + "</Location>\n"
                                            "<Policy default>\n<Limit All>\n" + allow + "</Limit>\n</Policy>\n");
    std::string d = dir_.string();
    write_file(dir_ / "etc/cups-files.conf", "ServerRoot " + d + "/etc\nRequestRoot " + d + "/spool\nTempDir " +
                                                 d + "/spool/tmp\nServerBin " + d + "/bin\nCacheDir " + d +
                                                 "/cache\nStateDir " + d + "/state\nErrorLog " + d +
                                                 "/log/error_log\nSandboxing Relaxed\n");
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server left behind by a test that dies
      int null = ::open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      std::string c = d + "/etc/cupsd.conf", s = d + "/etc/cups-files.conf";
      execl(cupsd.c_str(), "cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 200 && !port_answers(port_); ++i) usleep(50'000);
    if (!port_answers(port_)) return skip("the private cupsd did not start");
    for (const char* q : {"raw", "closed"})
      if (admin({lpadmin_, "-p", q, "-E", "-v", "copy:" + out_dir().string(), "-m", "raw"}) != 0)
        return skip("lpadmin could not make a raw queue");
    admin({reject_, "closed"});
  }

  static void TearDownTestSuite() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (!dir_.empty()) fs::remove_all(dir_);
    dir_.clear();
  }

  void SetUp() override {
    if (!skip_why_.empty()) GTEST_SKIP() << skip_why_;
  }

  static void skip(const std::string& why) { skip_why_ = why; }
  static int admin(std::vector<std::string> args) {
    args.insert(args.begin() + 1, {"-h", server()});
    return run_program(args);
  }
  static std::string server() { return "127.0.0.1:" + std::to_string(port_); }
  static fs::path out_dir() { return dir_ / "out"; }
  static CupsOptions options() { return {server(), 10'000}; }

  // The job as the backend copied it, waited for.
  static std::string job_file(int job) {
    fs::path p = out_dir() / ("job-" + std::to_string(job));
    for (int i = 0; i < 200 && !fs::exists(p); ++i) usleep(50'000);
    return fs::exists(p) ? read_file(p) : "(no job file)";
  }

  static inline fs::path dir_;
  static inline std::string skip_why_, lpadmin_, reject_, accept_;
  static inline int port_ = 0;
  static inline pid_t pid_ = -1;
};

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
