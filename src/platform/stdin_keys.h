// Single keys from standard input while the full-screen terminal is not
// taken (the command-line help): while one lives, a terminal on standard
// input gives each key at once, without echo. Without a terminal there is
// nothing to read.
#pragma once

#include <termios.h>

namespace tavo {

class StdinKeys {
 public:
  StdinKeys();
  ~StdinKeys();
  StdinKeys(const StdinKeys&) = delete;
  StdinKeys& operator=(const StdinKeys&) = delete;

  bool terminal() const { return raw_; }
  // A key typed already, or -1. A key that sends a sequence (an arrow)
  // comes as 0, so that only ESC itself reads as 27.
  int poll();
  // The next key, waiting for it; -1 without a terminal or at its end.
  int wait();

 private:
  int read_key(int timeout_ms);
  bool raw_ = false;
  termios saved_{};
};

}  // namespace tavo
