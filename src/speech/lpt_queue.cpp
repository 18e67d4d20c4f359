// The printer-port output queue: speech bytes wait in a ring and go to the
// port one at a time while the program polls, so the program never waits for
// speech unless it asks to.
#include "base/settings.h"
#include "display/pin.h"
#include "keyboard/kbd.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "speech/devices.h"
#include "speech/voice.h"

namespace tavo {

namespace {

// The board devices take bytes at any time. Without a port the bytes have
// nowhere to wait, so an absent port is never busy.
bool port_busy() {
  if (voice_device().always_ready()) return false;
  Machine& m = machine();
  return m.lpt_present() && m.lpt_busy();
}

void cancel() { voice_cmd_set(VC_CAN1); }

int take_queued() {
  int c = speech.v_buf[speech.v_out_pos];
  speech.v_out_pos = (speech.v_out_pos + 1) % V_BUF_SIZE;
  --speech.v_set_count;
  return c;
}

}  // namespace

int pr_busy() {
  voice_inkey();
  return port_busy() ? 1 : 0;
}

void pr_char_98(int c) {
  for (;;) {
    if (voice_inkey() == -1) return;
    if (!port_busy()) break;
    if (speech.delay_flg) delay(1);
  }
  Machine& m = machine();
  if (!m.lpt_present()) return;  // no device to wait for
  if (speech.delay_flg) delay(1);
  m.lpt_write(static_cast<uint8_t>(c));
  if (speech.delay_flg) {
    if (c == 0x02) delay(60);  // slow devices need time after STX
    delay(1);
  }
}

void pr_char_set(int c) {
  if (!cfg.voice_flg) return;
  if (!speech.voice_buffering) {
    pr_char_98(c);
    return;
  }
  if (++speech.v_set_count >= V_BUF_SIZE) {
    while (pr_busy()) {
      if (speech.voice_abort) {
        cancel();
        return;
      }
      if (speech.delay_flg) delay(1);
    }
    while (speech.v_set_count > V_BUF_LOW) {
      pr_char_98(take_queued());
      if (speech.voice_abort) {
        cancel();
        return;
      }
    }
  }
  speech.v_buf[speech.v_set_pos] = static_cast<uint8_t>(c);
  speech.v_set_pos = (speech.v_set_pos + 1) % V_BUF_SIZE;
  if (speech.voice_abort) {
    cancel();
    return;
  }
  speech.force_out = true;
  pr_char_out();
  speech.force_out = false;
}

void pr_char_out() {
  if (!cfg.voice_flg) return;
  int k = voice_inkey();
  if (k == -1) {
    cancel();
    return;
  }
  if (speech.v_set_count == 0 || (k == 1 && !speech.force_out) || port_busy()) return;
  pr_char_98(take_queued());
  if (speech.voice_abort) cancel();
}

int pr_string_set(const char* s) {
  int n = 0;
  for (; s[n]; ++n) pr_char_set(static_cast<uint8_t>(s[n]));
  return n;
}

void voice_buf_flush() {
  while (speech.v_set_count > 0 && cfg.voice_flg) {
    int before = speech.v_set_count;
    pr_char_out();
    if (speech.voice_abort) {
      cancel();
      return;
    }
    if (speech.v_set_count == before) delay(1);  // the device is busy: let it work
  }
}

int voice_inkey() {
  if (speech.voice_buffering && speech.v_set_count == 0) return 0;
  KeyPress k;
  bool got = kbd_take(k);
  if (run.stop_key) {
    run.stop_key = 0;
    speech.voice_abort = 1;
    return -1;
  }
  if (!got) return 0;
  uint8_t mods = kbd_mods() | k.mods;
  int ch = k.key == Key::Escape ? static_cast<int>(ESC) : key_char_byte(k);
  speech.voice_inkey_char = ch;
  int r = 0;
  if (ch == '5') {
    voice_cmd_set(VC_CAN1);
    clear_key_buf();
  } else if (ch == '.') {
    if (mods & MOD_CTRL) {
      voice_on_off();
      clear_key_buf();
      r = -1;
    } else if (cfg.key_kr6_flg == 0 || (mods & MOD_SHIFT)) {
      // The pause holds the queued speech back until a key is waiting.
      s_beep();
      clear_key_buf();
      kbd_wait(-1);
      clear_key_buf();
      d_beep();
      r = 1;
    } else {
      r = 1;
    }
  } else if (ch == ESC && !(mods & MOD_SHIFT)) {
    r = -1;
  }
  if (r == -1) speech.voice_abort = 1;
  return r;
}

}  // namespace tavo
