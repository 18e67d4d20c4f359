// Fuzz target of the profile reader: any bytes as profile lines. Besides
// memory errors it traps when the resumed position leaves its range or the
// document it names is not an existing file.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/app.h"
#include "app/profile.h"
#include "base/settings.h"
#include "platform/headless_machine.h"

using namespace tavo;

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

void setup() {
  static HeadlessMachine m;
  static bool done = [] {
    set_machine(&m);
    m.idle_hook = [] { m.push(KeyEvent{Key::Escape, KeyKind::Press, 0, 0, 0, 0}); };
    if (world_init() != 0) __builtin_trap();
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setup();
  app.cmd_line_file.clear();
  run.prof_line = run.prof_dy = run.prof_dx = 1;
  const char* p = reinterpret_cast<const char*>(data);
  const char* end = p + size;
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* stop = nl ? nl + 1 : end;
    std::string line(p, static_cast<size_t>(stop - p));
    p = stop;
    if (line.size() > 16384) continue;
    read_profile(line.c_str());
  }
  require(in(run.prof_line, 1, 1000000) && in(run.prof_dy, 1, 1000000) && in(run.prof_dx, 1, 1000000));
  if (!app.cmd_line_file.empty()) {
    struct stat st;
    require(::stat(app.cmd_line_file.c_str(), &st) == 0 && !S_ISDIR(st.st_mode));
  }
  return 0;
}
