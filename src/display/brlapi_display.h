// Any braille display that BRLTTY drives, through BrlAPI: the editor takes
// its terminal's tty and shows there what the Braille Note would show (the
// current line as its own cells with the cursor, prompts and messages),
// panned with the display's own keys. libbrlapi is loaded at run time; the
// editor runs without it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/fmt.h"
#include "display/bn_text.h"

namespace tavo {

// TAVO_BRAILLE=brlapi asks for this display.
bool brlapi_requested();

// A key of the display, for the editor.
struct BrlKey {
  enum Kind { None, Key, Route, Text, Cell };
  Kind kind = None;
  int code = 0;      // Key: an editor key value (13, 27, 28-31, 0xEE BS, 9 ...)
  int column = 0;    // Route: the line's cell under the routing key, from 1
  std::string text;  // Text: CP932 bytes
  uint8_t cell = 0;  // Cell: dots typed on the display's braille keys
};

struct BrlapiOptions {
  std::string library = "libbrlapi.so.0.8";
  std::string host;  // empty: BRLAPI_HOST or the library's default
  std::string auth;  // empty: BRLAPI_AUTH or the library's default
};

class BrlapiDisplay {
 public:
  struct Handle;

  // Connects, takes the tty and learns the display's width. Null, with
  // the reason in `why`, without libbrlapi or without a running BRLTTY.
  static std::unique_ptr<BrlapiDisplay> open(std::string& why, const BrlapiOptions& opt = {});
  ~BrlapiDisplay();  // leaves tty mode and disconnects
  BrlapiDisplay(const BrlapiDisplay&) = delete;
  BrlapiDisplay& operator=(const BrlapiDisplay&) = delete;

  int width() const { return width_; }
  // The connection's descriptor, readable when a key is there (-1 once lost).
  int fd() const;

  // The line `cells` (0-ended) with the cursor at cell `dx` (from 1) after
  // `x_ofs` cells of prompt; no cursor when `cursor` is false.
  bool show_line(const uint8_t* cells, int dx, int x_ofs = 0, bool cursor = true);
  // A document line, with the position indicator of `pg_mode`.
  bool show_data(const uint8_t* buf, const BnPosition& pos, int pg_mode, bool cursor = true);
  // A message: `fmt` (a literal of the program) with its one argument.
  bool show_message(const char* fmt, MsgArg arg = {});

  // The next key for the editor, without waiting. The panning keys are
  // served here and never come out.
  bool poll_key(BrlKey& key);
  // Waits at most `timeout_ms` for a key (negative: without limit).
  bool wait_key(BrlKey& key, int timeout_ms);

  // Hands the display back while an external program runs, and takes it
  // again afterwards (showing the last content).
  void suspend();
  bool resume();

  // The connection broke (BRLTTY went away); the reason, for the user.
  bool lost() const { return lost_; }
  const std::string& lost_reason() const { return lost_reason_; }
  // True once, the first time after the connection broke.
  bool take_lost_notice();

  // The window's first cell within the line shown (0-based).
  int pan() const { return pan_; }
  // The cells on the display now (width() of them; blanks past the line).
  std::vector<uint8_t> window() const;

 private:
  BrlapiDisplay() = default;
  bool take_tty();
  bool write_window();
  void pan_to_cursor();
  bool handle_code(uint64_t code, BrlKey& key);
  void fail(const char* what);

  Handle* h_ = nullptr;
  int width_ = 0;
  bool tty_ = false;
  bool lost_ = false;
  bool lost_noticed_ = false;
  std::string lost_reason_;
  // What is shown: the line (up to 80 cells), the cursor's index in it.
  std::vector<uint8_t> line_;
  int cursor_ = -1;
  int x_ofs_ = 0;
  int pan_ = 0;
  std::vector<uint8_t> written_;
  int written_cursor_ = -2;
};

// Gives the display back to BRLTTY from anywhere, a signal handler
// included (it only shuts the connection down); safe to call many times.
void brlapi_restore();

}  // namespace tavo
