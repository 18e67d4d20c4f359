// A print run as raw jobs on a CUPS queue. The bytes are kept until the
// run ends normally (or a paper question needs them on paper first) and
// then sent as one job; a run that is stopped or fails sends nothing more.
#pragma once

#include <string>
#include <string_view>

#include "print/print_sink.h"

namespace tavo {

struct CupsOptions {
  // "host", "host:port" or a local socket path; empty: the client
  // library's own choice (CUPS_SERVER, its configuration, the local server).
  std::string server;
  int timeout_ms = 30'000;  // for connecting and for each exchange
};

// Whether this program was built with the CUPS client library.
bool cups_available();
// A queue name CUPS can have: 1 to 127 printable ASCII characters, none of
// them space, '/', '\\', '#', '\'' or '"'.
bool cups_queue_name_ok(std::string_view name);

class CupsSink : public PrintSink {
 public:
  explicit CupsSink(std::string queue, CupsOptions o = {});
  // Asks the server whether the queue exists and takes jobs.
  bool begin(std::string_view title) override;
  SinkResult write(std::string_view bytes, bool stoppable = true) override;
  bool paper_break() override;
  bool end(bool completed) override;

  int jobs_sent() const { return jobs_sent_; }
  int last_job() const { return last_job_; }

 private:
  bool submit();
  std::string printer_uri() const;

  std::string queue_;
  CupsOptions o_;
  std::string title_;  // UTF-8
  std::string pending_;
  int jobs_sent_ = 0;
  int last_job_ = 0;
};

}  // namespace tavo
