// Turns the bytes a terminal sends into physical key events and the
// terminal's answers to our queries. Pure: no I/O, the caller brings the
// bytes with their arrival times and the current time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/key_event.h"

namespace tavo {

struct TermResponse {
  enum Kind : uint8_t {
    KittyFlags,        // CSI ? flags u: the terminal speaks the kitty keyboard protocol
    DeviceAttributes,  // CSI ? ... c: primary device attributes
  };
  Kind kind;
  int value = 0;  // the flags, or the first attribute
};

class TermDecoder {
 public:
  // A lone ESC is the Escape key once `esc_timeout_us` passed without a
  // byte after it; ESC followed by a key within that time is Alt+key.
  explicit TermDecoder(uint64_t esc_timeout_us = 30'000) : esc_timeout_us_(esc_timeout_us) {}

  // With the kitty keyboard protocol every key, Escape and Alt+key
  // included, comes as a whole sequence: an ESC that starts none is the
  // Escape key at once, never the Alt of the byte after it.
  void set_escape_unambiguous(bool on) { escape_unambiguous_ = on; }

  void feed(const void* data, size_t n, uint64_t t_us);
  // Settles what waits for more bytes when its time is up (a lone ESC, a
  // cut-off sequence). Call when no byte came until `deadline_us()`.
  void tick(uint64_t now_us);
  // When tick() has something to settle; 0 when nothing waits.
  uint64_t deadline_us() const;

  bool next_event(KeyEvent& ev);
  bool next_response(TermResponse& r);
  bool has_events() const { return !events_.empty(); }
  // Forgets half-read bytes (after handing the terminal to another program).
  void reset();

 private:
  enum class Parse { Done, NeedMore };
  Parse parse_one(bool final_flush);
  Parse parse_escape(bool final_flush);
  Parse parse_csi(size_t start, uint8_t extra_mods);
  // Whether the whole CSI sequence whose parameters begin at `start` is one
  // that never takes Alt from an ESC before it.
  bool carries_own_alt(size_t start) const;
  Parse parse_ss3(size_t start, uint8_t extra_mods);
  void csi_sequence(const std::string& params, char intermediate, char final, uint8_t extra_mods);
  void kitty_key(const std::string& params, uint8_t extra_mods);
  void emit(Key key, uint8_t mods, KeyKind kind, uint32_t base, uint32_t text);
  void emit_byte_key(uint8_t b, uint8_t mods);
  void emit_text(uint32_t cp, uint8_t mods);
  void consume(size_t n);

  std::string buf_;              // bytes not yet decoded
  std::vector<uint64_t> times_;  // the arrival time of each
  uint64_t last_t_us_ = 0;       // arrival of the latest byte
  bool skipping_csi_ = false;    // inside an overlong sequence
  bool escape_unambiguous_ = false;
  uint64_t esc_timeout_us_;
  std::deque<KeyEvent> events_;
  std::deque<TermResponse> responses_;
};

}  // namespace tavo
