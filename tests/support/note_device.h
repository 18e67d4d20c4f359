// The Braille Note at the far end of the headless machine's serial port,
// played by the test: it answers the model question, keeps every byte it
// is sent and shows what a real one would show (its cells and its cursor
// cell), and its keys send their bytes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/headless_machine.h"

namespace tavo::testing {

// The cursor command the link sends for cell c.
std::string cursor_cell(uint8_t c);

class NoteDevice {
 public:
  // `model`: the answer to ESC ESC ? ('4', '2'; 0 for none, as the J model).
  explicit NoteDevice(HeadlessMachine& m, char model = '4');
  ~NoteDevice();

  std::string bytes() const { return std::string(m_.serial_bytes.begin(), m_.serial_bytes.end()); }
  void clear() { m_.serial_bytes.clear(); }
  // A key of the device: its byte arrives at the editor.
  void key(uint8_t b) { m_.serial_in.push_back(b); }

  // The cells shown (trailing blanks removed) and the cursor's cell (from
  // 1; 0 when none is shown).
  std::string shown() const;
  int cursor() const { return cursor_; }
  // Whether the device is in display mode, and its framing ('G' or 'H').
  bool display_mode() const { return display_mode_; }
  char framing() const { return framing_; }
  int model_questions() const { return questions_; }

 private:
  void take(uint8_t b);
  void put(uint8_t cell, bool is_cursor);

  HeadlessMachine& m_;
  char model_;
  std::string cells_;
  size_t pos_ = 0;
  int cursor_ = 0;
  bool display_mode_ = false;
  char framing_ = 0;
  int questions_ = 0;
  // Parsing: ESC ESC then a command; a cursor command takes its cell and
  // ESC ESC A after it.
  std::string pending_;
  bool after_lf_ = false;
};

}  // namespace tavo::testing
