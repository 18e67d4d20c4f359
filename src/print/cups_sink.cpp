#include "print/cups_sink.h"

#include <algorithm>
#include <cstdlib>

#include "platform/cp932.h"

#ifdef TAVO_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace tavo {

bool cups_queue_name_ok(std::string_view name) {
  if (name.empty() || name.size() > 127) return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || c == '/' || c == '\\' || c == '#' || c == '\'' || c == '"') return false;
  }
  return true;
}

CupsSink::CupsSink(std::string queue, CupsOptions o) : queue_(std::move(queue)), o_(std::move(o)) {}

SinkResult CupsSink::write(std::string_view bytes, bool) {
  pending_.append(bytes);
  return SinkResult::Ok;
}

bool CupsSink::paper_break() { return pending_.empty() || submit(); }

bool CupsSink::end(bool completed) {
  bool ok = true;
  if (completed && !pending_.empty()) ok = submit();
  pending_.clear();
  return ok;
}

#ifndef TAVO_HAVE_CUPS

bool cups_available() { return false; }
bool CupsSink::begin(std::string_view) { return fail(PrintFault::NotBuilt); }
bool CupsSink::submit() { return fail(PrintFault::NotBuilt); }

#else

bool cups_available() { return true; }

namespace {

int give_up(http_t*, void*) { return 0; }

struct Server {
  std::string host;
  int port;
};

Server server_of(const std::string& s) {
  if (s.empty()) return {cupsServer(), ippPort()};
  if (s[0] == '/') return {s, 0};
  size_t colon = s.rfind(':');
  if (colon != std::string::npos && colon + 1 < s.size() && s.find(']', colon) == std::string::npos &&
      s.find_first_not_of("0123456789", colon + 1) == std::string::npos)
    return {s.substr(0, colon), std::atoi(s.c_str() + colon + 1)};
  return {s, ippPort()};
}

class Connection {
 public:
  Connection(const CupsOptions& o) {
    Server sv = server_of(o.server);
    where_ = sv.host + (sv.port ? ":" + std::to_string(sv.port) : "");
    http_ = httpConnect2(sv.host.c_str(), sv.port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                         o.timeout_ms, nullptr);
    if (http_) httpSetTimeout(http_, o.timeout_ms / 1000.0, give_up, nullptr);
  }
  ~Connection() {
    if (http_) httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  http_t* get() const { return http_; }
  const std::string& where() const { return where_; }

 private:
  http_t* http_ = nullptr;
  std::string where_;
};

// What a failed exchange means for the user.
PrintFault fault_of(ipp_status_t st) {
  switch (st) {
    case IPP_STATUS_ERROR_NOT_FOUND: return PrintFault::NoQueue;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL: return PrintFault::ServerUnreachable;
    default: return PrintFault::Refused;
  }
}

}  // namespace

std::string CupsSink::printer_uri() const {
  char uri[1024];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue_.c_str());
  return uri;
}

namespace {

// A request about the queue; the server learns which one from the URI.
ipp_t* queue_request(ipp_op_t op, const std::string& uri) {
  ipp_t* req = ippNewRequest(op);
  ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  return req;
}

bool ipp_ok() { return cupsLastError() <= IPP_STATUS_OK_CONFLICTING; }
std::string last_error() { return cupsLastErrorString() ? cupsLastErrorString() : ""; }

}  // namespace

bool CupsSink::begin(std::string_view title) {
  title_ = utf8_from_cp932(title);
  pending_.clear();
  if (!cups_queue_name_ok(queue_)) return fail(PrintFault::BadTarget, queue_);
  Connection c(o_);
  if (!c.get()) return fail(PrintFault::ServerUnreachable, c.where());
  ipp_t* req = queue_request(IPP_OP_GET_PRINTER_ATTRIBUTES, printer_uri());
  static const char* const kWanted[] = {"printer-is-accepting-jobs", "printer-state"};
  ippAddStrings(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
  ipp_t* resp = cupsDoRequest(c.get(), req, "/");
  if (!resp || !ipp_ok()) {
    ippDelete(resp);
    return fail(fault_of(cupsLastError()), queue_ + ": " + last_error());
  }
  ipp_attribute_t* accepting = ippFindAttribute(resp, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  bool takes = !accepting || ippGetBoolean(accepting, 0);
  ippDelete(resp);
  if (!takes) return fail(PrintFault::Refused, queue_ + ": not accepting jobs");
  return true;
}

// Create-Job, then the bytes as its one document. The client library's
// job calls look the queue up among its destinations first, which a raw
// queue on another server may not be; plain requests need only the name.
bool CupsSink::submit() {
  std::string data = std::move(pending_);
  pending_.clear();
  Connection c(o_);
  if (!c.get()) return fail(PrintFault::ServerUnreachable, c.where());
  std::string uri = printer_uri(), resource = "/printers/" + queue_;
  const char* title = title_.empty() ? "tavo" : title_.c_str();

  ipp_t* req = queue_request(IPP_OP_CREATE_JOB, uri);
  ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title);
  ipp_t* resp = cupsDoRequest(c.get(), req, resource.c_str());
  ipp_attribute_t* id = resp ? ippFindAttribute(resp, "job-id", IPP_TAG_INTEGER) : nullptr;
  int job = id && ipp_ok() ? ippGetInteger(id, 0) : 0;
  ippDelete(resp);
  if (job <= 0) return fail(fault_of(cupsLastError()), queue_ + ": " + last_error());

  req = queue_request(IPP_OP_SEND_DOCUMENT, uri);
  ippAddInteger(req, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, title);
  ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_RAW);
  ippAddBoolean(req, IPP_TAG_OPERATION, "last-document", 1);
  bool sent = cupsSendRequest(c.get(), req, resource.c_str(), CUPS_LENGTH_VARIABLE) == HTTP_STATUS_CONTINUE;
  ippDelete(req);
  for (size_t at = 0; sent && at < data.size(); at += 65536) {
    size_t n = std::min<size_t>(65536, data.size() - at);
    sent = cupsWriteRequestData(c.get(), data.data() + at, n) == HTTP_STATUS_CONTINUE;
  }
  // Ends the chunked body and reads the answer.
  bool ok = sent && cupsFinishDocument(c.get(), queue_.c_str()) <= IPP_STATUS_OK_CONFLICTING;
  ipp_status_t st = cupsLastError();
  std::string why = queue_ + ": " + last_error();
  if (!ok) {
    Connection again(o_);  // the first may be unusable after a failed transfer
    if (again.get()) {
      ipp_t* cancel = queue_request(IPP_OP_CANCEL_JOB, uri);
      ippAddInteger(cancel, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
      ippDelete(cupsDoRequest(again.get(), cancel, "/jobs/"));
    }
    return fail(st == IPP_STATUS_OK ? PrintFault::Refused : fault_of(st), why);
  }
  ++jobs_sent_;
  last_job_ = job;
  return true;
}

#endif

}  // namespace tavo
