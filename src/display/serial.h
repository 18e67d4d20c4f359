// The serial port that carries the braille display link.
#pragma once

namespace tavo {

int rs232c_set();
int rs232c_send_data(int c);
int rs232c_receve_size();
int rs232c_receve();
int rs232c_err(int ask);

}  // namespace tavo
