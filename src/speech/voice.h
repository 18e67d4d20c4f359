// Speech output: messages in the selected device's byte protocol, through
// the printer-port output queue, and cells turned into speech text.
#pragma once

#include <cstdint>

#include "base/fmt.h"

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

// The YL device's character mode, as last selected (vc_kan_cmd).
enum { VC_KAN = 1, VC_ANK = 2 };

// The spoken "on" or "off" of a switch.
inline const char* on_off(int on) { return on ? "ｵ'ﾝ" : "ｵ'ﾌ"; }

extern int voice_abort;
extern int voice_buffering;
extern int voice_cr_flg;
extern int delay_flg;

// What each device was last told; 0 means unknown, so it is sent again.
extern int cmd_type;    // VC_TEXT or VC_READ
extern int hi_cmd;      // VC_HIGH or VC_LOW
extern int vc_kan_cmd;  // VC_KAN or VC_ANK
extern int vc_read;     // 1 while a text is spelled (voice_r)

// The katakana names, with speech marks, of the characters 0x20-0x5F.
constexpr int EISU_NAME_SIZE = 11;  // the longest name has 10 bytes
extern const char eisu2kana_tbl[64][EISU_NAME_SIZE];

// The printer-port output queue.
constexpr int V_BUF_SIZE = 1536;
constexpr int V_BUF_LOW = 1024;  // a full queue is drained down to this
extern uint8_t v_buf[V_BUF_SIZE];
extern int v_set_pos, v_out_pos, v_set_count;

void voice(const char* msg, MsgArg prm = {});
void voice_r(const char* msg, MsgArg prm = {});
void voice_high(const char* msg, MsgArg prm = {});
void voice_msg(const char* msg, MsgArg prm, int iki);
// Speaks `text` as it stands (document text is never a format); the buffer
// is used as work space.
void voice_text(char* text, int iki);
void voice_cmd_set(int code);
int voice_char_set(int ch);

// The keys of the speech queue, polled while it is sent: '5' cancels,
// '.' pauses (Ctrl+'.' switches speech off), ESC stops. -1 stop, 1 pause,
// 0 nothing; the character is kept in voice_inkey_char.
int voice_inkey();
extern int voice_inkey_char;

int pr_busy();
void pr_char_98(int c);
void pr_char_set(int c);
void pr_char_out();
int pr_string_set(const char* s);
void voice_buf_flush();

// Speech off (the device is remembered) or back on.
void voice_on_off();

// Clears the queue and the device state (start-up and tests).
void voice_reset();

// Cells to speech text.
extern int voice_set_char_flg;  // 1 while a freshly typed cell is echoed
void voice_char(int chb, int ch);
void voice_tenyomi(const uint8_t* buf);
void voice_read_data(const uint8_t* buf);
// Turns the translator's output in ten_buf into speech text in dst (at
// most cap - 1 bytes and a 0); returns the length.
int voice_conv2han(char* dst, int cap = 1026);
// Writes the spoken form of the symbol 0x81, ch2 into buf (room for 16
// bytes); returns its length.
int conv2han_kiogou(int ch2, char* buf);


}  // namespace tavo
