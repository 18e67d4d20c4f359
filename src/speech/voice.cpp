// Placeholder until the device protocols land: with no device selected every
// operation returns at once, which is the behaviour with voice_flg 0.
#include "speech/voice.h"

#include "core/settings.h"

namespace tavo {

int voice_abort;
int voice_buffering = 1;
int voice_cr_flg = 1;
int delay_flg = 1;
uint8_t v_buf[V_BUF_SIZE];
int v_set_pos, v_out_pos, v_set_count;

void voice(const char*, MsgArg) {}
void voice_r(const char*, MsgArg) {}
void voice_high(const char*, MsgArg) {}
void voice_msg(const char*, MsgArg, int) {}
void voice_cmd_set(int) {}
int voice_char_set(int) { return 0; }
int pr_busy() { return 0; }
void pr_char_98(int) {}
void pr_char_set(int) {}
void pr_char_out() {}
int pr_string_set(const char*) { return 0; }
void voice_buf_flush() {}
int voice_set_char_flg;
static int saved_device;
void voice_on_off() {
  if (voice_flg) {
    saved_device = voice_flg;
    voice_flg = 0;
    voice_abort = 1;
  } else {
    voice_flg = saved_device;
  }
}
void voice_char(int, int) {}
void voice_tenyomi(const uint8_t*) {}
void voice_read_data(const uint8_t*) {}

void voice_read_word() {}
void voice_read_char() {}
void voice_pxy(int) {}

void voice_reset() {
  voice_abort = 0;
  voice_buffering = 1;
  voice_cr_flg = 1;
  v_set_pos = v_out_pos = v_set_count = 0;
}

}  // namespace tavo
