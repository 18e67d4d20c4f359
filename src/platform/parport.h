// A byte on a PC parallel port through its data and control registers, as
// the ppdev driver exposes them.
#pragma once

#include <cstdint>

namespace tavo {

// Control register bits as the port hardware has them.
constexpr uint8_t CTL_STROBE = 0x01;     // set: strobe asserted
constexpr uint8_t CTL_AUTOFEED = 0x02;   // set: the printer adds a line feed to each CR
constexpr uint8_t CTL_NOT_INIT = 0x04;   // set: not resetting the printer
constexpr uint8_t CTL_SELECT_IN = 0x08;  // set: printer selected
// Between bytes: selected, not resetting, strobe released, no auto feed.
constexpr uint8_t kParportIdle = CTL_NOT_INIT | CTL_SELECT_IN;

// Status bit 7 clear: the device is busy.
inline bool parport_busy(uint8_t status) { return (status & 0x80) == 0; }

struct ParportStep {
  bool data;  // true: the data register, false: the control register
  uint8_t value;
};
constexpr int kParportSteps = 3;

// The register writes that hand one byte over: the data, then a strobe
// pulse (asserted, released) while the data stays on the lines.
void parport_byte_steps(uint8_t byte, ParportStep out[kParportSteps]);

}  // namespace tavo
