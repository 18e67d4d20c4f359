// A private BRLTTY with its virtual display driver, for tests and
// benchmarks: the API on a loopback port of its own, and the display on a
// socket that this side plays (it announces the cells, reads what BRLTTY
// shows and presses the display's keys).
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "braille/cell_code.h"

extern char** environ;

namespace tavo::testing {

// The dot numbers the virtual display reports for a cell; BRLTTY adds
// dots 7 and 8 under the cursor.
inline std::string dots_of(uint8_t cell, bool cursor = false) {
  std::string d;
  uint8_t m = cell_dots(cell);
  for (int i = 0; i < 6; ++i)
    if (m & (1 << i)) d += static_cast<char>('1' + i);
  if (cursor) d += "78";
  return d;
}

// The display's cells for a line of `cells`, the cursor at index
// `cursor_at` (-1: none).
inline std::vector<std::string> expect_cells(const std::string& cells, int width, int cursor_at = -1) {
  std::vector<std::string> v;
  for (int i = 0; i < width; ++i)
    v.push_back(dots_of(i < static_cast<int>(cells.size()) ? static_cast<uint8_t>(cells[i]) : ' ', i == cursor_at));
  return v;
}

inline std::string find_brltty() {
  for (const char* p : {"/usr/bin/brltty", "/usr/sbin/brltty", "/usr/local/bin/brltty", "/usr/local/sbin/brltty"})
    if (access(p, X_OK) == 0) return p;
  return {};
}

class BrlttyPeer {
 public:
  // Starts BRLTTY and connects the display with `cells` cells. ok() tells
  // whether it came up; why() says what went wrong.
  explicit BrlttyPeer(int cells) {
    std::string exe = find_brltty();
    if (exe.empty()) {
      why_ = "brltty is not installed (tools/setup installs it)";
      return;
    }
    char tmpl[] = "/tmp/tavo-brltty-XXXXXX";
    if (!mkdtemp(tmpl)) {
      why_ = "no temporary directory";
      return;
    }
    dir_ = tmpl;
    port_ = free_api_port();
    if (port_ < 0) {
      why_ = "no free loopback port for the API";
      return;
    }
    std::string dev = "server:" + dir_ + "/vr.sock";
    std::string api = "host=127.0.0.1:" + std::to_string(port_) + ",auth=none";
    std::string log = dir_ + "/brltty.log";
    std::vector<std::string> args = {exe, "-n", "-q", "-e", "-b", "vr", "-d", dev, "-x", "no", "-s", "no", "-A", api};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    int r = posix_spawn(&pid_, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (r != 0) {
      pid_ = -1;
      why_ = "brltty did not start";
      return;
    }
    if (!connect_display(cells)) {
      why_ = "brltty's virtual display did not come up";
      return;
    }
    ok_ = true;
  }
  ~BrlttyPeer() {
    stop();
    if (!dir_.empty()) {
      std::string cmd = dir_ + "/vr.sock";
      unlink(cmd.c_str());
      unlink((dir_ + "/brltty.log").c_str());
      rmdir(dir_.c_str());
    }
  }
  BrlttyPeer(const BrlttyPeer&) = delete;
  BrlttyPeer& operator=(const BrlttyPeer&) = delete;

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

  // Ends BRLTTY (it is ours: by its process id).
  void stop() {
    if (vr_ >= 0) close(vr_);
    vr_ = -1;
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int st;
      waitpid(pid_, &st, 0);
    }
    pid_ = -1;
  }

  // Presses a key of the display ("Route 3", "LnDn", "PassChar 97").
  void press(const std::string& command) {
    std::string line = command + "\n";
    if (vr_ >= 0 && write(vr_, line.data(), line.size()) < 0) {
    }
  }

  // Reads what BRLTTY sends, until `done` holds for the last braille
  // content or `timeout_ms` passes. Returns whether it held.
  template <typename Pred>
  bool wait_braille(Pred done, int timeout_ms = 10000) {
    if (done(braille_, visual_)) return true;
    struct timespec t0, t;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    for (;;) {
      clock_gettime(CLOCK_MONOTONIC, &t);
      long spent = (t.tv_sec - t0.tv_sec) * 1000 + (t.tv_nsec - t0.tv_nsec) / 1'000'000;
      if (spent >= timeout_ms) return false;
      if (!read_some(static_cast<int>(timeout_ms - spent))) continue;
      if (done(braille_, visual_)) return true;
    }
  }
  // The cells last shown, as dot numbers ("1", "12", "" for a blank).
  const std::vector<std::string>& braille() const { return braille_; }
  const std::string& visual() const { return visual_; }
  // The display's own message when no program has it.
  static bool shows_its_own(const std::vector<std::string>&, const std::string& visual) {
    return visual.rfind("no screen", 0) == 0;
  }

 private:
  // BRLTTY's API "host=127.0.0.1:N" listens on TCP port 4101 + N.
  static sockaddr_in api_address(int n) {
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(4101 + n));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
  }
  static int free_api_port() {
    std::random_device rd;
    std::mt19937 gen(rd());
    std::uniform_int_distribution<int> pick(20, 900);
    for (int tries = 0; tries < 50; ++tries) {
      int n = pick(gen);
      int s = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a = api_address(n);
      bool free = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      close(s);
      if (free) return n;
    }
    return -1;
  }

  bool connect_display(int cells) {
    std::string path = dir_ + "/vr.sock";
    for (int i = 0; i < 100; ++i) {
      struct stat st;
      if (stat(path.c_str(), &st) == 0) {
        int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a = {};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
          vr_ = s;
          press("cells " + std::to_string(cells));
          // BRLTTY shows its own content first; then the API is up too.
          return wait_braille([](const auto& b, const auto&) { return !b.empty(); }, 5000) && api_up();
        }
        close(s);
      }
      usleep(50'000);
    }
    return false;
  }

  bool api_up() {
    for (int i = 0; i < 100; ++i) {
      int s = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a = api_address(port_);
      bool up = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      close(s);
      if (up) return true;
      usleep(50'000);
    }
    return false;
  }

  bool read_some(int timeout_ms) {
    struct pollfd p = {vr_, POLLIN, 0};
    if (vr_ < 0 || poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[4096];
    ssize_t n = read(vr_, buf, sizeof buf);
    if (n <= 0) return false;
    pending_.append(buf, static_cast<size_t>(n));
    size_t nl;
    bool any = false;
    while ((nl = pending_.find('\n')) != std::string::npos) {
      std::string line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("Braille \"", 0) == 0 && line.size() >= 10) {
        braille_.clear();
        std::string body = line.substr(9, line.size() - 10);
        size_t start = 0;
        for (;;) {
          size_t bar = body.find('|', start);
          std::string cell = body.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
          cell.erase(std::remove(cell.begin(), cell.end(), ' '), cell.end());
          braille_.push_back(cell);
          if (bar == std::string::npos) break;
          start = bar + 1;
        }
        any = true;
      } else if (line.rfind("Visual \"", 0) == 0 && line.size() >= 9) {
        visual_ = line.substr(8, line.size() - 9);
      }
    }
    return any;
  }

  std::string dir_;
  int port_ = -1;
  pid_t pid_ = -1;
  int vr_ = -1;
  bool ok_ = false;
  std::string why_;
  std::string pending_;
  std::vector<std::string> braille_;
  std::string visual_;
};

}  // namespace tavo::testing
