// Fuzz target of the definition file and the short-phrase file: any bytes
// as their lines. Besides memory errors it traps when a setting leaves the
// range the editor relies on, or a phrase holds what is not a cell or more
// than a phrase's 32 cells.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/app.h"
#include "app/definition.h"
#include "base/settings.h"
#include "display/pin.h"
#include "platform/console.h"
#include "platform/headless_machine.h"
#include "store/phrases.h"

using namespace tavo;

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

struct Start {
  Settings cfg;
  RunState run;
  AppState app;
  Console con;
};

HeadlessMachine& the_machine() {
  static HeadlessMachine m;
  return m;
}

const Start& start() {
  static Start s = [] {
    set_machine(&the_machine());
    // Every message that waits for a key gets one.
    the_machine().idle_hook = [] { the_machine().push(KeyEvent{Key::Escape, KeyKind::Press, 0, 0, 0, 0}); };
    if (world_init() != 0) __builtin_trap();
    Start st;
    st.cfg = cfg;
    st.app = app;
    st.con = con;
    return st;
  }();
  return s;
}

void check_settings() {
  require(in(cfg.disp_type, 0, 7));
  require(in(cfg.kana_type, 1, 5));
  require(in(cfg.kytype, 0, 5));
  require(in(cfg.voice_flg, 0, 7));
  require(in(cfg.v_speed, '1', '5'));
  require(in(cfg.osekkai, 0, 3));
  require(cfg.y_row == 17 || cfg.y_row == 21);
  require(in(cfg.print_src, 0, 2) && in(cfg.print_p12, 12, 13) && in(cfg.print_dpr, 5, 11));
  require(in(cfg.print_margin, 0, 99) && in(cfg.print_bot, 14, 17) && in(cfg.print_busuu, 1, 99));
  require(in(cfg.chord_ms, 30, 300));
  for (uint8_t t : cfg.tab_tbl) require(t <= 1);
  require(run.jump_line >= 1);
  for (int r = 0; r < COLOR_ROLES; ++r) require(con.color_type[r] & ATR_VISIBLE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Start& s = start();
  // What the machine keeps of earlier runs would grow without end.
  the_machine().bells.clear();
  the_machine().tones.clear();
  the_machine().lpt_bytes.clear();
  the_machine().serial_bytes.clear();
  cfg = s.cfg;
  run.jump_line = s.run.jump_line;
  app = s.app;
  con = s.con;
  definition_reset();

  // The same lines as a definition file and as a phrase file, as the
  // readers get them: at most 1023 bytes, each with its line end.
  const char* p = reinterpret_cast<const char*>(data);
  const char* end = p + size;
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* stop = nl ? nl + 1 : end;
    std::string line(p, static_cast<size_t>(stop - p));
    p = stop;
    if (line.size() > 1023) continue;
    init_by_def(line.c_str());
    tango_set_by_def(phrases, line.c_str(), static_cast<int>(line.size()));
  }
  check_settings();
  for (const TANGO& t : phrases.tango_buf) {
    size_t n = strnlen(reinterpret_cast<const char*>(t.buf), sizeof t.buf);
    require(n < sizeof t.buf && n <= 32);
    for (size_t i = 0; i < n; ++i) require(t.buf[i] >= 0x20 && t.buf[i] <= 0x5F);
  }
  return 0;
}
