#include "support/note_device.h"

#include <cstring>

namespace tavo::testing {

namespace {

// The device's cursor cells of 0x20-0x5F.
const uint8_t kCursorY[64] = {
    0x80, 0x7B, 0x15, 0x3F, 0xDB, 0x9B, 0xFB, 0x31, 0xF7, 0x7F, 0x93, 0x3B, 0x8C, 0x33, 0x8E, 0x39,
    0x37, 0x51, 0x71, 0x55, 0x57, 0x53, 0x75, 0x77, 0x73, 0x35, 0x97, 0x17, 0xD3, 0x9D, 0x3D, 0x9F,
    0x19, 0x91, 0xD1, 0x99, 0x9D, 0x95, 0xD9, 0xDD, 0xD5, 0x59, 0x5D, 0xB1, 0xF1, 0xB9, 0xBD, 0xB5,
    0xF9, 0xFD, 0xF5, 0x79, 0x7D, 0xB3, 0xF3, 0x5F, 0xBB, 0xBF, 0xB7, 0x5B, 0xD7, 0xDF, 0x1E, 0x1F,
};

constexpr uint8_t kEsc = 0x1B;

uint8_t cursor_x(uint8_t c) {
  if (c == '^') return 'u';
  return std::strchr(" ,.=", c) ? 'e' : 'd';
}

// The cell a cursor command (x, y) stands for; 0 when none.
uint8_t cell_of(uint8_t x, uint8_t y) {
  for (int c = 0x20; c <= 0x5F; ++c) {
    uint8_t cy = c == '^' ? 0xFD : kCursorY[c - 0x20];
    if (cursor_x(static_cast<uint8_t>(c)) == x && cy == y) return static_cast<uint8_t>(c);
  }
  return 0;
}

}  // namespace

std::string cursor_cell(uint8_t c) {
  std::string s = "\x1b\x1b";
  s += static_cast<char>(cursor_x(c));
  s += static_cast<char>(c == '^' ? 0xFD : kCursorY[c - 0x20]);
  return s + "\x1b\x1b" "A";
}

NoteDevice::NoteDevice(HeadlessMachine& m, char model) : m_(m), model_(model) {
  m_.serial_peer = [this](uint8_t b) { take(b); };
}

NoteDevice::~NoteDevice() { m_.serial_peer = nullptr; }

std::string NoteDevice::shown() const {
  std::string s = cells_;
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

void NoteDevice::put(uint8_t cell, bool is_cursor) {
  if (pos_ >= cells_.size()) cells_.resize(pos_ + 1, ' ');
  cells_[pos_] = static_cast<char>(cell);
  if (is_cursor) cursor_ = static_cast<int>(pos_) + 1;
  ++pos_;
}

void NoteDevice::take(uint8_t b) {
  if (!pending_.empty() || b == kEsc) {
    pending_ += static_cast<char>(b);
    const std::string& p = pending_;
    if (p.size() == 1 || (p.size() == 2 && p[1] == kEsc)) return;
    if (p.size() == 2) {  // a lone ESC: not a command
      pending_.clear();
      return;
    }
    const uint8_t cmd = static_cast<uint8_t>(p[2]);
    if (cmd == 'd' || cmd == 'e' || cmd == 'u') {
      if (p.size() < 7) return;
      put(cell_of(cmd, static_cast<uint8_t>(p[3])), true);
    } else if (cmd == '?') {
      ++questions_;
      if (model_) m_.serial_in.push_back(static_cast<uint8_t>(model_));
    } else if (cmd == '@') {
      cells_.clear();
      pos_ = 0;
      cursor_ = 0;
    } else if (cmd == 'M') {
      display_mode_ = true;
    } else if (cmd == 'N') {
      display_mode_ = false;
    } else if (cmd == 'G' || cmd == 'H') {
      framing_ = static_cast<char>(cmd);
    }
    pending_.clear();
    return;
  }
  if (b == '\n') {
    after_lf_ = true;
    return;
  }
  if (b == '\b' && after_lf_) {  // LF BS: a new line from its start
    cells_.clear();
    pos_ = 0;
    cursor_ = 0;
    after_lf_ = false;
    return;
  }
  after_lf_ = false;
  if (b >= 0x20 && b <= 0x5F) put(b, false);
}

}  // namespace tavo::testing
