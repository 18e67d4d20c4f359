// The machine on a Linux terminal: the controlling tty in raw mode on the
// alternate screen, the kitty keyboard protocol where the terminal has it,
// and the printer and serial ports named by the environment.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/machine.h"
#include "platform/serial_port.h"
#include "platform/term_decoder.h"

namespace tavo {

struct TerminalOptions {
  std::string tty_path = "/dev/tty";
  std::string lpt_path;     // TAVO_LPT; empty: no printer port
  std::string serial_path;  // TAVO_SERIAL; empty: no serial port
  bool kitty = true;        // TAVO_KITTY=0 keeps to the plain key sequences
  int query_timeout_ms = 500;  // how long the terminal may take to answer
  int esc_timeout_ms = 30;     // a lone ESC is the Escape key after this

  static TerminalOptions from_env();
};

class TerminalMachine : public Machine {
 public:
  explicit TerminalMachine(TerminalOptions opt = TerminalOptions::from_env());
  ~TerminalMachine() override;
  TerminalMachine(const TerminalMachine&) = delete;
  TerminalMachine& operator=(const TerminalMachine&) = delete;

  // Takes the terminal. False, with the reason on stderr and the terminal
  // untouched, when there is no terminal or it is smaller than 80x25.
  bool open();
  // Hands the terminal back for good (also done by the destructor).
  void close();

  void present(const ScreenModel& screen) override;
  void invalidate() override { shown_valid_ = false; }

  bool poll_key(KeyEvent& ev) override;
  bool peek_key(KeyEvent& ev) override;
  bool wait_input(int64_t timeout_us) override;
  uint8_t held_mods() override;
  bool reports_releases() const override { return kitty_; }

  uint64_t now_us() override;
  void sleep_us(uint64_t us) override;

  void bell(int count) override;
  void tone(int units) override;

  bool lpt_present() override { return lpt_kind_ != PortKind::None; }
  bool lpt_busy() override;
  bool lpt_write(uint8_t byte) override;

  bool serial_present() override { return !opt_.serial_path.empty(); }
  bool serial_open(int baud) override;
  void serial_close() override;
  bool serial_send(uint8_t byte) override;
  int serial_available() override;
  int serial_read() override;
  bool serial_lost() override { return serial_port_.lost(); }
  std::string serial_lost_reason() override { return serial_port_.lost_reason(); }
  void watch_input_fd(int fd) override { watch_fd_ = fd; }

  void suspend() override;
  void resume() override;
  void write_suspended(const std::string& utf8) override;
  void wait_key_suspended() override;

 private:
  enum class PortKind { None, Parport, LineDevice, Device, Fifo, File };

  void take_terminal();
  bool query_kitty();
  void check_signals();
  void handle_resize();
  void draw(const ScreenModel& screen);
  void write_out(const std::string& bytes);
  // Reads what the tty and the serial port have, waiting at most
  // `timeout_us` (0: not at all) for the first byte.
  void pump(int64_t timeout_us);
  void read_tty();
  void read_serial();
  void track_mods(const KeyEvent& ev);
  void open_lpt();

  TerminalOptions opt_;
  int fd_ = -1;
  bool open_ = false;
  bool suspended_ = false;
  bool kitty_ = false;
  TermDecoder decoder_;
  std::deque<KeyEvent> keys_;
  uint16_t mods_down_ = 0;  // modifier keys held, one bit per Key::ShiftL...

  ScreenModel shown_{}, latest_{};
  bool shown_valid_ = false;
  bool have_latest_ = false;
  bool too_small_ = false;
  int cols_ = 0, rows_ = 0;

  PortKind lpt_kind_ = PortKind::None;
  int lpt_fd_ = -1;
  // The serial port: a tty line, or a file or other device that only
  // takes what is sent.
  SerialPort serial_port_;
  int serial_sink_fd_ = -1;
  std::deque<uint8_t> serial_in_;
  bool serial_gone_news_ = false;  // the line went away during a wait
  int watch_fd_ = -1;        // another descriptor that ends a wait (a braille display's)
  bool watch_ready_ = false;  // it was readable at the last look
};

// Gives the terminal back to the user: kitty flags popped, keypad and
// cursor as they were, the normal screen, the saved tty modes. Safe to call
// any number of times and from a signal handler.
void terminal_restore();
// Also run when the program ends abnormally (a crash signal, an exit
// signal, an uncaught exception) and at exit, after the terminal is back:
// `hook` must be async-signal-safe and safe to call many times. At most
// four.
void terminal_on_exit(void (*hook)());

}  // namespace tavo
