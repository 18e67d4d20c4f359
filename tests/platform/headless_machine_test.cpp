#include "platform/headless_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

std::string u8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

std::vector<KeyEvent> take_all(HeadlessMachine& m) {
  std::vector<KeyEvent> v;
  KeyEvent ev;
  while (m.has_pending_keys()) {
    m.wait_input(10'000'000);
    if (m.poll_key(ev)) v.push_back(ev);
  }
  return v;
}

TEST(HeadlessMachine, ScreenReadout) {
  HeadlessMachine m;
  ScreenModel s;
  const char* text = "点字 ◇ｱ";
  for (int i = 0; text[i]; ++i) s.cell[2][i] = ScreenCell{static_cast<uint8_t>(text[i]), 0x17};
  s.cur_x = 7, s.cur_y = 3;
  s.cursor_visible = false;
  m.present(s);
  EXPECT_EQ(m.row_utf8(3), u8(u8"点字 ◇ ｱ"));
  EXPECT_EQ(m.row_utf8(3, false).size(), u8(u8"点字 ◇ ｱ").size() + 80 - 8);
  EXPECT_EQ(m.row_utf8(1), "");
  EXPECT_EQ(m.attr_at(1, 3), 0x17);
  EXPECT_EQ(m.attr_at(1, 1), 0x07);
  EXPECT_EQ(m.char_at(8, 3), static_cast<uint8_t>('ｱ'));
  EXPECT_EQ(m.cursor_x(), 7);
  EXPECT_EQ(m.cursor_y(), 3);
  EXPECT_FALSE(m.cursor_visible());
  EXPECT_EQ(m.screen_utf8().substr(0, 2 + m.row_utf8(3).size() + 1), "\n\n" + m.row_utf8(3) + "\n");
}

TEST(HeadlessMachine, ScriptedKeysWithTimesAndModifiers) {
  HeadlessMachine m;
  const uint64_t t0 = m.now_us();
  m.key_down(Key::ShiftL, MOD_SHIFT, t0 + 1000);
  m.key_down('2', MOD_SHIFT, t0 + 2000);
  EXPECT_TRUE(m.wait_input(-1));
  KeyEvent ev;
  ASSERT_TRUE(m.poll_key(ev));
  EXPECT_EQ(m.held_mods(), MOD_SHIFT);
  ASSERT_TRUE(m.wait_input(5000) && m.poll_key(ev));
  EXPECT_EQ(ev.base, static_cast<uint32_t>('2'));
  EXPECT_EQ(ev.text, static_cast<uint32_t>('"'));  // as the 106-key keyboard types it
  EXPECT_EQ(ev.t_us, t0 + 2000);
  EXPECT_EQ(m.now_us(), t0 + 2000);
  m.key_up(Key::ShiftL);
  m.tap('f', MOD_CTRL);
  m.tap(Key::KP4);
  std::vector<KeyEvent> v = take_all(m);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(m.held_mods(), 0);  // Shift released; Ctrl came with a key, not as one
  EXPECT_EQ(v[1].base, static_cast<uint32_t>('f'));
  EXPECT_EQ(v[1].text, 0u);  // Ctrl+F types nothing
  EXPECT_EQ(v[2].kind, KeyKind::Release);
  EXPECT_EQ(v[2].t_us, v[1].t_us + 20'000);
  EXPECT_EQ(v[3].key, Key::KP4);
  EXPECT_EQ(v[3].text, static_cast<uint32_t>('4'));
  m.type_text(u8(u8"あA"));
  v = take_all(m);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].text, 0x3042u);
  EXPECT_EQ(v[2].text, static_cast<uint32_t>('A'));
  EXPECT_EQ(v[2].mods, MOD_SHIFT);
}

TEST(HeadlessMachine, TerminalWithoutReleases) {
  HeadlessMachine m;
  m.set_reports_releases(false);
  m.key_down(Key::AltL, MOD_ALT);
  m.tap('f');
  m.key(KeyKind::Repeat, 'f');
  std::vector<KeyEvent> v = take_all(m);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].kind, KeyKind::Press);
  EXPECT_EQ(v[1].kind, KeyKind::Press);  // a repeat is just the key again
  EXPECT_EQ(m.held_mods(), 0);
  EXPECT_FALSE(m.reports_releases());
}

TEST(HeadlessMachine, IdleHookHandsControlToTheTest) {
  HeadlessMachine m;
  int calls = 0;
  m.idle_hook = [&] {
    if (++calls == 1) m.tap('x');
  };
  // A wait without limit and nothing scripted: the hook at once.
  uint64_t t = m.now_us();
  EXPECT_TRUE(m.wait_input(-1));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(m.now_us(), t);
  take_all(m);
  // Short timed waits (a chord window, speech pacing) run the clock; only
  // a second of idling reaches the hook.
  calls = 1;
  t = m.now_us();
  int waits = 0;
  while (calls == 1 && waits < 10'000) {
    ASSERT_FALSE(m.wait_input(1000));
    ++waits;
  }
  EXPECT_EQ(calls, 2);
  EXPECT_GE(m.now_us() - t, m.idle_grace_us - 20'000 - 1000);
  EXPECT_LE(m.now_us() - t, m.idle_grace_us + 1000);
  // Without a hook a timed wait just lets the time pass.
  m.idle_hook = nullptr;
  t = m.now_us();
  EXPECT_FALSE(m.wait_input(30'000));
  EXPECT_EQ(m.now_us(), t + 30'000);
  // Without a hook a wait without limit could never end: the run stops.
  EXPECT_DEATH(m.wait_input(-1), "never scripted");
}

}  // namespace
}  // namespace tavo
