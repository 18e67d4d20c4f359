#include "platform/term_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "platform/cp932.h"

namespace tavo {

namespace {

constexpr uint8_t ESC = 0x1B;
// A sequence that runs on this long without its final byte is garbage.
constexpr size_t kMaxSequence = 256;

bool csi_param_byte(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool csi_intermediate_byte(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool csi_final_byte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t p = s.find(sep, start);
    out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return out;
}

// A decimal field; `def` when empty or not a number.
long number(const std::string& s, long def) {
  if (s.empty()) return def;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  return (end && *end == 0 && v >= 0) ? v : def;
}

// "mods[:event]" of a CSI key: our modifier bits (lock bits and the ones we
// do not use masked) and the event kind.
void modifiers(const std::string& field, uint8_t* mods, KeyKind* kind) {
  std::vector<std::string> sub = split(field, ':');
  long m = number(sub[0], 1);
  *mods = static_cast<uint8_t>((m > 0 ? m - 1 : 0) & (MOD_SHIFT | MOD_ALT | MOD_CTRL));
  long e = sub.size() > 1 ? number(sub[1], 1) : 1;
  *kind = e == 2 ? KeyKind::Repeat : e == 3 ? KeyKind::Release : KeyKind::Press;
}

Key tilde_key(long n) {
  switch (n) {
    case 1: case 7: return Key::Home;
    case 2: return Key::Insert;
    case 3: return Key::Delete;
    case 4: case 8: return Key::End;
    case 5: return Key::PageUp;
    case 6: return Key::PageDown;
    case 11: return Key::F1;
    case 12: return Key::F2;
    case 13: return Key::F3;
    case 14: return Key::F4;
    case 15: return Key::F5;
    case 17: return Key::F6;
    case 18: return Key::F7;
    case 19: return Key::F8;
    case 20: return Key::F9;
    case 21: return Key::F10;
    case 23: return Key::F11;
    case 24: return Key::F12;
    default: return Key::None;
  }
}

// Final letters of CSI and SS3 that name a key.
Key letter_key(char f) {
  switch (f) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    case 'C': return Key::Right;
    case 'D': return Key::Left;
    case 'H': return Key::Home;
    case 'F': return Key::End;
    case 'E': return Key::KP5;  // keypad 5 without Num Lock
    case 'P': return Key::F1;
    case 'Q': return Key::F2;
    case 'R': return Key::F3;
    case 'S': return Key::F4;
    default: return Key::None;
  }
}

struct KeypadKey {
  Key key;
  uint32_t text;
};

// SS3 finals of the application keypad.
KeypadKey ss3_keypad(char f) {
  if (f >= 'p' && f <= 'y') return {static_cast<Key>(static_cast<int>(Key::KP0) + (f - 'p')), static_cast<uint32_t>('0' + (f - 'p'))};
  switch (f) {
    case 'n': case 'l': return {Key::KPDecimal, '.'};
    case 'o': return {Key::KPDivide, '/'};
    case 'j': return {Key::KPMultiply, '*'};
    case 'm': return {Key::KPMinus, '-'};
    case 'k': return {Key::KPPlus, '+'};
    case 'M': return {Key::KPEnter, 0};
    case 'X': return {Key::KPEqual, '='};
    default: return {Key::None, 0};
  }
}

// The kitty protocol's codes of keys without a character of their own.
struct FunctionalKey {
  Key key;
  bool keeps_text;  // keypad digits and operators keep what they type
};

FunctionalKey kitty_functional(long code) {
  switch (code) {
    case 27: return {Key::Escape, false};
    case 13: return {Key::Enter, false};
    case 9: return {Key::Tab, false};
    case 127: case 8: return {Key::Backspace, false};
    case 57358: return {Key::CapsLock, false};
    case 57360: return {Key::NumLock, false};
    case 57362: return {Key::Pause, false};
    case 57409: case 57416: return {Key::KPDecimal, true};
    case 57410: return {Key::KPDivide, true};
    case 57411: return {Key::KPMultiply, true};
    case 57412: return {Key::KPMinus, true};
    case 57413: return {Key::KPPlus, true};
    case 57414: return {Key::KPEnter, false};
    case 57415: return {Key::KPEqual, true};
    // Keypad keys with Num Lock off stay the keypad keys they are.
    case 57417: return {Key::KP4, false};  // KP_LEFT
    case 57418: return {Key::KP6, false};  // KP_RIGHT
    case 57419: return {Key::KP8, false};  // KP_UP
    case 57420: return {Key::KP2, false};  // KP_DOWN
    case 57421: return {Key::KP9, false};  // KP_PAGE_UP
    case 57422: return {Key::KP3, false};  // KP_PAGE_DOWN
    case 57423: return {Key::KP7, false};  // KP_HOME
    case 57424: return {Key::KP1, false};  // KP_END
    case 57425: return {Key::KP0, false};  // KP_INSERT
    case 57426: return {Key::KPDecimal, false};  // KP_DELETE
    case 57427: return {Key::KP5, false};  // KP_BEGIN
    case 57441: return {Key::ShiftL, false};
    case 57442: return {Key::CtrlL, false};
    case 57443: return {Key::AltL, false};
    case 57444: return {Key::SuperL, false};
    case 57447: return {Key::ShiftR, false};
    case 57448: return {Key::CtrlR, false};
    case 57449: return {Key::AltR, false};
    case 57450: return {Key::SuperR, false};
    default: break;
  }
  if (code >= 57399 && code <= 57408) return {static_cast<Key>(static_cast<int>(Key::KP0) + (code - 57399)), true};
  if (code >= 57364 && code <= 57375) return {static_cast<Key>(static_cast<int>(Key::F1) + (code - 57364)), false};
  return {Key::None, false};
}

bool kitty_private_use(long code) { return code >= 0xE000 && code <= 0xF8FF; }

uint32_t lower_ascii(uint32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

}  // namespace

void TermDecoder::reset() {
  buf_.clear();
  times_.clear();
  skipping_csi_ = false;
  events_.clear();
  responses_.clear();
}

void TermDecoder::feed(const void* data, size_t n, uint64_t t_us) {
  if (n == 0) return;
  buf_.append(static_cast<const char*>(data), n);
  times_.insert(times_.end(), n, t_us);
  last_t_us_ = t_us;
  while (!buf_.empty() && parse_one(false) == Parse::Done) {
  }
}

uint64_t TermDecoder::deadline_us() const { return buf_.empty() ? 0 : last_t_us_ + esc_timeout_us_; }

void TermDecoder::tick(uint64_t now_us) {
  if (buf_.empty() || now_us < deadline_us()) return;
  while (!buf_.empty()) parse_one(true);
}

bool TermDecoder::next_event(KeyEvent& ev) {
  if (events_.empty()) return false;
  ev = events_.front();
  events_.pop_front();
  return true;
}

bool TermDecoder::next_response(TermResponse& r) {
  if (responses_.empty()) return false;
  r = responses_.front();
  responses_.pop_front();
  return true;
}

void TermDecoder::consume(size_t n) {
  buf_.erase(0, n);
  times_.erase(times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(std::min(n, times_.size())));
}

void TermDecoder::emit(Key key, uint8_t mods, KeyKind kind, uint32_t base, uint32_t text) {
  KeyEvent ev;
  ev.key = key;
  ev.kind = kind;
  ev.mods = mods;
  ev.base = base;
  ev.text = text;
  ev.t_us = times_.empty() ? last_t_us_ : times_.front();
  events_.push_back(ev);
}

void TermDecoder::emit_byte_key(uint8_t b, uint8_t mods) {
  switch (b) {
    case 0x00: emit(Key::Char, mods | MOD_CTRL, KeyKind::Press, ' ', 0); return;
    case 0x09: emit(Key::Tab, mods, KeyKind::Press, 0, 0); return;
    case 0x0D: emit(Key::Enter, mods, KeyKind::Press, 0, 0); return;
    case 0x1B: emit(Key::Escape, mods, KeyKind::Press, 0, 0); return;
    case 0x7F: emit(Key::Backspace, mods, KeyKind::Press, 0, 0); return;
    default: break;
  }
  if (b >= 0x01 && b <= 0x1A) {
    emit(Key::Char, mods | MOD_CTRL, KeyKind::Press, 'a' + (b - 1), 0);
  } else if (b >= 0x1C && b <= 0x1F) {
    static constexpr char kPunct[4] = {'\\', ']', '^', '_'};
    emit(Key::Char, mods | MOD_CTRL, KeyKind::Press, static_cast<uint32_t>(kPunct[b - 0x1C]), 0);
  }
}

void TermDecoder::emit_text(uint32_t cp, uint8_t mods) {
  if (cp < 0x20 || cp == 0x7F) {
    emit_byte_key(static_cast<uint8_t>(cp), mods);
    return;
  }
  if (cp >= 0x80 && cp < 0xA0) return;  // C1 controls type nothing
  uint32_t text = (mods & (MOD_ALT | MOD_CTRL)) ? 0 : cp;
  if (cp >= 'A' && cp <= 'Z') mods |= MOD_SHIFT;
  emit(Key::Char, mods, KeyKind::Press, lower_ascii(cp), text);
}

TermDecoder::Parse TermDecoder::parse_one(bool final_flush) {
  uint8_t b = static_cast<uint8_t>(buf_[0]);
  if (skipping_csi_) {
    if (csi_param_byte(b) || csi_intermediate_byte(b) || csi_final_byte(b)) {
      skipping_csi_ = csi_param_byte(b) || csi_intermediate_byte(b);
      consume(1);
      return Parse::Done;
    }
    skipping_csi_ = false;
  }
  if (b == ESC) return parse_escape(final_flush);
  if (b < 0x80) {
    emit_text(b, 0);
    consume(1);
    return Parse::Done;
  }
  uint32_t cp;
  int n = utf8_decode(buf_, &cp);
  if (n == 0 && !final_flush) return Parse::NeedMore;
  if (n <= 0) {
    consume(1);  // not UTF-8: dropped
    return Parse::Done;
  }
  emit_text(cp, 0);
  consume(static_cast<size_t>(n));
  return Parse::Done;
}

TermDecoder::Parse TermDecoder::parse_escape(bool final_flush) {
  if (buf_.size() < 2) {
    if (!final_flush) return Parse::NeedMore;
    emit(Key::Escape, 0, KeyKind::Press, 0, 0);
    consume(1);
    return Parse::Done;
  }
  uint8_t b1 = static_cast<uint8_t>(buf_[1]);
  if (escape_unambiguous_ && b1 != '[' && b1 != 'O') {
    emit(Key::Escape, 0, KeyKind::Press, 0, 0);
    consume(1);
    return Parse::Done;
  }
  if (b1 == '[' || b1 == 'O') {
    Parse p = b1 == '[' ? parse_csi(2, 0) : parse_ss3(2, 0);
    if (p == Parse::Done || !final_flush) return p;
    // Cut off: ESC and the introducer alone are Alt+'[' or Alt+'O';
    // anything longer is a broken sequence and dropped.
    if (buf_.size() == 2) emit_text(b1, MOD_ALT);
    consume(buf_.size());
    return Parse::Done;
  }
  if (b1 == ESC) {
    // ESC ESC [ ... is Alt with a key sequence; otherwise two Escapes.
    if (buf_.size() < 3 && !final_flush) return Parse::NeedMore;
    if (buf_.size() >= 3 && buf_[2] == '[' && carries_own_alt(3)) {
      emit(Key::Escape, 0, KeyKind::Press, 0, 0);
      consume(1);
      return Parse::Done;
    }
    if (buf_.size() >= 3 && (buf_[2] == '[' || buf_[2] == 'O')) {
      Parse p = buf_[2] == '[' ? parse_csi(3, MOD_ALT) : parse_ss3(3, MOD_ALT);
      if (p == Parse::Done || !final_flush) return p;
      consume(buf_.size());
      return Parse::Done;
    }
    emit(Key::Escape, 0, KeyKind::Press, 0, 0);
    consume(1);
    return Parse::Done;
  }
  // Alt+key: ESC and the key's own byte or character.
  if (b1 < 0x80) {
    emit_text(b1, MOD_ALT);
    consume(2);
    return Parse::Done;
  }
  uint32_t cp;
  int n = utf8_decode(std::string_view(buf_).substr(1), &cp);
  if (n == 0 && !final_flush) return Parse::NeedMore;
  if (n <= 0) {
    emit(Key::Escape, 0, KeyKind::Press, 0, 0);
    consume(1);
    return Parse::Done;
  }
  emit_text(cp, MOD_ALT);
  consume(1 + static_cast<size_t>(n));
  return Parse::Done;
}

bool TermDecoder::carries_own_alt(size_t start) const {
  // A modified-key report (CSI code;m u, CSI 27;m;code ~) has Alt in its
  // modifiers and an answer has none: the ESC before either is the Escape
  // key typed just before, not Alt.
  size_t i = start;
  while (i < buf_.size() && csi_param_byte(static_cast<uint8_t>(buf_[i]))) ++i;
  if (i >= buf_.size() || i - start > kMaxSequence) return false;  // not whole yet, or garbage
  char f = buf_[i];
  if (!csi_final_byte(static_cast<uint8_t>(f))) return false;
  if (f == 'u' || buf_[start] == '?') return true;
  return f == '~' && buf_.compare(start, 3, "27;") == 0;
}

TermDecoder::Parse TermDecoder::parse_csi(size_t start, uint8_t extra_mods) {
  size_t i = start;
  // The Linux console's F1-F5: ESC [ [ A .. E.
  if (i < buf_.size() && buf_[i] == '[') {
    if (i + 1 >= buf_.size()) return Parse::NeedMore;
    char f = buf_[i + 1];
    if (f >= 'A' && f <= 'E') emit(static_cast<Key>(static_cast<int>(Key::F1) + (f - 'A')), extra_mods, KeyKind::Press, 0, 0);
    consume(i + 2);
    return Parse::Done;
  }
  size_t params_start = i;
  while (i < buf_.size() && csi_param_byte(static_cast<uint8_t>(buf_[i]))) ++i;
  size_t params_end = i;
  while (i < buf_.size() && csi_intermediate_byte(static_cast<uint8_t>(buf_[i]))) ++i;
  if (i - start > kMaxSequence) {
    // Far too long to be a key: skip the rest of it, however it arrives.
    consume(i);
    skipping_csi_ = true;
    return Parse::Done;
  }
  if (i >= buf_.size()) return Parse::NeedMore;
  uint8_t f = static_cast<uint8_t>(buf_[i]);
  if (!csi_final_byte(f)) {
    // Broken off by something that cannot be in a sequence: drop what came
    // so far and read that byte afresh.
    consume(i);
    return Parse::Done;
  }
  std::string params = buf_.substr(params_start, params_end - params_start);
  char intermediate = params_end < i ? buf_[params_end] : 0;
  csi_sequence(params, intermediate, static_cast<char>(f), extra_mods);
  consume(i + 1);
  return Parse::Done;
}

TermDecoder::Parse TermDecoder::parse_ss3(size_t start, uint8_t extra_mods) {
  size_t i = start;
  // Some terminals put modifiers before the final: ESC O 5 P, ESC O 1;5 P.
  while (i < buf_.size() && csi_param_byte(static_cast<uint8_t>(buf_[i]))) ++i;
  if (i >= buf_.size()) return Parse::NeedMore;
  uint8_t f = static_cast<uint8_t>(buf_[i]);
  if (!csi_final_byte(f)) {
    consume(i);
    return Parse::Done;
  }
  uint8_t mods = extra_mods;
  KeyKind kind = KeyKind::Press;
  if (i > start) {
    uint8_t m;
    std::vector<std::string> f = split(buf_.substr(start, i - start), ';');
    modifiers(f.back(), &m, &kind);
    mods |= m;
  }
  Key k = letter_key(static_cast<char>(f));
  if (k != Key::None) {
    emit(k, mods, kind, 0, 0);
  } else if (f == 'I') {
    emit(Key::Tab, mods, kind, 0, 0);
  } else {
    KeypadKey kp = ss3_keypad(static_cast<char>(f));
    if (kp.key != Key::None) emit(kp.key, mods, kind, 0, (mods & (MOD_CTRL | MOD_ALT)) ? 0 : kp.text);
  }
  consume(i + 1);
  return Parse::Done;
}

void TermDecoder::csi_sequence(const std::string& params, char intermediate, char final, uint8_t extra_mods) {
  if (!params.empty() && params[0] == '?') {
    // Answers to our queries.
    long v = number(split(params.substr(1), ';')[0], 0);
    if (final == 'u' && !intermediate) responses_.push_back({TermResponse::KittyFlags, static_cast<int>(v)});
    if (final == 'c' && !intermediate) responses_.push_back({TermResponse::DeviceAttributes, static_cast<int>(v)});
    return;
  }
  if (intermediate || (!params.empty() && (params[0] == '<' || params[0] == '=' || params[0] == '>'))) return;
  std::vector<std::string> f = split(params, ';');
  uint8_t mods = 0;
  KeyKind kind = KeyKind::Press;
  if (f.size() > 1) modifiers(f[1], &mods, &kind);
  mods |= extra_mods;
  if (final == 'u') {
    kitty_key(params, extra_mods);
  } else if (final == '~') {
    long n = number(split(f[0], ':')[0], 0);
    if (n == 27 && f.size() >= 3) {
      // xterm's modifyOtherKeys: CSI 27 ; mods ; code ~
      kitty_key(f[2] + ";" + f[1], extra_mods);
      return;
    }
    Key k = tilde_key(n);
    if (k != Key::None) emit(k, mods, kind, 0, 0);
  } else if (final == 'Z') {
    emit(Key::Tab, mods | MOD_SHIFT, kind, 0, 0);  // back-tab
  } else {
    Key k = letter_key(final);
    if (k != Key::None) emit(k, mods, kind, 0, 0);
  }
}

void TermDecoder::kitty_key(const std::string& params, uint8_t extra_mods) {
  std::vector<std::string> f = split(params, ';');
  long code = number(split(f[0], ':')[0], -1);
  if (code < 0) return;
  uint8_t mods = 0;
  KeyKind kind = KeyKind::Press;
  if (f.size() > 1) modifiers(f[1], &mods, &kind);
  mods |= extra_mods;
  std::vector<uint32_t> text;
  if (f.size() > 2)
    for (const std::string& t : split(f[2], ':')) {
      long cp = number(t, 0);
      if (cp >= 0x20 && cp <= 0x10FFFF && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) text.push_back(static_cast<uint32_t>(cp));
    }
  FunctionalKey fk = kitty_functional(code);
  if (fk.key != Key::None) {
    emit(fk.key, mods, kind, 0, fk.keeps_text && !text.empty() ? text[0] : 0);
    return;
  }
  if (kitty_private_use(code) || code < 0x20 || code > 0x10FFFF || (code >= 0x80 && code < 0xA0)) return;
  uint32_t base = lower_ascii(static_cast<uint32_t>(code));
  uint32_t typed = 0;
  if (!text.empty()) {
    typed = text[0];
  } else if (kind != KeyKind::Release && !(mods & (MOD_CTRL | MOD_ALT))) {
    // A terminal that does not send the text: what the key types unshifted,
    // or the capital of a letter with Shift.
    typed = base;
    if ((mods & MOD_SHIFT) && base >= 'a' && base <= 'z') typed = base - 32;
  }
  emit(Key::Char, mods, kind, base, typed);
  // Further characters of the same press (an input method's text).
  for (size_t i = 1; i < text.size(); ++i) emit(Key::Char, 0, KeyKind::Press, text[i], text[i]);
}

}  // namespace tavo
