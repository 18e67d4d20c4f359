// The Braille Note link: the device's command sequences, the line frame
// with its cursor cell, messages as cells, XON/XOFF flow control and the key
// bytes that come back. All state is in BnLink; the line is a BnTransport
// and what the link needs of the editor is a BnHost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/fmt.h"
#include "base/messages.h"
#include "display/bn_text.h"
#include "display/bn_transport.h"

namespace tavo {

enum BnModel { BN_DETECT = 0, BN_J = 1, BN_20A = 2, BN_40A = 3 };

// The device's key bytes, in this order: B_CR B_ESC B_UP B_DOWN B_1 ... B_9
// B_0 B_BS B_SL B_SR (0: the model has no such key).
struct BnKeys {
  std::array<uint8_t, 17> byte{};
};
BnKeys bn_prm_set(int bn_kisyu);

// Key codes the key bytes stand for (the editor's key values).
namespace bn_key {
constexpr int CR = 13, ESC = 27, RIGHT = 28, LEFT = 29, UP = 30, DOWN = 31;
constexpr int CURSOR_TOGGLE = 1;
constexpr int F1 = 0xE0, F3 = 0xE2, F4 = 0xE3, F5 = 0xE4, BS = 0xEE;
constexpr int BN_SL = 0xF1, BN_SR = 0xF2;
constexpr int SHIFT_EQUAL = 0xFE3D, SHIFT_F4 = 0xFEE3, SHIFT_F5 = 0xFEE4, CTRL_F = 0xFD46;
}  // namespace bn_key

// A received key byte as an editor key (in the editor, in prompts); 0 when
// the byte is no key. A byte two keys share takes the first key's meaning.
int conv_rs_scrn(const BnKeys& keys, uint8_t b);
int conv_rs_cmds(const BnKeys& keys, uint8_t b);

// The receive ring: 255 slots; a byte that finds it full is dropped and
// counted.
struct BnRing {
  static constexpr int SLOTS = 255;
  uint8_t rs_data[SLOTS] = {};
  int rs_nowp = 0, rs_setp = 0, rs_cnt = 0;
  long dropped = 0;

  bool push(uint8_t b);
  int pop();  // -1 when empty
  void clear() { rs_nowp = rs_setp = rs_cnt = 0; }
};

// Why the link switched itself off.
enum class BnLoss { None, DeviceGone, NoXon };
// The message that tells the user why.
MsgId bn_loss_message(BnLoss why);

// What the link needs of the editor. The defaults do nothing.
class BnHost {
 public:
  virtual ~BnHost() = default;
  // A key of the keyboard is waiting: a frame being sent gives way to it.
  virtual bool key_waiting() { return false; }
  // One step of the speech queue, between bytes.
  virtual void speech_step() {}
  // The stop flag is up or ESC was pressed (the key is taken).
  virtual bool stop_pressed() { return false; }
  // Asks "RS232C 出力を中止しますか"; true for yes.
  virtual bool ask_stop() { return false; }
  // Draws the transfer progress line again after a "no".
  virtual void redraw_progress() {}
  // The link went off by itself; tell the user (called once).
  virtual void link_lost(BnLoss why, const std::string& detail) {
    (void)why;
    (void)detail;
  }
};

struct BnLink {
  BnTransport* line = nullptr;
  BnHost* host = nullptr;

  // Settings.
  int rs_speed = 4;        // 0: the port is unused and nothing here runs
  int j_com = 0;           // drive the device with its commands, send prompts
  int bn_kisyu = BN_DETECT;
  int pin_di_mode = 0;     // 1: frames start LF BS; 0: each frame resets the device
  int pin_pg_mode = 0;     // position indicator: 0 none, 1 line and column, 2 page
  int pin_cursor_flg = 1;  // show the cursor cell
  int pin_x_ofs = 0;       // cells of a prompt before an input field
  int dst_n = 0;           // 20 cells: 0 follow the cursor, 28 right half, 29 left half

  // State.
  int pin_out_count = 0;  // bytes sent since the last reset command
  bool kisyu_done = false;
  BnKeys keys = bn_prm_set(BN_J);
  BnRing ring;
  bool xoff = false;      // the device asked us to stop sending
  int pr_abort_flg = 0;   // the user stopped a transfer
  uint8_t held[80] = {};  // a 20-cell display's copy of the line
  int held_dx = 1;
  BnLoss lost = BnLoss::None;
  uint64_t xon_timeout_us = 30'000'000;

  bool on() const { return rs_speed != 0 && line != nullptr; }
  int width() const { return bn_kisyu == BN_20A ? 20 : 40; }
};

// The link goes off (rs_speed and j_com 0) and the host is told, once.
void bn_link_off(BnLink& link, BnLoss why);

// Results: 1 done (also when the link is off), 0 stopped or failed.
int pin_disp_cmd(BnLink& link, const uint8_t* s, size_t n);
inline int pin_disp_cmd(BnLink& link, const char* s) {
  return pin_disp_cmd(link, reinterpret_cast<const uint8_t*>(s), std::char_traits<char>::length(s));
}
int get_bn_kisyu(BnLink& link);
int j_com_init(BnLink& link);
int j_com_clear(BnLink& link);
int pin_cursor(BnLink& link, uint8_t c);
// The line of cells `str` (0-ended) with the cursor at cell `dx` (from 1).
int pin_disp_cmd_bn(BnLink& link, const uint8_t* str, int dx);
// A document line, with the position indicator when one is chosen.
int pin_disp_data(BnLink& link, const uint8_t* buf, const BnPosition& pos);
// A message: `fmt` (a literal of the program) with its one argument.
int pin_disp_jis(BnLink& link, const char* fmt, MsgArg prm = {});

// The link's part of the command-mode switch: the device leaves display
// mode when it was in it, j_com flips, the set-up goes out when it is now
// on, the ring is emptied. Returns the new j_com, or -1 (nothing changed)
// while the port is unused; the caller beeps and gives the message.
int bn_j_com_switch(BnLink& link);
// The framing switch: pin_di_mode flips and the link keeps its state (set
// up again with the new framing when on, the leave sequence when off).
// With the port unused only the framing changes. Returns j_com, or -1.
int bn_framing_switch(BnLink& link);

// Serves the line until sending is allowed: XON/XOFF, received bytes into
// the ring (the last one in *ch, 0 when none). With j_com off the stop flag
// or ESC asks whether to stop; with j_com on ESC ends a wait for XON, and
// 30 s without it switch the link off.
int rs_polling(BnLink& link, int* ch = nullptr);
// Takes what the device sent without waiting; the count of key bytes.
int rs_receive(BnLink& link);
// The next key byte from the device, -1 when none.
int bn_read_key(BnLink& link);

}  // namespace tavo
