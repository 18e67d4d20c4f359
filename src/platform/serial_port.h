// A serial line on a tty device: opened non-blocking, raw, 8N1, without
// flow control by the driver (the callers speak XON/XOFF themselves). A
// device that goes away (EIO, hang-up) is remembered, so that the caller
// can report it once and stop using the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavo {

// The termios speed of a baud rate; 0 when the rate is not one of them.
unsigned serial_speed_of(int baud);
// The baud rate of the serial speed code of the settings (4 1200, 5 2400,
// 6 4800, 7 9600); 0 for any other code.
int serial_baud_of_code(int code);

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort() { close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens `path` at `baud`. Empty on success, otherwise why it failed (the
  // port stays closed).
  std::string open(const std::string& path, int baud);
  void close();
  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  enum class Send { Sent, Busy, Lost };
  // One byte. Busy: the output stayed full for `wait_ms`.
  Send send(uint8_t byte, int wait_ms = 1000);
  // Reads what is waiting, at most `cap` bytes, without waiting. Returns
  // the count (0 when nothing is there or the line is lost).
  size_t read(uint8_t* buf, size_t cap);
  // Waits at most `timeout_us` for a byte to read; true when one is there.
  bool wait_readable(int64_t timeout_us);

  // The device went away (read or write gave EIO, or the line hung up).
  bool lost() const { return lost_; }
  const std::string& lost_reason() const { return lost_reason_; }

 private:
  void mark_lost(const char* what, int err);

  int fd_ = -1;
  bool lost_ = false;
  std::string lost_reason_;
};

}  // namespace tavo
