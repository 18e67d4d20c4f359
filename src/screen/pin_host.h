// The braille display as the screen layer sees it: the hooks the link
// calls back (a key waiting, the speech queue, the stop key and question,
// the progress line, the notice of a link that went off), the serial port's
// set-up and its error question, the prompts of sending a document to the
// display, and the BrlAPI display's start and its loss.
#pragma once

namespace tavo {

// Puts the hooks in place (start-up and every reset of the world).
void pin_host_install();

// Opens the serial port at cfg.rs_speed (or closes it when unused) and
// sets the print key's label: 0 done or unused, 1 the port cannot be used.
int rs232c_set();
// The serial error: the message (ask 0) or the question (ask 1); on Y,
// Enter or without a question the port becomes unused (0), else 1.
int rs232c_err(int ask);
// The message of a command that needs the port while it is unused.
void rs_no_use();

// The progress line of a document sent over the serial line, on the row
// below the status line ("B.Note" or the embosser); the page numbers are
// written after it. It is drawn again after a "no" to the stop question.
void print_guide_msg(bool bnote, int s_pge, int e_pge);
void print_guide_clear();
// The pauses of sending a document to the Braille Note: after a part (done
// 0) the user reads it and presses Enter; at the end (done 1) a key puts
// the device back into display mode. -1 when the user stopped.
int j_com_wait(int done);

}  // namespace tavo
