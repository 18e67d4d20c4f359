// A machine without hardware, for tests and benchmarks: a virtual clock,
// scripted key events, and everything the program sends kept for inspection.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "screen/platform/machine.h"

namespace tavo {

class HeadlessMachine : public Machine {
 public:
  void present(const ScreenModel& screen) override;
  void invalidate() override {}

  bool poll_key(KeyEvent& ev) override;
  bool peek_key(KeyEvent& ev) override;
  bool wait_input(int64_t timeout_us) override;
  uint8_t held_mods() override { return mods_; }
  bool reports_releases() const override { return releases_; }

  uint64_t now_us() override { return now_; }
  void sleep_us(uint64_t us) override { advance(us); }

  void bell(int count) override { bells.push_back(count); }
  void tone(int units) override { tones.push_back(units); }

  bool lpt_present() override { return lpt_attached; }
  bool lpt_busy() override;
  bool lpt_write(uint8_t byte) override;

  bool serial_open(int baud) override;
  void serial_close() override { serial_is_open = false; }
  bool serial_send(uint8_t byte) override;
  int serial_available() override;
  int serial_read() override;

  void suspend() override { ++suspends; }
  void resume() override { ++resumes; }

  // Scripting. Events get the time of the clock plus `after_us` unless they
  // carry a later time of their own; they become visible when the clock
  // reaches it.
  void set_reports_releases(bool on) { releases_ = on; }
  void push(KeyEvent ev);
  void advance(uint64_t us);
  bool has_pending_keys() const { return !keys_.empty(); }
  uint64_t script_end_us() const { return keys_.empty() ? now_ : keys_.back().t_us; }
  // Called when the program would wait for input with none scripted; the
  // test harness uses it to hand control back to the test.
  std::function<void()> idle_hook;

  // What came out.
  ScreenModel shown;
  int presents = 0;
  std::vector<int> bells;
  std::vector<int> tones;
  std::vector<uint8_t> lpt_bytes;
  std::vector<uint8_t> serial_bytes;
  std::deque<uint8_t> serial_in;
  bool lpt_attached = true;
  int lpt_busy_polls = 0;  // the port reports busy for this many polls
  bool serial_is_open = false;
  bool serial_fails = false;
  int suspends = 0, resumes = 0;

 private:
  void track_mods(const KeyEvent& ev);
  std::deque<KeyEvent> keys_;
  uint64_t now_ = 1'000'000;
  uint8_t mods_ = 0;
  bool releases_ = true;
};

}  // namespace tavo
