// A machine without hardware, for tests and benchmarks: a virtual clock,
// scripted key events, and everything the program sends kept for inspection.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/term_render.h"

namespace tavo {

class HeadlessMachine : public Machine {
 public:
  void present(const ScreenModel& screen) override;
  void invalidate() override;

  bool poll_key(KeyEvent& ev) override;
  bool screen_hidden() const override { return hidden; }
  bool peek_key(KeyEvent& ev) override;
  bool wait_input(int64_t timeout_us) override;
  // Without releases a terminal cannot tell what is held.
  uint8_t held_mods() override { return releases_ ? mods_ : 0; }
  bool reports_releases() const override { return releases_; }

  uint64_t now_us() override { return now_; }
  void sleep_us(uint64_t us) override { advance(us); }

  void bell(int count) override { bells.push_back(count); }
  void tone(int units) override { tones.push_back(units); }

  bool lpt_present() override { return lpt_attached; }
  bool lpt_busy() override;
  bool lpt_write(uint8_t byte) override;

  bool serial_present() override { return serial_attached; }
  bool serial_open(int baud) override;
  void serial_close() override { serial_is_open = false; }
  bool serial_send(uint8_t byte) override;
  int serial_available() override;
  int serial_read() override;
  bool serial_lost() override { return serial_gone; }
  std::string serial_lost_reason() override { return serial_gone ? "the test unplugged the device" : ""; }

  void suspend() override { ++suspends; }
  void resume() override { ++resumes; }

  // Scripting. An event keeps its time (t_us) on the machine clock, but
  // never earlier than now or than the event scripted before it; it
  // becomes visible when the clock reaches it.
  // Off: the machine behaves like a terminal without the kitty protocol:
  // releases and modifier keys are not delivered, a repeat comes as a
  // press, and held_mods() knows nothing.
  void set_reports_releases(bool on) { releases_ = on; }
  void push(KeyEvent ev);
  void advance(uint64_t us);
  bool has_pending_keys() const { return !keys_.empty(); }
  uint64_t script_end_us() const { return keys_.empty() ? now_ : keys_.back().t_us; }

  // Key helpers. `at_us` is a time on the machine clock; 0 is right after
  // the last scripted event. A character key is named by its unshifted
  // character ('f', '5', ';'); what it types follows from the modifiers as
  // on the Japanese 106-key keyboard (Shift+'2' types '"'; with Ctrl or Alt
  // it types nothing).
  void key(KeyKind kind, uint32_t ch, uint8_t mods = 0, uint64_t at_us = 0);
  void key(KeyKind kind, Key k, uint8_t mods = 0, uint64_t at_us = 0);
  void key_down(uint32_t ch, uint8_t mods = 0, uint64_t at_us = 0) { key(KeyKind::Press, ch, mods, at_us); }
  void key_up(uint32_t ch, uint8_t mods = 0, uint64_t at_us = 0) { key(KeyKind::Release, ch, mods, at_us); }
  void key_down(Key k, uint8_t mods = 0, uint64_t at_us = 0) { key(KeyKind::Press, k, mods, at_us); }
  void key_up(Key k, uint8_t mods = 0, uint64_t at_us = 0) { key(KeyKind::Release, k, mods, at_us); }
  // Press and release `hold_us` apart, starting at `at_us` (0: after the
  // last scripted event).
  void tap(uint32_t ch, uint8_t mods = 0, uint64_t at_us = 0, uint64_t hold_us = 20'000);
  void tap(Key k, uint8_t mods = 0, uint64_t at_us = 0, uint64_t hold_us = 20'000);
  // A text as an input method would deliver it (kana, kanji): one press
  // and release per character, `gap_us` apart.
  void type_text(std::string_view utf8, uint64_t gap_us = 50'000);

  // Called when the program waits for input and none is scripted: at once
  // for a wait without limit, and for timed waits once the clock has run
  // `idle_grace_us` without input (so that chord windows and speech pacing
  // finish first). The test harness uses it to hand control to the test.
  std::function<void()> idle_hook;
  // Called after every present(): what a long operation shows on its way
  // can be looked at (and keys scripted) while it runs.
  std::function<void()> present_hook;
  uint64_t idle_grace_us = 1'000'000;

  // With the wire on, every frame is also rendered for a terminal as the
  // terminal machine would send it: the bytes are counted and the time the
  // renderer took is summed (real time, not the machine clock).
  void set_wire(bool on);
  std::unique_ptr<TermState> wire;  // what that terminal shows; null: wire off
  uint64_t wire_bytes = 0;
  uint64_t wire_ns = 0;
  int wire_frames = 0;
  std::string wire_last;  // the latest frame's bytes

  // The screen as last presented. Rows and columns count from 1.
  std::string row_utf8(int y, bool trim = true) const;
  std::string screen_utf8(bool trim = true) const;  // every row, each ended by '\n'
  uint8_t char_at(int x, int y) const { return shown.cell[y - 1][x - 1].ch; }
  uint8_t attr_at(int x, int y) const { return shown.cell[y - 1][x - 1].attr; }
  int cursor_x() const { return shown.cur_x; }
  int cursor_y() const { return shown.cur_y; }
  bool cursor_visible() const { return shown.cursor_visible; }

  // What came out.
  ScreenModel shown;
  uint64_t presents = 0;
  std::vector<int> bells;
  std::vector<int> tones;
  std::vector<uint8_t> lpt_bytes;
  std::vector<uint8_t> serial_bytes;
  std::deque<uint8_t> serial_in;
  bool lpt_attached = true;
  bool hidden = false;  // the screen cannot be shown (a window too small)
  int lpt_busy_polls = 0;  // the port reports busy for this many polls
  bool serial_attached = true;  // false: no serial device configured
  bool serial_is_open = false;
  bool serial_fails = false;
  bool serial_gone = false;  // the device went away: sending fails, the port is lost
  // Plays the device at the far end: sees each byte sent, may answer into
  // serial_in.
  std::function<void(uint8_t)> serial_peer;
  int suspends = 0, resumes = 0;

 private:
  void track_mods(const KeyEvent& ev);
  std::deque<KeyEvent> keys_;
  uint64_t now_ = 1'000'000;
  uint64_t idle_since_ = 1'000'000;
  uint8_t mods_ = 0;
  bool releases_ = true;
};

}  // namespace tavo
