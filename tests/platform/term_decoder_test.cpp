#include "platform/term_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace tavo {
namespace {

const char* key_name(Key k) {
  static const char* names[] = {
      "None", "Char", "Escape", "Enter", "Tab", "Backspace", "Insert", "Delete", "Home", "End",
      "PageUp", "PageDown", "Up", "Down", "Left", "Right", "F1", "F2", "F3", "F4", "F5", "F6",
      "F7", "F8", "F9", "F10", "F11", "F12", "KP0", "KP1", "KP2", "KP3", "KP4", "KP5", "KP6",
      "KP7", "KP8", "KP9", "KPDecimal", "KPDivide", "KPMultiply", "KPMinus", "KPPlus", "KPEnter",
      "KPEqual", "ShiftL", "ShiftR", "CtrlL", "CtrlR", "AltL", "AltR", "SuperL", "SuperR",
      "CapsLock", "NumLock", "Henkan", "Muhenkan", "Pause"};
  return names[static_cast<int>(k)];
}

std::string cp_name(uint32_t c) {
  if (c >= 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
  char b[16];
  snprintf(b, sizeof b, "U+%04X", c);
  return b;
}

// One event as text: [rep:|rel:]Name, a Char as 'base' or 'base'/'text' or
// 'base'/- (types nothing), other keys with /text when they type, then
// +S +A +C for the modifiers.
std::string describe(const KeyEvent& e) {
  std::string s = e.kind == KeyKind::Repeat ? "rep:" : e.kind == KeyKind::Release ? "rel:" : "";
  if (e.key == Key::Char) {
    s += "'" + cp_name(e.base) + "'";
    if (e.text == 0) s += "/-";
    else if (e.text != e.base) s += "/'" + cp_name(e.text) + "'";
  } else {
    s += key_name(e.key);
    if (e.text) s += "/'" + cp_name(e.text) + "'";
  }
  if (e.mods) {
    s += '+';
    if (e.mods & MOD_SHIFT) s += 'S';
    if (e.mods & MOD_ALT) s += 'A';
    if (e.mods & MOD_CTRL) s += 'C';
  }
  return s;
}

std::string drain(TermDecoder& d) {
  std::string out;
  KeyEvent e;
  while (d.next_event(e)) out += (out.empty() ? "" : " ") + describe(e);
  return out;
}

// Feeds the bytes in one read and lets the escape timeout pass.
std::string decode(const std::string& bytes) {
  TermDecoder d;
  d.feed(bytes.data(), bytes.size(), 1000);
  d.tick(1'000'000);
  return drain(d);
}

struct Case {
  std::string bytes;
  std::string events;
};

void check(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) EXPECT_EQ(decode(c->bytes), c->events) << "bytes: " << testing::PrintToString(c->bytes);
}

TEST(TermDecoder, TextAndControlBytes) {
  const Case cases[] = {
      {"a", "'a'"},
      {"A", "'a'/'A'+S"},
      {"5;", "'5' ';'"},
      {"\xc3\xa9", "'U+00E9'"},
      {"\xe3\x81\x82", "'U+3042'"},  // あ from an input method
      {"\x01", "'a'/-+C"},
      {"\x08", "'h'/-+C"},
      {"\x11\x17", "'q'/-+C 'w'/-+C"},
      {"\x03", "'c'/-+C"},  // Ctrl-C is a key like any other
      {"\x09", "Tab"},
      {"\r", "Enter"},
      {"\x7f", "Backspace"},
      {std::string("\0", 1), "' '/-+C"},
      {"\x1c", "'\\'/-+C"},
      {"\xff\xc3", ""},  // not UTF-8: dropped
  };
  check(std::begin(cases), std::end(cases));
}

TEST(TermDecoder, LegacySequences) {
  const Case cases[] = {
      {"\x1b[A\x1b[B\x1b[C\x1b[D", "Up Down Right Left"},
      {"\x1bOA\x1bOD", "Up Left"},
      {"\x1b[1;5A", "Up+C"},
      {"\x1b[1;2B", "Down+S"},
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH\x1bOF\x1b[7~\x1b[8~", "Home End Home End Home End Home End"},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "Insert Delete PageUp PageDown"},
      {"\x1b[5;2~\x1b[6;5~", "PageUp+S PageDown+C"},
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "F1 F2 F3 F4"},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", "F1 F2 F3 F4"},
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~", "F5 F6 F7 F8 F9 F10 F11 F12"},
      {"\x1b[1;2P\x1b[1;5R\x1b[1;6S", "F1+S F3+C F4+SC"},
      {"\x1b[15;2~\x1b[21;5~", "F5+S F10+C"},
      {"\x1bO2P\x1bO1;5Q", "F1+S F2+C"},
      {"\x1b[[A\x1b[[E", "F1 F5"},  // the Linux console
      {"\x1b[Z", "Tab+S"},
      {"\x1b[E", "KP5"},
      {"\x1bOp\x1bOy\x1bOn\x1bOM\x1bOk", "KP0/'0' KP9/'9' KPDecimal/'.' KPEnter KPPlus/'+'"},
      {"\x1b[27;5;13~\x1b[27;2;33~", "Enter+C '!'+S"},  // xterm modifyOtherKeys
  };
  check(std::begin(cases), std::end(cases));
}

TEST(TermDecoder, AltAndEscape) {
  const Case cases[] = {
      {"\x1b", "Escape"},
      {"\x1bx", "'x'/-+A"},
      {"\x1bX", "'x'/-+SA"},
      {"\x1b\x01", "'a'/-+AC"},
      {"\x1b\x1b[A", "Up+A"},
      {"\x1b\x1b", "Escape Escape"},
      {"\x1b[", "'['/-+A"},  // nothing followed: Alt+[
  };
  check(std::begin(cases), std::end(cases));
}

TEST(TermDecoder, KittyProtocol) {
  const Case cases[] = {
      {"\x1b[97u", "'a'"},
      {"\x1b[97;2;65u", "'a'/'A'+S"},
      {"\x1b[49;2;33u", "'1'/'!'+S"},
      {"\x1b[97;2u", "'a'/'A'+S"},         // no text field: a letter's capital
      {"\x1b[102;1:2u\x1b[102;1:3u", "rep:'f' rel:'f'/-"},
      {"\x1b[99;5u", "'c'/-+C"},
      {"\x1b[97;65;65u", "'a'/'A'"},        // Caps Lock bit masked
      {"\x1b[57399;129;48u", "KP0/'0'"},    // Num Lock bit masked, keypad stays keypad
      {"\x1b[57408;1:3u", "rel:KP9"},
      {"\x1b[57417u\x1b[57427u\x1b[57425u\x1b[57426u", "KP4 KP5 KP0 KPDecimal"},  // Num Lock off
      {"\x1b[57414u\x1b[57413;1;43u", "KPEnter KPPlus/'+'"},
      {"\x1b[57441;2u\x1b[57441;1:3u", "ShiftL+S rel:ShiftL"},
      {"\x1b[57443;3u\x1b[57449;3:3u", "AltL+A rel:AltR+A"},
      {"\x1b[57442;5u\x1b[57448;5u", "CtrlL+C CtrlR+C"},
      {"\x1b[57358u\x1b[57360u\x1b[57362u", "CapsLock NumLock Pause"},
      {"\x1b[27u\x1b[13u\x1b[9u\x1b[127u", "Escape Enter Tab Backspace"},
      {"\x1b[13;2u\x1b[9;2u", "Enter+S Tab+S"},
      {"\x1b[1;1:3A\x1b[1;5:2B", "rel:Up rep:Down+C"},
      {"\x1b[3;1:3~\x1b[1;1:3P\x1b[15;2:1~", "rel:Delete rel:F1 F5+S"},
      {"\x1b[12354;1;12354u", "'U+3042'"},
      {"\x1b[97;1;97:98u", "'a' 'b'"},
      {"\x1b[57376u\x1b[57428u\x1b[57445;1u", ""},  // F13, media and hyper: not ours
  };
  check(std::begin(cases), std::end(cases));
}

// Without the kitty protocol the machine asks for xterm's modifyOtherKeys:
// xterm sends CSI 27;m;code~, tmux (extended-keys on) CSI code;m u. Either
// gives the event the kitty protocol gives for the key, and a key that
// also has a plain form gives the same event as that form.
TEST(TermDecoder, ModifiedKeys) {
  const Case cases[] = {
      {"\x1b[27;2;13~", "Enter+S"},  // Shift+Enter, the line split
      {"\x1b[13;2u", "Enter+S"},
      {"\x1b[27;5;13~\x1b[27;6;13~\x1b[13;5u", "Enter+C Enter+SC Enter+C"},
      {"\x1b[27;5;97~", "'a'/-+C"},  // as \x01
      {"\x1b[27;6;65~\x1b[65;6u", "'a'/-+SC 'a'/-+SC"},  // Ctrl+Shift+A: the capital's code
      {"\x1b[27;3;120~", "'x'/-+A"},  // as ESC x
      {"\x1b[27;7;120~", "'x'/-+AC"},
      {"\x1b[27;2;9~\x1b[9;2u", "Tab+S Tab+S"},  // as CSI Z
      {"\x1b[27;5;105~", "'i'/-+C"},  // Ctrl+I is no longer Tab
      {"\x1b[27;2;32~\x1b[27;5;32~", "' '+S ' '/-+C"},
      {"\x1b[27;3;27~\x1b[27;5;127~", "Escape+A Backspace+C"},
      {"\x1b[27;1;13~\x1b[27;;13~", "Enter Enter"},
      {"\x1b[27;5;252~", "'U+00FC'/-+C"},
      // Malformed: consumed whole, nothing typed.
      {"\x1b[27;2~a", "'a'"},
      {"\x1b[27;2;~b", "'b'"},
      {"\x1b[27;2;=13~\x1b[27;2;1~c", "'c'"},
      {"\x1b[27;2;99999999999999999999~d", "'d'"},
      {"\x1b[27;2;1114112~\x1b[27;2;57376~e", "'e'"},
      {"\x1b[27;5;13", ""},            // cut off: dropped once the time is up
      {"\x1b[27;2;1\r", "Enter"},      // broken off by a control byte, which counts
      // A modified key carries its own Alt: an ESC before it is the Escape key.
      {"\x1b\x1b[27;2;13~", "Escape Enter+S"},
      {"\x1b\x1b[13;2u\x1b\x1b[65;6u", "Escape Enter+S Escape 'a'/-+SC"},
      {"\x1b\x1b[27;3;120~", "Escape 'x'/-+A"},
      {"\x1b\x1b[27;5", ""},
      {"\x1b\x1b[1;2A", "Up+SA"},  // other sequences still take it as Alt
  };
  check(std::begin(cases), std::end(cases));
}

TEST(TermDecoder, ModifiedKeysAndTheEscapeTimeout) {
  TermDecoder d(30'000);
  auto feed = [&](const std::string& bytes, uint64_t t) { d.feed(bytes.data(), bytes.size(), t); };
  // Escape, then Shift+Enter after the timeout.
  feed("\x1b", 1000);
  d.tick(40'000);
  feed("\x1b[27;2;13~", 50'000);
  EXPECT_EQ(drain(d), "Escape Enter+S");
  // Within it, in pieces: still the two keys.
  feed("\x1b", 100'000);
  feed("\x1b[27;", 110'000);
  EXPECT_EQ(d.deadline_us(), 140'000u);
  feed("2;13~", 120'000);
  EXPECT_EQ(drain(d), "Escape Enter+S");
  EXPECT_EQ(d.deadline_us(), 0u);
  // The ESC that starts the sequence, with its rest in the next read.
  feed("\x1b", 200'000);
  feed("[13;2u", 210'000);
  EXPECT_EQ(drain(d), "Enter+S");
  // An Escape pressed while the terminal answers is not lost in the answer.
  feed("\x1b\x1b[?62;22c", 300'000);
  EXPECT_EQ(drain(d), "Escape");
  TermResponse r;
  ASSERT_TRUE(d.next_response(r));
  EXPECT_EQ(r.kind, TermResponse::DeviceAttributes);
}

TEST(TermDecoder, GarbageIsDroppedWhole) {
  const Case cases[] = {
      {"\x1b[999~x", "'x'"},
      {"\x1b[1;2;3;4Xy", "'y'"},
      {"\x1b[<0;12;5Mz", "'z'"},              // a mouse report
      {"\x1b[?1049$ya", "'a'"},              // a mode report
      {"\x1b[12\x01", "'a'/-+C"},            // broken off by a control byte
      {"\x1b[" + std::string(300, '1') + "Ab", "'b'"},
      {"\x1bO\x7f", "Backspace"},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(TermDecoder, Responses) {
  TermDecoder d;
  std::string s = "\x1b[?31u\x1b[?62;22cq\x1b[?0u";
  d.feed(s.data(), s.size(), 5);
  TermResponse r;
  ASSERT_TRUE(d.next_response(r));
  EXPECT_EQ(r.kind, TermResponse::KittyFlags);
  EXPECT_EQ(r.value, 31);
  ASSERT_TRUE(d.next_response(r));
  EXPECT_EQ(r.kind, TermResponse::DeviceAttributes);
  EXPECT_EQ(r.value, 62);
  ASSERT_TRUE(d.next_response(r));
  EXPECT_EQ(r.kind, TermResponse::KittyFlags);
  EXPECT_EQ(r.value, 0);
  EXPECT_FALSE(d.next_response(r));
  EXPECT_EQ(drain(d), "'q'");
}

TEST(TermDecoder, ASplitAnywhereGivesTheSameKeys) {
  const std::string stream =
      "a\x1b[1;5A\x1bOP\x1b[15;2~\xe3\x81\x82\x1bx\x1b\x1b[B\x1b[57399;129;48u\x1b[102;1:3u"
      "\x1b[?0u\x1b[?62;c\x1b[<0;1;1M\x1b[27;5;13~\x03\x1b[[A\x1bO1;5Q\x7f\x1b\x1b[27;2;13~\x1b\x1b[65;6u";
  const std::string whole = decode(stream);
  ASSERT_EQ(whole,
            "'a' Up+C F1 F5+S 'U+3042' 'x'/-+A Down+A KP0/'0' rel:'f'/- Enter+C 'c'/-+C F1 F2+C Backspace "
            "Escape Enter+S Escape 'a'/-+SC");
  for (size_t cut = 1; cut < stream.size(); ++cut) {
    TermDecoder d;
    d.feed(stream.data(), cut, 1000);
    d.feed(stream.data() + cut, stream.size() - cut, 2000);
    d.tick(1'000'000);
    EXPECT_EQ(drain(d), whole) << "cut at " << cut;
  }
}

TEST(TermDecoder, RandomBytesYieldOnlyWellFormedEvents) {
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0xFF; };
  const std::string alphabet = "\x1b[O;:?u~ABCDPQRSZ0123456789\x01\x7f\xe3\x81\x82" "a";
  TermDecoder d;
  uint64_t t = 0;
  for (int round = 0; round < 20'000; ++round) {
    std::string chunk;
    for (int n = static_cast<int>(next() % 8); n >= 0; --n) chunk += alphabet[next() % alphabet.size()];
    d.feed(chunk.data(), chunk.size(), t += 1000);
    if (next() % 4 == 0) d.tick(t += 100'000);
    KeyEvent e;
    while (d.next_event(e)) {
      ASSERT_NE(e.key, Key::None);
      ASSERT_LE(static_cast<int>(e.key), static_cast<int>(Key::Pause));
      if (e.key == Key::Char) {
        ASSERT_TRUE(e.base >= 0x20 && e.base != 0x7F) << e.base;
      }
      ASSERT_LE(e.t_us, t);
    }
  }
}

TEST(TermDecoder, SplitReadsAndTimes) {
  TermDecoder d(30'000);
  // A sequence cut across reads is one key, at the time its first byte came.
  d.feed("\x1b[1;", 4, 100);
  EXPECT_FALSE(d.has_events());
  d.feed("5Aa\xe3\x81", 5, 200);
  d.feed("\x82", 1, 300);
  KeyEvent e;
  ASSERT_TRUE(d.next_event(e));
  EXPECT_EQ(describe(e), "Up+C");
  EXPECT_EQ(e.t_us, 100u);
  ASSERT_TRUE(d.next_event(e));
  EXPECT_EQ(describe(e), "'a'");
  EXPECT_EQ(e.t_us, 200u);
  ASSERT_TRUE(d.next_event(e));
  EXPECT_EQ(describe(e), "'U+3042'");
  EXPECT_EQ(e.t_us, 200u);
  EXPECT_EQ(d.deadline_us(), 0u);

  // A lone ESC waits for the timeout; a key within it makes Alt+key.
  d.feed("\x1b", 1, 1000);
  EXPECT_EQ(d.deadline_us(), 31'000u);
  d.tick(30'999);
  EXPECT_FALSE(d.has_events());
  d.feed("k", 1, 20'000);
  EXPECT_EQ(drain(d), "'k'/-+A");
  d.feed("\x1b", 1, 50'000);
  d.tick(80'000);
  d.feed("k", 1, 90'000);
  EXPECT_EQ(drain(d), "Escape 'k'");
  // Half a sequence left alone is dropped, not typed.
  d.feed("\x1b[12;", 5, 100'000);
  d.tick(200'000);
  d.feed("m", 1, 210'000);
  EXPECT_EQ(drain(d), "'m'");
  // An overlong sequence is skipped to its end across reads.
  std::string longer = "\x1b[" + std::string(400, '2');
  d.feed(longer.data(), longer.size(), 300'000);
  d.feed("22;5Ap", 6, 300'100);
  EXPECT_EQ(drain(d), "'p'");
}

}  // namespace
}  // namespace tavo

namespace tavo {
namespace {

// Under the kitty protocol Escape comes as a sequence and Alt is in the
// sequence too: nothing waits for the escape timeout, and an ESC that
// starts no sequence is the Escape key at once.
TEST(TermDecoder, WithTheKittyProtocolEscapeNeedsNoTimeout) {
  TermDecoder d(30'000);
  d.set_escape_unambiguous(true);
  auto feed = [&](const std::string& bytes, uint64_t t) { d.feed(bytes.data(), bytes.size(), t); };
  feed("\x1b[27u\x1b[27;1:3u\x1b[113u", 1000);  // Escape pressed and released, then q
  EXPECT_EQ(d.deadline_us(), 0u);
  EXPECT_EQ(drain(d), "Escape rel:Escape 'q'");
  feed("\x1bq", 2000);  // not Alt+q, which would be CSI 113;3u
  EXPECT_EQ(d.deadline_us(), 0u);
  EXPECT_EQ(drain(d), "Escape 'q'");
  feed("\x1b\x1b[113;3u", 3000);
  EXPECT_EQ(drain(d), "Escape 'q'/-+A");
  // A sequence cut after its ESC still waits for the rest.
  feed("\x1b", 4000);
  EXPECT_EQ(drain(d), "");
  feed("[27u", 5000);
  EXPECT_EQ(drain(d), "Escape");
}

}  // namespace
}  // namespace tavo
