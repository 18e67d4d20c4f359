// Where print runs go. TAVO_PRINTER (or the definition file) may name a
// CUPS queue as "cups:QUEUE"; otherwise printer-port printers use the
// printer port (TAVO_LPT) and serial printers the serial link.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "print/cups_sink.h"
#include "print/print_sink.h"

namespace tavo {

class Machine;

struct PrinterTarget {
  enum Kind { Port, Cups } kind = Port;
  std::string queue;
};

// Empty or "lpt": the printer port; "cups:QUEUE": that queue. False, with
// `t` left as it was, for anything else.
bool parse_printer_target(std::string_view value, PrinterTarget& t);
// TAVO_PRINTER from the environment; `ok` false when it is malformed.
PrinterTarget printer_target_from_env(bool* ok = nullptr);
// Where runs go now: TAVO_PRINTER when it is set, else the definition
// file's setting (cfg.print_target); `ok` false when the one in force is
// malformed.
PrinterTarget printer_target(bool* ok = nullptr);

// The sink of a run to `t`: the queue, or for the printer port the port,
// or the serial port when the printer is a serial one (`serial`). `poll`
// runs between the bytes sent to a port (the pause and stop keys).
std::unique_ptr<PrintSink> make_print_sink(const PrinterTarget& t, Machine& m, bool serial = false,
                                           std::function<PortPoll()> poll = {}, CupsOptions cups = {});

}  // namespace tavo
