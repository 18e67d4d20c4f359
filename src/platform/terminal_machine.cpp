#include "platform/terminal_machine.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/ppdev.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

#include "base/settings.h"
#include "platform/parport.h"
#include "platform/term_render.h"

namespace tavo {

namespace {

// What terminal_restore needs, kept where a signal handler can reach it
// without allocating.
std::atomic<bool> g_taken{false};
int g_fd = -1;
struct termios g_saved;
char g_restore[128];
size_t g_restore_len = 0;

volatile std::sig_atomic_t g_exit_signal = 0;
volatile std::sig_atomic_t g_winch = 0;
volatile std::sig_atomic_t g_cont = 0;

// SIGQUIT from outside ends the program as SIGTERM does (the terminal
// given back, no core); Ctrl+\ typed is a key.
constexpr int kFlagSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGWINCH, SIGCONT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_old_flag[std::size(kFlagSignals)];
struct sigaction g_old_crash[std::size(kCrashSignals)];
bool g_handlers = false;
bool g_process_hooks = false;
// The flag signals are held back except while waiting in ppoll(), which
// lets them in atomically: one that comes just before a wait still ends it.
sigset_t g_wait_mask;
std::terminate_handler g_prev_terminate = nullptr;
// What else must be given back when the program ends abnormally.
void (*g_exit_hooks[4])() = {};
std::atomic<int> g_exit_hook_count{0};

void run_exit_hooks() {
  int n = g_exit_hook_count.load();
  for (int i = 0; i < n; ++i)
    if (g_exit_hooks[i]) g_exit_hooks[i]();
}

void restore_at_exit() {
  terminal_restore();
  run_exit_hooks();
}

// Kitty keyboard flags: disambiguate (1), report event types (2), report
// all keys as escape codes (8), report the associated text (16).
constexpr const char* kKittyPush = "\x1b[>27u";
constexpr const char* kKittyPop = "\x1b[<u";
constexpr const char* kKittyQuery = "\x1b[?u\x1b[c";  // flags, then primary device attributes
// Without the kitty protocol, xterm's modifyOtherKeys (level 2): keys with
// modifiers that have no sequence of their own (Shift+Enter, Ctrl+Shift+a)
// come as CSI 27;m;code~ or CSI code;m u. The reset without a value gives
// the terminal its own setting back.
constexpr const char* kModifiedKeys = "\x1b[>4;2m";
constexpr const char* kModifiedKeysReset = "\x1b[>4m";
// Alternate screen, no autowrap (a glyph in column 80 must not scroll),
// cursor hidden until the first frame, which clears the screen itself.
constexpr const char* kEnter = "\x1b[?1049h\x1b[?7l\x1b[?25l";
constexpr const char* kKeypadApplication = "\x1b=";
constexpr const char* kKeypadNumeric = "\x1b>";
// Plain colours, autowrap on, the terminal's own cursor shape, cursor
// shown, the normal screen with the user's shell output.
constexpr const char* kLeave = "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[?1049l";

void write_fully(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        struct pollfd pfd = {fd, POLLOUT, 0};
        if (::poll(&pfd, 1, 1000) > 0) continue;
      }
      return;  // the terminal is gone: nothing more to do
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void set_restore_sequence(bool kitty, bool modified_keys) {
  std::string s = kitty ? kKittyPop : kKeypadNumeric;
  if (modified_keys) s = kModifiedKeysReset + s;
  s += kLeave;
  g_restore_len = 0;
  std::memcpy(g_restore, s.data(), s.size());
  g_restore_len = s.size();
}

void on_flag_signal(int sig) {
  switch (sig) {
    case SIGINT: run.stop_key = 1; break;  // Ctrl-C from outside: the editor's stop key
    case SIGWINCH: g_winch = 1; break;
    case SIGCONT: g_cont = 1; break;
    default: g_exit_signal = sig; break;  // SIGTERM, SIGHUP, SIGQUIT: ended at the next wait
  }
}

void on_crash_signal(int sig) {
  terminal_restore();
  run_exit_hooks();
  for (size_t i = 0; i < std::size(kCrashSignals); ++i)
    if (kCrashSignals[i] == sig) sigaction(sig, &g_old_crash[i], nullptr);
  raise(sig);
}

[[noreturn]] void on_terminate() {
  terminal_restore();
  run_exit_hooks();
  if (g_prev_terminate) g_prev_terminate();
  std::abort();
}

void install_handlers() {
  if (!g_process_hooks) {
    // Once per process: these stay, and do nothing once the terminal is back.
    std::atexit(restore_at_exit);
    g_prev_terminate = std::set_terminate(on_terminate);
    g_process_hooks = true;
  }
  if (g_handlers) return;
  struct sigaction sa = {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = on_flag_signal;
  sa.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kFlagSignals); ++i) sigaction(kFlagSignals[i], &sa, &g_old_flag[i]);
  sa.sa_handler = on_crash_signal;
  sa.sa_flags = SA_NODEFER;
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &sa, &g_old_crash[i]);
  sigset_t flags;
  sigemptyset(&flags);
  for (int sig : kFlagSignals) sigaddset(&flags, sig);
  sigprocmask(SIG_BLOCK, &flags, &g_wait_mask);
  for (int sig : kFlagSignals) sigdelset(&g_wait_mask, sig);
  g_handlers = true;
}

void remove_handlers() {
  if (!g_handlers) return;
  sigprocmask(SIG_SETMASK, &g_wait_mask, nullptr);
  for (size_t i = 0; i < std::size(kFlagSignals); ++i) sigaction(kFlagSignals[i], &g_old_flag[i], nullptr);
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &g_old_crash[i], nullptr);
  g_handlers = false;
}

struct termios raw_mode(const struct termios& cooked) {
  struct termios t = cooked;
  // Input: a break is no interrupt; CR stays CR (the Enter key); no CR/NL
  // changes; no parity marking, checking or stripping (UTF-8 needs all
  // eight bits); no XON/XOFF, so Ctrl-S and Ctrl-Q reach the editor.
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | INPCK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  // Output exactly as written: every position is placed explicitly.
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // Eight data bits, no parity.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  // No echo, no line editing, and ISIG off: Ctrl-C, Ctrl-\ and Ctrl-Z are
  // keys (Ctrl-C must never end the program); no Ctrl-V literal-next.
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // read() returns as soon as one byte is there; poll() does the waiting.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

bool terminal_size(int fd, int* cols, int* rows) {
  struct winsize ws = {};
  if (ioctl(fd, TIOCGWINSZ, &ws) < 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  *cols = ws.ws_col;
  *rows = ws.ws_row;
  return true;
}

bool writable_now(int fd) {
  struct pollfd pfd = {fd, POLLOUT, 0};
  return ::poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLOUT);
}

}  // namespace

void terminal_restore() {
  if (!g_taken.exchange(false)) return;
  int saved_errno = errno;
  write_fully(g_fd, g_restore, g_restore_len);
  // Unread input goes too: it would reach the shell as stray escape codes.
  tcsetattr(g_fd, TCSAFLUSH, &g_saved);
  errno = saved_errno;
}

void terminal_on_exit(void (*hook)()) {
  int n = g_exit_hook_count.load();
  for (int i = 0; i < n; ++i)
    if (g_exit_hooks[i] == hook) return;
  if (n >= static_cast<int>(std::size(g_exit_hooks))) return;
  g_exit_hooks[n] = hook;
  g_exit_hook_count.store(n + 1);
}

TerminalOptions TerminalOptions::from_env() {
  TerminalOptions o;
  if (const char* p = std::getenv("TAVO_LPT")) o.lpt_path = p;
  if (const char* p = std::getenv("TAVO_SERIAL")) o.serial_path = p;
  if (const char* p = std::getenv("TAVO_KITTY")) o.kitty = std::strcmp(p, "0") != 0;
  if (const char* p = std::getenv("TAVO_BCE")) o.bce = std::strcmp(p, "0") != 0;
  return o;
}

TerminalMachine::TerminalMachine(TerminalOptions opt)
    : opt_(std::move(opt)), decoder_(static_cast<uint64_t>(std::max(opt_.esc_timeout_ms, 1)) * 1000) {}

TerminalMachine::~TerminalMachine() { close(); }

bool TerminalMachine::open() {
  if (open_) return true;
  fd_ = ::open(opt_.tty_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0 || !isatty(fd_)) {
    std::fprintf(stderr, "tavo: no terminal at %s: %s\n", opt_.tty_path.c_str(),
                 std::strerror(fd_ < 0 ? errno : ENOTTY));
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return false;
  }
  int cols = SCREEN_W, rows = SCREEN_H;
  if (terminal_size(fd_, &cols, &rows) && (cols < SCREEN_W || rows < SCREEN_H)) {
    std::fprintf(stderr, "tavo: %s\n", too_small_message(cols, rows).c_str());
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  if (tcgetattr(fd_, &g_saved) < 0) {
    std::fprintf(stderr, "tavo: cannot read the terminal modes: %s\n", std::strerror(errno));
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  cols_ = cols;
  rows_ = rows;
  open_lpt();  // before the screen is taken, so that a warning stays readable
  g_fd = fd_;
  install_handlers();
  kitty_ = false;
  modified_keys_ = false;
  take_terminal();
  open_ = true;
  suspended_ = false;
  forget_screen();
  term_.cursor_visible = 0;  // as entering left it
  too_small_ = false;
  if (opt_.kitty) {
    // Answered while the program starts: taken whenever input is read,
    // waited for only where the answer is needed (finish_query).
    write_out(kKittyQuery);
    query_pending_ = true;
    kitty_answered_ = false;
    query_until_us_ = now_us() + static_cast<uint64_t>(std::max(opt_.query_timeout_ms, 0)) * 1000;
  } else {
    settle_query(false);
  }
  return true;
}

void TerminalMachine::take_terminal() {
  struct termios raw = raw_mode(g_saved);
  tcsetattr(fd_, TCSADRAIN, &raw);
  set_restore_sequence(kitty_, modified_keys_);
  g_taken = true;
  write_out(kEnter);
}

void TerminalMachine::forget_screen() {
  term_ = TermState{};
  term_.bce = opt_.bce;
}

void TerminalMachine::finish_query() {
  while (query_pending_) {
    uint64_t now = now_us();
    if (now >= query_until_us_ || g_exit_signal) {
      settle_query(kitty_answered_);
      break;
    }
    pump(static_cast<int64_t>(query_until_us_ - now));  // settles on the answer
  }
}

void TerminalMachine::settle_query(bool kitty) {
  query_pending_ = false;
  kitty_ = kitty;
  modified_keys_ = !kitty;
  decoder_.set_escape_unambiguous(kitty);
  set_restore_sequence(kitty_, modified_keys_);  // before the request: undoing what was not done is harmless
  write_out(key_modes());
}

std::string TerminalMachine::key_modes() const {
  if (kitty_) return kKittyPush;
  // Keypad keys distinct where the terminal can.
  std::string s = kKeypadApplication;
  if (modified_keys_) s += kModifiedKeys;
  return s;
}

bool TerminalMachine::reports_releases() const {
  // Asked before any key was read: the answer is needed now.
  if (query_pending_) const_cast<TerminalMachine*>(this)->finish_query();
  return kitty_;
}

void TerminalMachine::close() {
  query_pending_ = false;
  if (open_) {
    terminal_restore();
    remove_handlers();
    ::close(fd_);
    fd_ = -1;
    g_fd = -1;
    open_ = false;
  }
  if (lpt_fd_ >= 0) {
    if (lpt_kind_ == PortKind::Parport) ioctl(lpt_fd_, PPRELEASE);
    ::close(lpt_fd_);
    lpt_fd_ = -1;
    lpt_kind_ = PortKind::None;
  }
  serial_close();
}

void TerminalMachine::write_out(const std::string& bytes) {
  if (fd_ >= 0 && !bytes.empty()) write_fully(fd_, bytes.data(), bytes.size());
}

void TerminalMachine::check_signals() {
  if (g_handlers && !g_exit_signal) {
    // With keys queued no wait lets the held-back signals in: a SIGTERM
    // that waits must still end the program now.
    sigset_t pending;
    if (sigpending(&pending) == 0 && (sigismember(&pending, SIGTERM) || sigismember(&pending, SIGHUP) ||
                                         sigismember(&pending, SIGQUIT))) {
      sigset_t old;
      sigprocmask(SIG_SETMASK, &g_wait_mask, &old);
      sigprocmask(SIG_SETMASK, &old, nullptr);
    }
  }
  if (g_exit_signal) {
    int sig = g_exit_signal;
    run_ending_hook();
    terminal_restore();
    run_exit_hooks();
    std::exit(128 + sig);
  }
  if (!open_ || suspended_) return;
  if (g_cont) {
    // Stopped and continued: the shell may have set its own modes meanwhile.
    g_cont = 0;
    struct termios raw = raw_mode(g_saved);
    tcsetattr(fd_, TCSADRAIN, &raw);
    // And may have turned the modified keys off (the kitty flags are a
    // stack: pushing them again would leave one behind at the end).
    if (modified_keys_) write_out(key_modes());
    g_winch = 1;
  }
  if (g_winch) {
    g_winch = 0;
    handle_resize();
  }
}

void TerminalMachine::handle_resize() {
  int cols = cols_, rows = rows_;
  terminal_size(fd_, &cols, &rows);
  bool small = cols < SCREEN_W || rows < SCREEN_H;
  if (small) {
    if (!too_small_ || cols != cols_ || rows != rows_) write_out(render_too_small(cols, rows));
  }
  cols_ = cols;
  rows_ = rows;
  too_small_ = small;
  forget_screen();
  if (!small && have_latest_) draw(latest_);
}

void TerminalMachine::draw(const ScreenModel& screen) {
  write_out(render_update(term_, screen));
}

void TerminalMachine::present(const ScreenModel& screen) {
  latest_ = screen;
  have_latest_ = true;
  if (!open_ || suspended_) return;
  check_signals();
  if (!too_small_) draw(screen);
}

void TerminalMachine::read_tty() {
  char buf[4096];
  ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n > 0) {
    decoder_.feed(buf, static_cast<size_t>(n), now_us());
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    g_exit_signal = SIGHUP;  // the terminal went away
  }
}

void TerminalMachine::read_serial() {
  // A line that went away (EIO, hang-up) is not read again: poll would
  // report it at once, every time, and the wait would spin.
  uint8_t buf[512];
  while (size_t n = serial_port_.read(buf, sizeof buf)) serial_in_.insert(serial_in_.end(), buf, buf + n);
}

void TerminalMachine::pump(int64_t timeout_us) {
  if (fd_ < 0) return;
  struct pollfd fds[3];
  nfds_t n = 0;
  fds[n++] = {fd_, POLLIN, 0};
  const int serial_at = serial_port_.is_open() && !serial_port_.lost() ? static_cast<int>(n++) : -1;
  if (serial_at >= 0) fds[serial_at] = {serial_port_.fd(), POLLIN, 0};
  const int watch_at = watch_fd_ >= 0 ? static_cast<int>(n++) : -1;
  if (watch_at >= 0) fds[watch_at] = {watch_fd_, POLLIN, 0};
  struct timespec ts;
  if (timeout_us >= 0) {
    ts.tv_sec = static_cast<time_t>(timeout_us / 1'000'000);
    ts.tv_nsec = static_cast<long>((timeout_us % 1'000'000) * 1000);
  }
  int r = ppoll(fds, n, timeout_us >= 0 ? &ts : nullptr, g_handlers ? &g_wait_mask : nullptr);
  if (r > 0) {
    if (fds[0].revents & POLLIN)
      read_tty();
    else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
      g_exit_signal = SIGHUP;
    // A hang-up is read too: the read tells the line is gone, and the
    // wait ends so that its user hears of it.
    if (serial_at >= 0 && fds[serial_at].revents) {
      read_serial();
      if (serial_port_.lost()) serial_gone_news_ = true;
    }
    if (watch_at >= 0 && fds[watch_at].revents) {
      watch_ready_ = true;
      // Its owner finds the failure when it reads; until then it is not
      // watched, or the wait would end at once, again and again.
      if (!(fds[watch_at].revents & POLLIN)) watch_fd_ = -1;
    }
  }
  decoder_.tick(now_us());
  KeyEvent ev;
  while (decoder_.next_event(ev)) {
    track_mods(ev);
    keys_.push_back(ev);
  }
  TermResponse answer;
  while (decoder_.next_response(answer)) {
    if (!query_pending_) continue;  // late, or not asked for
    if (answer.kind == TermResponse::KittyFlags) kitty_answered_ = true;
    if (answer.kind == TermResponse::DeviceAttributes) settle_query(kitty_answered_);  // answered last
  }
  if (query_pending_ && now_us() >= query_until_us_) settle_query(kitty_answered_);  // no answer in time
}

bool TerminalMachine::peek_key(KeyEvent& ev) {
  check_signals();
  if (keys_.empty()) pump(0);
  if (keys_.empty()) return false;
  ev = keys_.front();
  return true;
}

bool TerminalMachine::poll_key(KeyEvent& ev) {
  if (!peek_key(ev)) return false;
  keys_.pop_front();
  return true;
}

bool TerminalMachine::wait_input(int64_t timeout_us) {
  const uint64_t start = now_us();
  for (;;) {
    check_signals();
    if (!keys_.empty() || !serial_in_.empty()) return true;
    if (watch_ready_ || serial_gone_news_) {
      watch_ready_ = serial_gone_news_ = false;
      return true;
    }
    uint64_t now = now_us();
    int64_t left = -1;
    if (timeout_us >= 0) {
      uint64_t spent = now - start;
      if (spent >= static_cast<uint64_t>(timeout_us)) return false;
      left = timeout_us - static_cast<int64_t>(spent);
    }
    for (uint64_t dl : {decoder_.deadline_us(), query_pending_ ? query_until_us_ : 0}) {
      if (dl == 0) continue;
      int64_t d = dl > now ? static_cast<int64_t>(dl - now) : 0;
      left = left < 0 ? d : std::min(left, d);
    }
    pump(left);
  }
}

void TerminalMachine::track_mods(const KeyEvent& ev) {
  if (!kitty_) return;
  auto bit = [](Key k) { return static_cast<uint16_t>(1u << (static_cast<int>(k) - static_cast<int>(Key::ShiftL))); };
  switch (ev.key) {
    case Key::ShiftL: case Key::ShiftR: case Key::CtrlL: case Key::CtrlR: case Key::AltL: case Key::AltR:
      if (ev.kind == KeyKind::Release)
        mods_down_ &= static_cast<uint16_t>(~bit(ev.key));
      else
        mods_down_ |= bit(ev.key);
      return;
    default: break;
  }
  // Any other key says which modifiers are down: it corrects a release
  // that was lost (the window lost the focus, say).
  const struct {
    uint8_t mod;
    Key l, r;
  } kinds[] = {{MOD_SHIFT, Key::ShiftL, Key::ShiftR}, {MOD_CTRL, Key::CtrlL, Key::CtrlR}, {MOD_ALT, Key::AltL, Key::AltR}};
  for (const auto& k : kinds) {
    uint16_t both = bit(k.l) | bit(k.r);
    if (!(ev.mods & k.mod))
      mods_down_ &= static_cast<uint16_t>(~both);
    else if (!(mods_down_ & both))
      mods_down_ |= bit(k.l);
  }
}

uint8_t TerminalMachine::held_mods() {
  if (!kitty_) return 0;  // plain terminals do not say, and before the answer nothing is known
  pump(0);
  auto down = [&](Key a, Key b) {
    return (mods_down_ >> (static_cast<int>(a) - static_cast<int>(Key::ShiftL)) & 1) ||
           (mods_down_ >> (static_cast<int>(b) - static_cast<int>(Key::ShiftL)) & 1);
  };
  uint8_t m = 0;
  if (down(Key::ShiftL, Key::ShiftR)) m |= MOD_SHIFT;
  if (down(Key::CtrlL, Key::CtrlR)) m |= MOD_CTRL;
  if (down(Key::AltL, Key::AltR)) m |= MOD_ALT;
  return m;
}

uint64_t TerminalMachine::now_us() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1'000'000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

void TerminalMachine::sleep_us(uint64_t us) {
  uint64_t until = now_us() + us;
  struct timespec ts;
  ts.tv_sec = static_cast<time_t>(until / 1'000'000);
  ts.tv_nsec = static_cast<long>((until % 1'000'000) * 1000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) check_signals();
  check_signals();
}

void TerminalMachine::bell(int count) {
  count = std::clamp(count, 0, 9);
  for (int i = 0; i < count; ++i) {
    if (i > 0) sleep_us(120'000);  // far enough apart to be heard as so many
    write_out("\a");
  }
}

void TerminalMachine::tone(int units) {
  if (units > 0) write_out("\a");
}

void TerminalMachine::suspend() {
  if (!open_ || suspended_) return;
  finish_query();  // what to give back depends on the answer
  terminal_restore();
  suspended_ = true;
}

void TerminalMachine::resume() {
  if (!open_ || !suspended_) return;
  take_terminal();
  write_out(key_modes());
  decoder_.reset();
  keys_.clear();
  mods_down_ = 0;
  suspended_ = false;
  forget_screen();
  g_winch = 1;  // the window may have changed meanwhile
}

void TerminalMachine::write_suspended(const std::string& utf8) {
  if (!open_ || !suspended_) return;
  write_fully(fd_, utf8.data(), utf8.size());
}

void TerminalMachine::wait_key_suspended() {
  if (!open_ || !suspended_) return;
  // One key, without echo and without waiting for Enter; the modes the
  // user's shell had come back afterwards.
  struct termios now;
  if (tcgetattr(fd_, &now) != 0) return;
  struct termios key = now;
  key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  key.c_cc[VMIN] = 1;
  key.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSANOW, &key);
  // The held-back signals are let in while it waits: a SIGTERM or SIGHUP
  // here still ends the program.
  for (;;) {
    struct pollfd p{fd_, POLLIN, 0};
    int r = ::ppoll(&p, 1, nullptr, g_handlers ? &g_wait_mask : nullptr);
    if (g_exit_signal) break;
    if (r < 0 && errno == EINTR) continue;
    char c;
    if (r < 0 || ::read(fd_, &c, 1) >= 0 || errno != EINTR) break;
  }
  tcsetattr(fd_, TCSAFLUSH, &now);
}

// The printer port.

namespace {

// A file whose first record has the document header's shape: 514 bytes,
// CR LF at 512, two-digit geometry before it.
bool holds_document(const char* path) {
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char head[514];
  ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  if (n != static_cast<ssize_t>(sizeof head) || head[512] != '\r' || head[513] != '\n') return false;
  for (int i = 504; i < 512; ++i)
    if (head[i] < '0' || head[i] > '9') return false;
  return true;
}

}  // namespace

void TerminalMachine::open_lpt() {
  if (opt_.lpt_path.empty()) return;
  const char* path = opt_.lpt_path.c_str();
  struct stat st;
  bool exists = ::stat(path, &st) == 0;
  int fd = -1;
  PortKind kind = PortKind::File;
  if (exists && S_ISCHR(st.st_mode)) {
    fd = ::open(path, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fd = ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      int status;
      if (ioctl(fd, PPCLAIM) == 0) {
        kind = PortKind::Parport;
        unsigned char idle = kParportIdle;
        ioctl(fd, PPWCONTROL, &idle);
      } else if (ioctl(fd, LPGETSTATUS, &status) == 0) {
        kind = PortKind::LineDevice;
      } else {
        kind = PortKind::Device;
      }
    }
  } else if (exists && S_ISFIFO(st.st_mode)) {
    // Read-write, so that opening never waits for a reader and writing
    // never fails for the lack of one; a full pipe is a busy port.
    fd = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    kind = PortKind::Fifo;
  } else if (exists && !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "tavo: TAVO_LPT: %s is neither a device, a FIFO nor a file\n", path);
    return;
  } else {
    if (exists && holds_document(path)) {
      // A port named by mistake must not have speech appended to a document.
      std::fprintf(stderr, "tavo: TAVO_LPT: %s is a braille document, not a port\n", path);
      return;
    }
    fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  }
  if (fd < 0) {
    std::fprintf(stderr, "tavo: TAVO_LPT: cannot open %s: %s\n", path, std::strerror(errno));
    return;
  }
  lpt_fd_ = fd;
  lpt_kind_ = kind;
}

bool TerminalMachine::lpt_busy() {
  switch (lpt_kind_) {
    case PortKind::Parport: {
      unsigned char status = 0;
      if (ioctl(lpt_fd_, PPRSTATUS, &status) < 0) return true;
      return parport_busy(status);
    }
    case PortKind::LineDevice: {
      int status = 0;
      if (ioctl(lpt_fd_, LPGETSTATUS, &status) < 0) return true;
      return parport_busy(static_cast<uint8_t>(status));
    }
    case PortKind::Device: return !writable_now(lpt_fd_);
    case PortKind::Fifo: {
      // poll() calls a pipe writable only with PIPE_BUF bytes free; one
      // byte would still go in, so count what is queued instead.
      int queued = 0;
      int size = fcntl(lpt_fd_, F_GETPIPE_SZ);
      if (size <= 0 || ioctl(lpt_fd_, FIONREAD, &queued) < 0) return !writable_now(lpt_fd_);
      return queued >= size;
    }
    case PortKind::File:
    case PortKind::None: return false;
  }
  return false;
}

bool TerminalMachine::lpt_write(uint8_t byte) {
  if (lpt_kind_ == PortKind::None) return false;
  if (lpt_kind_ == PortKind::Parport) {
    ParportStep steps[kParportSteps];
    parport_byte_steps(byte, steps);
    for (const ParportStep& s : steps) {
      unsigned char v = s.value;
      if (ioctl(lpt_fd_, s.data ? PPWDATA : PPWCONTROL, &v) < 0) return false;
    }
    return true;
  }
  for (;;) {
    ssize_t w = ::write(lpt_fd_, &byte, 1);
    if (w == 1) return true;
    if (w < 0 && errno == EINTR) continue;
    return false;  // busy (EAGAIN) or broken
  }
}

// The serial port.

bool TerminalMachine::serial_open(int baud) {
  serial_close();
  if (opt_.serial_path.empty()) return false;
  const char* path = opt_.serial_path.c_str();
  struct stat st;
  bool device = ::stat(path, &st) == 0 && S_ISCHR(st.st_mode);
  if (device) {
    int fd = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool tty = isatty(fd);
    if (tty) {
      ::close(fd);
      return serial_port_.open(opt_.serial_path, baud).empty();
    }
    // Another character device takes the bytes as it is.
    serial_sink_fd_ = fd;
    return true;
  }
  // A file takes what is sent; nothing comes back from it.
  serial_sink_fd_ = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  return serial_sink_fd_ >= 0;
}

void TerminalMachine::serial_close() {
  serial_port_.close();
  if (serial_sink_fd_ >= 0) ::close(serial_sink_fd_);
  serial_sink_fd_ = -1;
  serial_in_.clear();
}

bool TerminalMachine::serial_send(uint8_t byte) {
  if (serial_port_.is_open()) return serial_port_.send(byte) == SerialPort::Send::Sent;
  if (serial_sink_fd_ < 0) return false;
  for (int tries = 0; tries < 3;) {
    ssize_t w = ::write(serial_sink_fd_, &byte, 1);
    if (w == 1) return true;
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno != EAGAIN) return false;
    struct pollfd pfd = {serial_sink_fd_, POLLOUT, 0};
    ::poll(&pfd, 1, 1000);
    ++tries;
  }
  return false;
}

int TerminalMachine::serial_available() {
  read_serial();
  return static_cast<int>(serial_in_.size());
}

int TerminalMachine::serial_read() {
  if (serial_in_.empty()) read_serial();
  if (serial_in_.empty()) return -1;
  int b = serial_in_.front();
  serial_in_.pop_front();
  return b;
}

}  // namespace tavo
