// Speech output: messages in the selected device's byte protocol, through
// the printer-port output queue.
#pragma once

#include <cstdint>

#include "core/fmt.h"

namespace tavo {

// Speech devices (the setting voice_flg).
enum VoiceDevice { none = 0, vss300 = 1, ylv = 2, vsu = 3, aok = 4, otojro = 5, ntt = 6, brpc = 7 };

// Speech command codes.
enum VoiceCmd {
  VC_ERR = 0,
  VC_BGN = 1,
  VC_END = 2,
  VC_TEXT = 3,
  VC_READ = 4,
  VC_SPEED = 5,
  VC_IKI = 6,
  VC_HIGH = 7,
  VC_LOW = 8,
  VC_CAN = 9,
  VC_CAN1 = 10,
};

extern int voice_abort;
extern int voice_buffering;
extern int voice_cr_flg;
extern int delay_flg;

// The printer-port output queue.
constexpr int V_BUF_SIZE = 1536;
extern uint8_t v_buf[V_BUF_SIZE];
extern int v_set_pos, v_out_pos, v_set_count;

void voice(const char* msg, MsgArg prm = {});
void voice_r(const char* msg, MsgArg prm = {});
void voice_high(const char* msg, MsgArg prm = {});
void voice_msg(const char* msg, MsgArg prm, int iki);
void voice_cmd_set(int code);
int voice_char_set(int ch);

int pr_busy();
void pr_char_98(int c);
void pr_char_set(int c);
void pr_char_out();
int pr_string_set(const char* s);
void voice_buf_flush();

// Speech off (remembering the device) or back on.
void voice_on_off();

// Cells as speech.
extern int voice_set_char_flg;  // a freshly typed cell is being echoed
void voice_char(int chb, int ch);
void voice_tenyomi(const uint8_t* buf);
void voice_read_data(const uint8_t* buf);

// Reading at the cursor.
void voice_read_word();
void voice_read_char();
void voice_pxy(int sts);

// Clears the queue and the device state (start-up and tests).
void voice_reset();

}  // namespace tavo
