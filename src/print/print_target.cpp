#include "print/print_target.h"

#include <cstdlib>

#include "base/settings.h"
#include "print/serial_sink.h"

namespace tavo {

bool parse_printer_target(std::string_view v, PrinterTarget& t) {
  if (v.empty() || v == "lpt") {
    t = {};
    return true;
  }
  constexpr std::string_view kCups = "cups:";
  if (v.substr(0, kCups.size()) == kCups && cups_queue_name_ok(v.substr(kCups.size()))) {
    t = {PrinterTarget::Cups, std::string(v.substr(kCups.size()))};
    return true;
  }
  return false;
}

PrinterTarget printer_target_from_env(bool* ok) {
  PrinterTarget t;
  const char* v = std::getenv("TAVO_PRINTER");
  bool good = parse_printer_target(v ? v : "", t);
  if (ok) *ok = good;
  return t;
}

PrinterTarget printer_target(bool* ok) {
  if (std::getenv("TAVO_PRINTER")) return printer_target_from_env(ok);
  PrinterTarget t;
  bool good = parse_printer_target(cfg.print_target, t);
  if (ok) *ok = good;
  return t;
}

std::unique_ptr<PrintSink> make_print_sink(const PrinterTarget& t, Machine& m, bool serial,
                                           std::function<PortPoll()> poll, CupsOptions cups) {
  if (t.kind == PrinterTarget::Cups) return std::make_unique<CupsSink>(t.queue, std::move(cups));
  if (serial) return std::make_unique<SerialSink>(m, std::move(poll));
  return std::make_unique<PortSink>(m, std::move(poll));
}

}  // namespace tavo
