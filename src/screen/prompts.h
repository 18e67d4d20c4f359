// Messages, questions, beeps: every exchange with the user. A message comes
// in three forms, sent in the order speech, braille display, screen.
#pragma once

#include "base/fmt.h"
#include "base/messages.h"
#include "platform/console.h"

namespace tavo {

struct INPUT_PRM {
  int x;
  int ix;
  int y;
  int pos;
  char* buf;
  const char* s_msg;
  const char* v_msg;
  const char* p_msg;
  int min;
  int max;
};

extern const char* const askmsg[4];

// Messages from every layer go to the speech device, the braille display
// and the comment line from now on.
void feedback_install();

void comment(const char* msg, MsgArg prm = {});
void clear_sts_line();

// What a deleted cell or character sounds like: a beep while typing is
// spoken as it is typed, else the word "deletion".
void delete_feedback();
// Insert mode switched on or off, told by beeps and in words.
void insert_feedback(int on);
int askyn(int sts, const char* msg, MsgArg prm = {});
// The same, with bells rung once the question is on the screen.
int ask_question(int kind, const char* msg, MsgArg prm, Bell bell);
int input_parm(INPUT_PRM* ip);

// The speech and braille display forms of a message (either may be null).
void msg3(const char* speech, const char* braille, const char* screen, MsgArg prm = {});


int rtrim(char* str);
void space(char* buf, int n);

}  // namespace tavo
