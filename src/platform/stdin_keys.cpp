#include "platform/stdin_keys.h"

#include <poll.h>
#include <unistd.h>

namespace tavo {

StdinKeys::StdinKeys() {
  if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
  termios t = saved_;
  t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  t.c_iflag &= static_cast<tcflag_t>(~IXON);  // Ctrl-S holds the output: it must reach us
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  raw_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0;
}

StdinKeys::~StdinKeys() {
  if (raw_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
}

int StdinKeys::read_key(int timeout_ms) {
  if (!raw_) return -1;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return -1;
  unsigned char c;
  if (::read(STDIN_FILENO, &c, 1) != 1) return -1;
  if (c != 27) return c;
  // The rest of a sequence follows at once; ESC alone does not.
  bool sequence = false;
  pollfd q{STDIN_FILENO, POLLIN, 0};
  while (::poll(&q, 1, 30) > 0 && ::read(STDIN_FILENO, &c, 1) == 1) sequence = true;
  return sequence ? 0 : 27;
}

int StdinKeys::poll() { return read_key(0); }

int StdinKeys::wait() { return read_key(-1); }

}  // namespace tavo
