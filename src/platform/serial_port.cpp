#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavo {

unsigned serial_speed_of(int baud) {
  switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return 0;
  }
}

int serial_baud_of_code(int code) {
  switch (code) {
    case 4: return 1200;
    case 5: return 2400;
    case 6: return 4800;
    case 7: return 9600;
    default: return 0;
  }
}

std::string SerialPort::open(const std::string& path, int baud) {
  close();
  lost_ = false;
  lost_reason_.clear();
  if (path.empty()) return "no serial device is named";
  speed_t sp = serial_speed_of(baud);
  if (sp == 0) return "unsupported speed " + std::to_string(baud);
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return path + ": " + std::strerror(errno);
  struct termios t;
  if (!isatty(fd) || tcgetattr(fd, &t) < 0) {
    ::close(fd);
    return path + ": not a serial device";
  }
  // Raw bytes both ways: no input translation (CR, XON/XOFF), no output
  // processing, no echo, no modem control.
  t.c_iflag = IGNBRK;
  t.c_oflag = 0;
  t.c_lflag = 0;
  t.c_cflag = CS8 | CREAD | CLOCAL;
  // Non-blocking with VMIN 1: an empty line reads as EAGAIN, so a read of
  // 0 bytes can only mean the line hung up.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  if (cfsetispeed(&t, sp) < 0 || cfsetospeed(&t, sp) < 0 || tcsetattr(fd, TCSANOW, &t) < 0) {
    std::string why = path + ": cannot set the line: " + std::strerror(errno);
    ::close(fd);
    return why;
  }
  tcflush(fd, TCIOFLUSH);
  fd_ = fd;
  return {};
}

void SerialPort::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void SerialPort::mark_lost(const char* what, int err) {
  if (lost_) return;
  lost_ = true;
  lost_reason_ = err ? std::string(what) + ": " + std::strerror(err) : std::string(what);
}

SerialPort::Send SerialPort::send(uint8_t byte, int wait_ms) {
  if (fd_ < 0 || lost_) return Send::Lost;
  for (bool waited = false;;) {
    ssize_t w = ::write(fd_, &byte, 1);
    if (w == 1) return Send::Sent;
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno != EAGAIN) {
      mark_lost("the serial device failed", errno);
      return Send::Lost;
    }
    if (waited) return Send::Busy;
    // The output buffer is full: let the line drain it for a while.
    struct pollfd pfd = {fd_, POLLOUT, 0};
    int r = ::poll(&pfd, 1, wait_ms);
    if (r > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      mark_lost("the serial device hung up", 0);
      return Send::Lost;
    }
    waited = true;
  }
}

size_t SerialPort::read(uint8_t* buf, size_t cap) {
  if (fd_ < 0 || lost_ || cap == 0) return 0;
  for (;;) {
    ssize_t n = ::read(fd_, buf, cap);
    if (n > 0) return static_cast<size_t>(n);
    if (n == 0) {
      mark_lost("the serial device hung up", 0);
      return 0;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) mark_lost("the serial device failed", errno);
    return 0;
  }
}

bool SerialPort::wait_readable(int64_t timeout_us) {
  if (fd_ < 0 || lost_) return false;
  struct pollfd pfd = {fd_, POLLIN, 0};
  int ms = timeout_us < 0 ? -1 : static_cast<int>((timeout_us + 999) / 1000);
  int r = ::poll(&pfd, 1, ms);
  if (r <= 0) return false;
  if (pfd.revents & POLLIN) return true;
  if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) mark_lost("the serial device hung up", 0);
  return false;
}

}  // namespace tavo
