// The machine layer: everything the editor needs from the computer it runs on.
// Two implementations: the terminal (src/platform/terminal_machine) and
// the headless one used by tests (src/platform/headless_machine).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/key_event.h"

namespace tavo {

constexpr int SCREEN_W = 80;
constexpr int SCREEN_H = 25;

// One screen position: a CP932 byte (a double-byte character takes two
// positions, lead byte first) and the screen attribute: foreground colour in
// bits 0-3, background in bits 4-7, colours in the order black, blue, green,
// cyan, red, magenta, yellow, white.
struct ScreenCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const ScreenCell&) const = default;
};

struct ScreenModel {
  ScreenCell cell[SCREEN_H][SCREEN_W];
  int cur_x = 1;  // 1-based
  int cur_y = 1;
  bool cursor_visible = true;
  bool cursor_blink = true;
};

class Machine {
 public:
  virtual ~Machine() = default;

  // Screen: bring the real screen up to date with the model. Implementations
  // send only what changed since the last call.
  virtual void present(const ScreenModel& screen) = 0;
  // Forget what the real screen shows, so the next present() repaints it all.
  virtual void invalidate() = 0;
  // True while the real screen cannot show the model (a terminal window
  // too small for it): what is typed then acts on what no one sees.
  virtual bool screen_hidden() const { return false; }

  // Keyboard. Events come in arrival order; poll_key takes one without
  // waiting, peek_key looks at the next without taking it.
  virtual bool poll_key(KeyEvent& ev) = 0;
  virtual bool peek_key(KeyEvent& ev) = 0;
  // Wait until a key event, a serial byte or input on the watched
  // descriptor is available (or the serial device went away), at most
  // timeout_us (negative: without limit). True when input is there.
  virtual bool wait_input(int64_t timeout_us) = 0;
  // Modifiers held right now, as far as the platform can tell.
  virtual uint8_t held_mods() = 0;
  // Whether key releases are reported (kitty keyboard protocol). Without
  // them six-key chords are sensed by timing.
  virtual bool reports_releases() const = 0;

  // Time on the machine clock, in microseconds.
  virtual uint64_t now_us() = 0;
  virtual void sleep_us(uint64_t us) = 0;

  // Sound: `count` audible bells in a row (1, 2 or 3 carry meaning), and
  // the speaker on for `units` half-milliseconds.
  virtual void bell(int count) = 0;
  virtual void tone(int units) = 0;

  // The parallel printer port (speech devices and printers).
  virtual bool lpt_present() = 0;
  virtual bool lpt_busy() = 0;
  virtual bool lpt_write(uint8_t byte) = 0;

  // The serial port (braille display link, serial printers). A machine
  // with no serial port configured says so, and the port counts as unused.
  virtual bool serial_present() { return true; }
  virtual bool serial_open(int baud) = 0;
  virtual void serial_close() = 0;
  virtual bool serial_send(uint8_t byte) = 0;
  virtual int serial_available() = 0;
  virtual int serial_read() = 0;  // -1 when nothing is there
  // The device went away (unplugged, hung up) and the port is dead until
  // it is opened again; why, for the user.
  virtual bool serial_lost() { return false; }
  virtual std::string serial_lost_reason() { return {}; }

  // One more descriptor whose input ends wait_input (a braille display's
  // connection); -1 for none. Its owner reads it.
  virtual void watch_input_fd(int) {}

  // Hand the terminal back to the user's shell (cooked mode, normal screen)
  // while an external program runs, and take it again afterwards.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // While suspended: a text (UTF-8) for the user on the handed-back
  // terminal, and a wait for one key there, so that what a program wrote
  // can be read before the editor's screen comes back. Nothing to do on a
  // machine without a terminal.
  virtual void write_suspended(const std::string&) {}
  virtual void wait_key_suspended() {}
};

Machine& machine();
void set_machine(Machine* m);

// What the program must do before a hang-up or a termination signal ends
// it (the unsaved document is kept). The machine runs it once, on the main
// thread, where it would otherwise end the program; nullptr for nothing.
void set_ending_hook(void (*hook)());
void run_ending_hook();

}  // namespace tavo
