// Fuzz target of the braille-to-kana translator. The first five bytes choose
// the settings; the rest is one or several lines (split at 0x0A), each in a
// heap buffer of exactly its size so that any read past its end is caught.
// Besides memory errors it traps when the output breaks the translator's
// promises: a terminated buffer, one column per cell in the mixed variants,
// padding to the page width, unreadable-cell flags on glyphs only. Each line
// also goes through the data check's line rules, whose finding must lie
// between the start cell and the page width (the next check starts after it).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/settings.h"
#include "files/document_io.h"
#include "edit/data_check.h"
#include "base/file_kind.h"
#include "store/phrases.h"
#include "store/line_store.h"

using namespace tavo;

namespace {

constexpr size_t SETTINGS = 5;

ConvOptions test_conv_options() {
  ConvOptions o = conv_options(doc.page_col);
  o.write_sts = dfile.write_sts;
  return o;
}

void require(bool ok) {
  if (!ok) __builtin_trap();
}

int line_cells(const uint8_t* s) {
  int n = 0;
  while (n < doc.page_col && s[n] != 0 && s[n] != FILLER) ++n;
  return n;
}

void check_output(int cells) {
  size_t len = strnlen(reinterpret_cast<const char*>(conv.ten_buf), TEN_BUF_SIZE);
  require(len < TEN_BUF_SIZE);
  require(len % 2 == 0);
  bool mixed = cfg.kana_type != 4 && cfg.kana_type != 5;
  bool bare = dfile.write_sts == pr_file || dfile.write_sts == ka_file;
  if (doc.page_col > 127) return;  // the buffer holds 128 columns at most
  if (bare) {
    if (mixed) require(len == static_cast<size_t>(cells) * 2);
  } else {
    require(len == static_cast<size_t>(doc.page_col) * 2 + (conv.no_end_line ? 0 : 2));
  }
  if (mixed && cfg.daku_type == 0) {
    for (int k = 0; k < cells; ++k)
      if (conv.flg_buf[k] & FLG_UNKNOWN) require(conv.ten_buf[2 * k] == 0xF0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < SETTINGS) return 0;
  cfg = Settings{};
  kana_state_reset();
  cfg.disp_type = data[0] % 10;
  cfg.kana_type = data[1] % 7;
  cfg.level2_flg = (data[1] >> 3) & 1;
  cfg.daku_type = (data[1] >> 4) & 1;
  cfg.spc_masu = (data[1] >> 5) % 3;
  cfg.underline_flg = data[2] & 1;
  conv.no_end_line = (data[2] >> 1) & 1;
  dfile.write_sts = (data[2] >> 2) % 11;
  bool reset_each_line = (data[2] >> 6) & 1;
  doc.page_col = data[3];
  conv.end_line = 0x40 + data[4] % 0xBD;  // a trail byte, as the renderer sets
  cfg.check_uon = data[2] >> 7;
  cfg.check_cyoon = data[0] >> 7;
  const int check_from = 1 + data[4] % (doc.page_col + 2);

  const uint8_t* p = data + SETTINGS;
  const uint8_t* end = data + size;
  while (p <= end) {
    const uint8_t* nl = static_cast<const uint8_t*>(std::memchr(p, '\n', end - p));
    const uint8_t* stop = nl ? nl : end;
    size_t len = static_cast<size_t>(stop - p);
    std::unique_ptr<uint8_t[]> line(new uint8_t[len + 1]);
    std::memcpy(line.get(), p, len);
    line[len] = 0;
    if (reset_each_line) kana_state_reset();
    conv2kana(line.get(), test_conv_options(), kana_state, conv);
    check_output(line_cells(line.get()));
    const int daku = cfg.daku_type;
    doc.dx = check_from;
    const int found = check_data_s1(line.get(), doc.dx, line_check_options(doc.page_col), kana_state, conv);
    require(found == 0 || (found >= check_from && found <= doc.page_col));
    require(cfg.daku_type == daku);
    if (!nl) break;
    p = nl + 1;
  }
  dfile.write_sts = 0;
  return 0;
}
