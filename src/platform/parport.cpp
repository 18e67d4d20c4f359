#include "platform/parport.h"

namespace tavo {

void parport_byte_steps(uint8_t byte, ParportStep out[kParportSteps]) {
  out[0] = {true, byte};
  out[1] = {false, static_cast<uint8_t>(kParportIdle | CTL_STROBE)};
  out[2] = {false, kParportIdle};
}

}  // namespace tavo
