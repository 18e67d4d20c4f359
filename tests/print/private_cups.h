// A private CUPS server for the print tests: its own configuration, port
// and spool directories, and raw queues ("raw", and "closed", which refuses
// jobs) whose backend copies each job to a file the test reads. Tests skip
// where cupsd is not installed or the test is not root.
#pragma once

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
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "print/cups_sink.h"

namespace tavo::printtest {

namespace fs = std::filesystem;

inline std::string find_program(const std::string& name) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  path += ":/usr/sbin:/usr/local/sbin:/sbin";
  std::stringstream ss(path);
  for (std::string dir; std::getline(ss, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return "";
}

inline int run_program(const std::vector<std::string>& args) {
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

inline double now_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline int free_port() {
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

inline bool port_answers(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

inline void write_file(const fs::path& p, const std::string& text, fs::perms mode = fs::perms::owner_read |
                                                                             fs::perms::owner_write) {
  std::ofstream(p) << text;
  fs::permissions(p, mode);
}

inline std::string read_file(const fs::path& p) {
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

}  // namespace tavo::printtest
