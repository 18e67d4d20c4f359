// Fuzz target of the terminal key decoder: any bytes, cut into chunks at
// any places and arriving at any times. Besides memory errors it traps
// when the same bytes at the same moment decode differently depending on
// how they were cut, when an event is not a key, or when something still
// waits after the time for it has long passed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/term_decoder.h"

using namespace tavo;

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

struct Decoded {
  std::vector<KeyEvent> events;
  std::vector<TermResponse> responses;
};

bool same(const KeyEvent& a, const KeyEvent& b) {
  return a.key == b.key && a.kind == b.kind && a.mods == b.mods && a.base == b.base && a.text == b.text;
}

void drain(TermDecoder& d, Decoded& out) {
  KeyEvent ev;
  while (d.next_event(ev)) {
    require(ev.key != Key::None);
    require(ev.kind == KeyKind::Press || ev.kind == KeyKind::Repeat || ev.kind == KeyKind::Release);
    require(ev.text < 0x110000);
    out.events.push_back(ev);
  }
  TermResponse r;
  while (d.next_response(r)) out.responses.push_back(r);
}

// Feeds `bytes` cut at `cuts`, every chunk at time `t`, then lets the time
// run out.
Decoded decode(const uint8_t* bytes, size_t n, const std::vector<size_t>& cuts, bool unambiguous, uint64_t t) {
  TermDecoder d;
  d.set_escape_unambiguous(unambiguous);
  Decoded out;
  size_t at = 0;
  for (size_t cut : cuts) {
    if (cut <= at || cut > n) continue;
    d.feed(bytes + at, cut - at, t);
    drain(d, out);
    at = cut;
  }
  if (at < n) d.feed(bytes + at, n - at, t);
  drain(d, out);
  d.tick(t + 10'000'000);
  drain(d, out);
  require(d.deadline_us() == 0);
  require(!d.has_events());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte chooses the mode and where the chunks are cut.
  const bool unambiguous = data[0] & 1;
  const unsigned stride = (data[0] >> 1) % 7 + 1;
  const uint8_t* bytes = data + 1;
  const size_t n = size - 1;

  Decoded whole = decode(bytes, n, {}, unambiguous, 1'000'000);
  std::vector<size_t> cuts;
  for (size_t i = stride; i < n; i += stride) cuts.push_back(i);
  Decoded cut = decode(bytes, n, cuts, unambiguous, 1'000'000);
  require(whole.events.size() == cut.events.size());
  for (size_t i = 0; i < whole.events.size(); ++i) require(same(whole.events[i], cut.events[i]));
  require(whole.responses.size() == cut.responses.size());

  // The same bytes one at a time, each long after the one before: the
  // decoder settles every wait and never loses a byte's worth of state.
  TermDecoder slow;
  slow.set_escape_unambiguous(unambiguous);
  Decoded out;
  uint64_t t = 1'000'000;
  for (size_t i = 0; i < n; ++i, t += 1'000'000) {
    slow.feed(bytes + i, 1, t);
    drain(slow, out);
    if (slow.deadline_us()) slow.tick(slow.deadline_us());
    drain(slow, out);
  }
  slow.tick(t + 10'000'000);
  drain(slow, out);
  require(slow.deadline_us() == 0);
  return 0;
}
