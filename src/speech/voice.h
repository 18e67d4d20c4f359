// Speech output: messages in the selected device's byte protocol, through
// the printer-port output queue, and cells turned into speech text.
#pragma once

#include <cstdint>

#include "base/fmt.h"
#include "braille/cell_code.h"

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

// The katakana names, with speech marks, of the characters 0x20-0x5F.
constexpr int EISU_NAME_SIZE = 11;  // the longest name has 10 bytes
extern const char eisu2kana_tbl[64][EISU_NAME_SIZE];

// The printer-port output queue.
constexpr int V_BUF_SIZE = 1536;
constexpr int V_BUF_LOW = 1024;  // a full queue is drained down to this

class SpeechDevice;

// The speech queue, the device in use and what it was last told, and the
// echo flags. One instance; a reset assigns a fresh one.
struct SpeechState {
  // The device object for cfg.voice_flg, chosen when the setting changes.
  const SpeechDevice* device = nullptr;
  int device_flg = -1;  // the voice_flg it was chosen for; -1 none yet


  // The output queue: a ring of bytes waiting for the device.
  uint8_t v_buf[V_BUF_SIZE] = {};
  int v_set_pos = 0;        // where the next byte is queued
  int v_out_pos = 0;        // the next byte to send
  int v_set_count = 0;      // bytes waiting
  bool force_out = false;   // pr_char_set hands its byte on: the pause key does not hold it back
  int voice_abort = 0;      // 1 once the user stopped speech; each new message clears it
  int voice_buffering = 1;  // 1: bytes wait in the queue; 0: straight to the port at the device's pace
  int delay_flg = 1;        // a slow device: pauses around each byte and after STX

  // What the device was last told; 0 means unknown, so it is sent again.
  int cmd_type = 0;    // VC_TEXT or VC_READ
  int hi_cmd = 0;      // VC_HIGH or VC_LOW
  int vc_kan_cmd = 0;  // the YL device's character mode: VC_KAN or VC_ANK
  int vc_read = 0;     // 1 while a text is spelled (voice_r)

  // Echoes and the keys of speech.
  int voice_cr_flg = 1;        // 1: the YL device's end of utterance also gets CR (0 while a cell is typed)
  int voice_set_char_flg = 0;  // 1 while a freshly typed cell is echoed: its signs click
  int voice_inkey_char = 0;    // the last key the speech key poll took
  int voice_off_dev = 0;       // the device that speech off remembers for speech on
  int v_page_yomi = 0;         // range reads also read the first line of each page
};
extern SpeechState speech;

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
// 0 nothing; the character is kept in speech.voice_inkey_char.
int voice_inkey();

int pr_busy();
void pr_char_98(int c);
void pr_char_set(int c);
void pr_char_out();
int pr_string_set(const char* s);
void voice_buf_flush();

// Speech off (the device is remembered) or back on.
void voice_on_off();

// A fresh speech state and no utterance open (start-up and tests).
void voice_reset();

// Cells to speech text.
void voice_char(int chb, int ch);
void voice_tenyomi(const uint8_t* buf);
void voice_read_data(const uint8_t* buf);
// Turns a translation (`out`) into speech text in dst (at most cap - 1
// bytes and a 0); returns the length. `eiji` is whether the translation
// ended in a foreign word, for the signs read differently there.
int voice_conv2han(char* dst, int cap, const ConvOut& out, int eiji);
// Writes the spoken form of the symbol 0x81, ch2 into buf (room for 16
// bytes); returns its length.
int conv2han_kiogou(int ch2, char* buf, int eiji);


}  // namespace tavo
