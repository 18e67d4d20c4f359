// The machine on a Linux terminal: the controlling tty in raw mode on the
// alternate screen, the kitty keyboard protocol where the terminal has it
// (elsewhere xterm's modified keys), and the printer and serial ports
// named by the environment.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/machine.h"
#include "platform/serial_port.h"
#include "platform/term_decoder.h"
#include "platform/term_render.h"

namespace tavo {

struct TerminalOptions {
  std::string tty_path = "/dev/tty";
  std::string lpt_path;     // TAVO_LPT; empty: no printer port
  std::string serial_path;  // TAVO_SERIAL; empty: no serial port
  bool kitty = true;        // TAVO_KITTY=0 keeps to the plain key sequences
  int query_timeout_ms = 500;  // how long the terminal may take to answer
  int esc_timeout_ms = 30;     // a lone ESC is the Escape key after this
  bool bce = true;             // TAVO_BCE=0: erasing leaves the terminal's default colours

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
  // Whether the terminal has the kitty keyboard protocol is asked here; the
  // program starts meanwhile. The answer is taken as input is read, and
  // waited for (or its time left to run out) only where it is needed:
  // reports_releases() and suspend(). Until then the keys come as a
  // terminal without the protocol sends them.
  bool open();
  // Hands the terminal back for good (also done by the destructor).
  void close();

  void present(const ScreenModel& screen) override;
  void invalidate() override { forget_screen(); }

  bool poll_key(KeyEvent& ev) override;
  bool screen_hidden() const override { return too_small_; }
  bool peek_key(KeyEvent& ev) override;
  bool wait_input(int64_t timeout_us) override;
  uint8_t held_mods() override;
  bool reports_releases() const override;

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
  // Nothing known of what the terminal shows: the next frame draws it all.
  void forget_screen();
  // Waits for the answer to the start-up query, or for its time to run out.
  void finish_query();
  void settle_query(bool kitty);
  // What the keys are asked for once the answer is in: the kitty flags, or
  // the application keypad and the modified keys.
  std::string key_modes() const;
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
  bool modified_keys_ = false;  // modifyOtherKeys asked for (no kitty protocol)
  bool query_pending_ = false;  // the kitty query sent, not yet answered
  bool kitty_answered_ = false;  // its flags came, the device attributes not yet
  uint64_t query_until_us_ = 0;
  TermDecoder decoder_;
  std::deque<KeyEvent> keys_;
  uint16_t mods_down_ = 0;  // modifier keys held, one bit per Key::ShiftL...

  TermState term_;  // what the terminal shows
  ScreenModel latest_{};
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

// Gives the terminal back to the user: kitty flags popped or modified keys
// reset, keypad and cursor as they were, the normal screen, the saved tty
// modes. Safe to call any number of times and from a signal handler.
void terminal_restore();
// Also run when the program ends abnormally (a crash signal, an exit
// signal, an uncaught exception) and at exit, after the terminal is back:
// `hook` must be async-signal-safe and safe to call many times. At most
// four.
void terminal_on_exit(void (*hook)());

}  // namespace tavo
