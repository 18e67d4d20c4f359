#include "display/brlapi_display.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "braille/cell_code.h"
#include "platform/cp932.h"

#ifdef TAVO_HAVE_BRLAPI
#include <brlapi.h>
#endif

#ifdef __SANITIZE_ADDRESS__
// Entering tty mode while the program's character locale is "C" makes
// libbrlapi build a locale from the environment that it never frees (240
// bytes per handle). That leak is the library's; ours are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libbrlapi.so\n"; }
#endif

namespace tavo {

namespace {

// The connection brlapi_restore shuts down; -1 when there is none.
std::atomic<int> g_restore_fd{-1};

constexpr int kLineMax = 80;

}  // namespace

bool brlapi_requested() {
  const char* v = std::getenv("TAVO_BRAILLE");
  return v && std::strcmp(v, "brlapi") == 0;
}

void brlapi_restore() {
  int fd = g_restore_fd.exchange(-1);
  // BRLTTY takes the display back as soon as the connection ends.
  if (fd >= 0) shutdown(fd, SHUT_RDWR);
}

std::vector<uint8_t> BrlapiDisplay::window() const {
  std::vector<uint8_t> w(static_cast<size_t>(width_), ' ');
  for (int i = 0; i < width_; ++i) {
    size_t k = static_cast<size_t>(pan_ + i);
    if (k < line_.size()) w[i] = line_[k];
  }
  return w;
}

void BrlapiDisplay::pan_to_cursor() {
  if (width_ <= 0) return;
  if (cursor_ < 0) {
    if (pan_ >= static_cast<int>(line_.size())) pan_ = 0;
    return;
  }
  if (cursor_ < pan_ || cursor_ >= pan_ + width_) pan_ = cursor_ / width_ * width_;
}

bool BrlapiDisplay::show_line(const uint8_t* cells, int dx, int x_ofs, bool cursor) {
  line_.clear();
  for (int i = 0; i < kLineMax && cells[i]; ++i) line_.push_back(cells[i]);
  x_ofs_ = x_ofs;
  cursor_ = cursor ? dx - 1 + x_ofs : -1;
  if (cursor_ < -1) cursor_ = -1;
  pan_to_cursor();
  return write_window();
}

bool BrlapiDisplay::show_data(const uint8_t* buf, const BnPosition& pos, int pg_mode, bool cursor) {
  uint8_t line[41];
  if (bn_position_line(buf, pg_mode, pos, line)) return show_line(line, pos.dx, 0, cursor);
  return show_line(buf, pos.dx, 0, cursor);
}

bool BrlapiDisplay::show_message(const char* fmt, MsgArg arg) {
  char text[80];
  format1(text, sizeof text, fmt, arg);
  uint8_t cells[BN_TEXT_MAX + 1];
  conv_asc2nabcc(text, cells);
  pan_ = 0;
  return show_line(cells, 1, 0, false);
}

bool BrlapiDisplay::take_lost_notice() {
  if (!lost_ || lost_noticed_) return false;
  lost_noticed_ = true;
  return true;
}

#ifdef TAVO_HAVE_BRLAPI

namespace {

// The library's functions, checked against its header.
struct BrlapiApi {
  void* lib = nullptr;
  decltype(&brlapi_getHandleSize) handle_size = nullptr;
  decltype(&brlapi__openConnection) open = nullptr;
  decltype(&brlapi__closeConnection) close = nullptr;
  decltype(&brlapi__getDisplaySize) display_size = nullptr;
  decltype(&brlapi__enterTtyMode) enter_tty = nullptr;
  decltype(&brlapi__enterTtyModeWithPath) enter_tty_path = nullptr;
  decltype(&brlapi__leaveTtyMode) leave_tty = nullptr;
  decltype(&brlapi__write) write = nullptr;
  decltype(&brlapi__readKeyWithTimeout) read_key = nullptr;
  decltype(&brlapi__getFileDescriptor) file_descriptor = nullptr;
  decltype(&brlapi__setExceptionHandler) set_exception_handler = nullptr;
  decltype(&brlapi_error_location) error_location = nullptr;
  decltype(&brlapi_strerror_r) strerror_r = nullptr;

  template <typename F>
  bool sym(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
  }

  bool load(const std::string& name, std::string& why) {
    // Kept loaded once opened: the library keeps state of its own (a
    // locale made for each tty it enters, never freed), and a library
    // unloaded under that state would leave it unnamed in leak reports.
    lib = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!lib) {
      why = "the BrlAPI client library (" + name + ") is not installed";
      return false;
    }
    if (sym(handle_size, "brlapi_getHandleSize") && sym(open, "brlapi__openConnection") &&
        sym(close, "brlapi__closeConnection") && sym(display_size, "brlapi__getDisplaySize") &&
        sym(enter_tty, "brlapi__enterTtyMode") && sym(enter_tty_path, "brlapi__enterTtyModeWithPath") &&
        sym(leave_tty, "brlapi__leaveTtyMode") && sym(write, "brlapi__write") &&
        sym(read_key, "brlapi__readKeyWithTimeout") && sym(file_descriptor, "brlapi__getFileDescriptor") &&
        sym(set_exception_handler, "brlapi__setExceptionHandler") &&
        sym(error_location, "brlapi_error_location") && sym(strerror_r, "brlapi_strerror_r"))
      return true;
    why = "the BrlAPI client library lacks a needed function";
    unload();
    return false;
  }
  void unload() {
    if (lib) dlclose(lib);
    lib = nullptr;
  }
  std::string error() const {
    char buf[256] = "";
    strerror_r(error_location(), buf, sizeof buf);
    return buf;
  }
};

// The library writes to its socket unguarded: a BRLTTY that went away must
// not end the editor with SIGPIPE. The signal is held back around each
// call, and one the call raised is taken before it is let through.
template <typename F>
int without_sigpipe(F&& call) {
  sigset_t pipe, old;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &old);
  int r = call();
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGPIPE) && !sigismember(&old, SIGPIPE)) {
    struct timespec none = {0, 0};
    sigtimedwait(&pipe, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return r;
}

// The library's handle sits behind a pointer to its owner, so that the
// exception handler can find it.
constexpr size_t kHeader = alignof(std::max_align_t) > sizeof(void*) ? alignof(std::max_align_t) : sizeof(void*);

}  // namespace

struct BrlapiDisplay::Handle {
  BrlapiApi api;
  void* block = nullptr;
  brlapi_handle_t* h = nullptr;
  bool connected = false;
  bool broken = false;
  int error = 0;

  static void BRLAPI_STDCALL on_exception(brlapi_handle_t* handle, int error, brlapi_packetType_t,
                                          const void*, size_t) {
    Handle* self = *reinterpret_cast<Handle**>(reinterpret_cast<char*>(handle) - kHeader);
    self->broken = true;
    self->error = error;
  }
};

std::unique_ptr<BrlapiDisplay> BrlapiDisplay::open(std::string& why, const BrlapiOptions& opt) {
  std::unique_ptr<BrlapiDisplay> d(new BrlapiDisplay);
  d->h_ = new Handle;
  Handle& k = *d->h_;
  if (!k.api.load(opt.library, why)) return nullptr;
  k.block = std::calloc(1, kHeader + k.api.handle_size());
  if (!k.block) {
    why = "no memory for the BrlAPI connection";
    return nullptr;
  }
  *static_cast<Handle**>(k.block) = &k;
  k.h = reinterpret_cast<brlapi_handle_t*>(static_cast<char*>(k.block) + kHeader);

  brlapi_connectionSettings_t want = {};
  want.host = opt.host.empty() ? nullptr : const_cast<char*>(opt.host.c_str());
  want.auth = opt.auth.empty() ? nullptr : const_cast<char*>(opt.auth.c_str());
  int fd = without_sigpipe([&] { return static_cast<int>(k.api.open(k.h, &want, nullptr)); });
  if (fd < 0) {
    why = "BRLTTY is not running or refuses the connection (" + k.api.error() + ")";
    return nullptr;
  }
  k.connected = true;
  k.api.set_exception_handler(k.h, &Handle::on_exception);

  unsigned x = 0, y = 0;
  if (without_sigpipe([&] { return k.api.display_size(k.h, &x, &y); }) < 0 || x == 0) {
    why = x == 0 && !k.broken ? "BRLTTY has no braille display" : "BRLTTY gave no display size (" + k.api.error() + ")";
    return nullptr;
  }
  d->width_ = static_cast<int>(x);
  if (!d->take_tty()) {
    why = "BRLTTY would not give the display to the editor (" + k.api.error() + ")";
    return nullptr;
  }
  g_restore_fd.store(fd);
  return d;
}

bool BrlapiDisplay::take_tty() {
  Handle& k = *h_;
  // The terminal's own tty where BRLTTY can tell it; otherwise (no screen
  // driver, or a terminal BRLTTY cannot place) the top of its tty tree.
  int r = without_sigpipe([&] { return k.api.enter_tty(k.h, BRLAPI_TTY_DEFAULT, nullptr); });
  if (r < 0 && !k.broken) r = without_sigpipe([&] { return k.api.enter_tty_path(k.h, nullptr, 0, nullptr); });
  tty_ = r >= 0 && !k.broken;
  return tty_;
}

BrlapiDisplay::~BrlapiDisplay() {
  if (!h_) return;
  Handle& k = *h_;
  if (k.connected) {
    int fd = k.api.file_descriptor(k.h);
    int expected = fd;
    g_restore_fd.compare_exchange_strong(expected, -1);
    if (tty_ && !lost_ && !k.broken) without_sigpipe([&] { return k.api.leave_tty(k.h); });
    without_sigpipe([&] {
      k.api.close(k.h);
      return 0;
    });
  }
  std::free(k.block);
  k.api.unload();
  delete h_;
}

void BrlapiDisplay::fail(const char* what) {
  if (lost_) return;
  lost_ = true;
  lost_reason_ = std::string(what) + " (" + h_->api.error() + ")";
}

int BrlapiDisplay::fd() const {
  if (lost_ || !h_->connected) return -1;
  return h_->api.file_descriptor(h_->h);
}

bool BrlapiDisplay::write_window() {
  if (lost_ || !tty_) return false;
  std::vector<uint8_t> cells = window();
  int cur = cursor_ >= pan_ && cursor_ < pan_ + width_ ? cursor_ - pan_ + 1 : BRLAPI_CURSOR_OFF;
  if (cells == written_ && cur == written_cursor_) return true;
  // The dots are the cells' own: the text (the cells as NABCC characters,
  // for a visual display) is masked off and the dots put in their place.
  std::string text(cells.size(), ' ');
  std::vector<unsigned char> none(cells.size(), 0), dots(cells.size(), 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!is_cell(cells[i])) continue;
    text[i] = static_cast<char>(cells[i]);
    dots[i] = cell_dots(cells[i]);
  }
  brlapi_writeArguments_t w = BRLAPI_WRITEARGUMENTS_INITIALIZER;
  w.regionBegin = 1;
  w.regionSize = static_cast<int>(cells.size());
  w.text = text.data();
  w.textSize = static_cast<int>(text.size());
  w.andMask = none.data();
  w.orMask = dots.data();
  w.cursor = cur;
  Handle& k = *h_;
  if (without_sigpipe([&] { return k.api.write(k.h, &w); }) < 0 || k.broken) {
    fail("BRLTTY stopped taking the display's content");
    return false;
  }
  written_ = cells;
  written_cursor_ = cur;
  return true;
}

bool BrlapiDisplay::handle_code(uint64_t code, BrlKey& key) {
  key = BrlKey();
  const int len = static_cast<int>(line_.size());
  if ((code & BRLAPI_KEY_TYPE_MASK) == BRLAPI_KEY_TYPE_CMD) {
    const uint64_t block = code & BRLAPI_KEY_CMD_BLK_MASK;
    const int arg = static_cast<int>(code & BRLAPI_KEY_CMD_ARG_MASK);
    if (block == BRLAPI_KEY_CMD_ROUTE) {
      int column = pan_ + arg + 1 - x_ofs_;
      if (column < 1) return false;  // a routing key over the prompt
      key.kind = BrlKey::Route;
      key.column = column;
      return true;
    }
    if (block == BRLAPI_KEY_CMD_PASSDOTS) {
      key.kind = BrlKey::Cell;
      key.cell = keyin_table[arg & 0x3F] ? keyin_table[arg & 0x3F] : CELL_BLANK;
      return true;
    }
    if (block != 0) return false;
    const int end = std::max(len, cursor_ + 1);
    switch (code & BRLAPI_KEY_CODE_MASK) {
      case BRLAPI_KEY_CMD_LNUP: key.kind = BrlKey::Key, key.code = 30; return true;
      case BRLAPI_KEY_CMD_LNDN: key.kind = BrlKey::Key, key.code = 31; return true;
      case BRLAPI_KEY_CMD_FWINLT:
      case BRLAPI_KEY_CMD_FWINLTSKIP:
        if (pan_ > 0) pan_ = std::max(0, pan_ - width_);
        break;
      case BRLAPI_KEY_CMD_FWINRT:
      case BRLAPI_KEY_CMD_FWINRTSKIP:
        if (pan_ + width_ < end) pan_ += width_;
        break;
      case BRLAPI_KEY_CMD_LNBEG: pan_ = 0; break;
      case BRLAPI_KEY_CMD_LNEND: pan_ = end > width_ ? (end - 1) / width_ * width_ : 0; break;
      case BRLAPI_KEY_CMD_HOME:
      case BRLAPI_KEY_CMD_RETURN: pan_to_cursor(); break;
      default: return false;
    }
    write_window();
    return false;
  }
  // A key symbol: a character, or one of the editing keys.
  const uint64_t sym = code & BRLAPI_KEY_CODE_MASK;
  uint32_t cp = 0;
  if ((sym & 0xFF000000u) == BRLAPI_KEY_SYM_UNICODE)
    cp = static_cast<uint32_t>(sym & 0x00FFFFFFu);
  else if (sym < 0x100)
    cp = static_cast<uint32_t>(sym);
  if (cp == 0) {
    static constexpr struct {
      uint64_t sym;
      int code;
    } kKeys[] = {{BRLAPI_KEY_SYM_BACKSPACE, 0xEE}, {BRLAPI_KEY_SYM_TAB, 9},   {BRLAPI_KEY_SYM_LINEFEED, 13},
                 {BRLAPI_KEY_SYM_ESCAPE, 27},      {BRLAPI_KEY_SYM_LEFT, 29}, {BRLAPI_KEY_SYM_RIGHT, 28},
                 {BRLAPI_KEY_SYM_UP, 30},          {BRLAPI_KEY_SYM_DOWN, 31}, {BRLAPI_KEY_SYM_HOME, 0xEC}};
    for (const auto& k : kKeys)
      if (k.sym == sym) {
        key.kind = BrlKey::Key;
        key.code = k.code;
        return true;
      }
    return false;
  }
  if (cp < 0x20 || cp == 0x7F) {
    key.kind = BrlKey::Key;
    key.code = cp == 0x7F ? 0xEE : static_cast<int>(cp);
    return true;
  }
  uint8_t out[2];
  int n = cp932_of_unicode(cp, out);
  if (n == 0) return false;
  key.kind = BrlKey::Text;
  key.text.assign(reinterpret_cast<char*>(out), static_cast<size_t>(n));
  return true;
}

bool BrlapiDisplay::wait_key(BrlKey& key, int timeout_ms) {
  if (lost_ || !tty_) return false;
  Handle& k = *h_;
  struct timespec t0;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  for (;;) {
    int left = timeout_ms;
    if (timeout_ms > 0) {
      struct timespec t;
      clock_gettime(CLOCK_MONOTONIC, &t);
      long spent = (t.tv_sec - t0.tv_sec) * 1000 + (t.tv_nsec - t0.tv_nsec) / 1'000'000;
      left = spent >= timeout_ms ? 0 : timeout_ms - static_cast<int>(spent);
    }
    brlapi_keyCode_t code = 0;
    int r = without_sigpipe([&] { return k.api.read_key(k.h, left, &code); });
    if (r < 0 || k.broken) {
      if (k.broken || k.api.error_location()->brlerrno != BRLAPI_ERROR_LIBCERR ||
          k.api.error_location()->libcerrno != EINTR) {
        fail("the connection to BRLTTY broke");
        return false;
      }
      continue;
    }
    if (r == 0) return false;
    if (handle_code(code, key)) return true;
    if (timeout_ms == 0) continue;  // a panning key: look for the next one
  }
}

bool BrlapiDisplay::poll_key(BrlKey& key) { return wait_key(key, 0); }

void BrlapiDisplay::suspend() {
  if (lost_ || !tty_) return;
  Handle& k = *h_;
  without_sigpipe([&] { return k.api.leave_tty(k.h); });
  tty_ = false;
}

bool BrlapiDisplay::resume() {
  if (lost_) return false;
  if (!tty_ && !take_tty()) {
    fail("BRLTTY would not give the display back");
    return false;
  }
  written_.clear();
  written_cursor_ = -2;
  return write_window();
}

#else  // no BrlAPI header at build time

struct BrlapiDisplay::Handle {};

std::unique_ptr<BrlapiDisplay> BrlapiDisplay::open(std::string& why, const BrlapiOptions&) {
  why = "this build of the editor has no BrlAPI support";
  return nullptr;
}
BrlapiDisplay::~BrlapiDisplay() { delete h_; }
bool BrlapiDisplay::take_tty() { return false; }
void BrlapiDisplay::fail(const char*) { lost_ = true; }
int BrlapiDisplay::fd() const { return -1; }
bool BrlapiDisplay::write_window() { return false; }
bool BrlapiDisplay::handle_code(uint64_t, BrlKey&) { return false; }
bool BrlapiDisplay::wait_key(BrlKey&, int) { return false; }
bool BrlapiDisplay::poll_key(BrlKey&) { return false; }
void BrlapiDisplay::suspend() {}
bool BrlapiDisplay::resume() { return false; }

#endif

}  // namespace tavo
