// The editor's braille display: the Braille Note link on the serial port
// and, when asked for, the display BRLTTY drives (BrlAPI). Both show the
// same: the current line with its cursor, prompts and messages; both send
// their keys to the key readers. The link's settings of record are in cfg
// (rs_speed, j_com, pin_di_mode); the link works on a copy taken when a use
// begins and given back when it ends, so that a link that switched itself
// off shows in cfg.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/fmt.h"
#include "display/bn_link.h"
#include "display/brlapi_display.h"

namespace tavo {

struct BrailleDisplay {
  BnLink link;                          // the Braille Note link: its own settings, ring, held line
  std::unique_ptr<BnTransport> line;    // the serial line under it; null while the port is closed
  std::unique_ptr<BrlapiDisplay> brl;   // the display BRLTTY drives; null when not in use
  bool brlapi_wanted = false;           // the definition file asks for BrlAPI
  uint8_t pin_guide_buf[BN_TEXT_MAX + 1] = {};  // a prompt's cells kept while its field is open
  int pin_disp_line = 0;                // the line last shown by the line step commands
  int busy = 0;                         // nesting of uses of the link
};
extern BrailleDisplay pin;

// The hooks the link calls back (installed by the screen layer).
void pin_set_host(BnHost* host);

// The serial port at cfg.rs_speed: true when it is open, or unused
// (rs_speed 0, when it is closed); false when it cannot be opened.
bool pin_port_open();
void pin_port_close();

// The link's operations on the editor's link (see display/bn_link.h).
int pin_get_bn_kisyu();
int pin_j_com_init();
int pin_j_com_clear();
// The command-mode and framing switches: the new j_com, or -1 while the
// port is unused.
int pin_j_com_switch();
int pin_framing_switch();
// Bytes to the device as they are (serial printers, documents sent to the
// display): 1 sent, 0 stopped or failed.
int pin_send(const uint8_t* s, size_t n);

// A message: `msg` (a literal of the program) with its one argument.
void pin_disp_jis(const char* msg, MsgArg prm = {});
// The current line with the cursor (on the Braille Note only while j_com).
void pin_disp_now_line();
// The current line with the position indicator, on the Braille Note also
// while j_com is off (the line commands).
void pin_disp_data_now();
// A field: the prompt kept in pin_guide_buf, then `cells` (0-ended) and a
// blank, the cursor at cell `dx` of the field.
void pin_disp_field(const uint8_t* cells, int dx);
// Keeps the prompt of a field (a literal with its argument), to be shown
// before the field by pin_disp_field.
void pin_guide_set(const char* msg, MsgArg prm = {});
// ... the braille form of a message as that prompt.
void pin_guide_set(MsgId id, MsgArg prm = {});
void pin_guide_clear();
int pin_guide_len();
// A 20-cell display shows the left (29) or right (28) half of the line it
// holds, with `x_ofs` cells of prompt before a field.
void pin_bn_half(int dst_n, int x_ofs);

// The next key byte of the Braille Note converted for the editor
// (prompt false) or for prompts (prompt true): 0 when there is none. While
// j_com is off its bytes are taken and dropped.
int pin_bn_key(bool prompt);
// The next key of the BrlAPI display, without waiting.
bool pin_brl_key(BrlKey& key);
// Drops the keys that came from the Braille Note and wait in the ring.
void clear_key_buf();

// BrlAPI: asked for by TAVO_BRAILLE=brlapi or the definition file.
bool pin_brlapi_wanted();
// Connects; the reason when it cannot.
bool pin_brlapi_open(std::string& why);
void pin_brlapi_close();
// Start-up: the display when it is wanted, said once when it cannot be had.
void pin_brlapi_start();
// A connection that broke is said once, and editing goes on without it.
void pin_brlapi_check();
// Around an external program: the display is handed back and taken again.
void pin_suspend();
void pin_resume();

}  // namespace tavo
