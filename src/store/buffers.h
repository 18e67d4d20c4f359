// The fixed working buffers. Their sizes are capacities other code relies on.
#pragma once

#include <cstdint>

namespace tavo {

struct TANGO {
  uint8_t buf[34];
};

constexpr int TEN_BUF_SIZE = 258;
constexpr int READ_BUF_SIZE = 1026;
constexpr int SCRN_BUF_SIZE = 8002;
constexpr int TANGO_COUNT = 48;

extern char top_guide[84];
extern uint8_t scrn_buf[SCRN_BUF_SIZE];
extern uint8_t ten_buf[TEN_BUF_SIZE];
extern uint8_t flg_buf[TEN_BUF_SIZE];
extern char read_buf[READ_BUF_SIZE];
extern char f_buf[65];
extern uint8_t tab_tbl[67];
extern uint8_t fi_buf[67];
extern uint8_t fr_buf[67];
extern char tmp_buf[164];
extern char spc_buf[164];
extern char prm_buf[164];
extern TANGO tango_buf[TANGO_COUNT];
extern TANGO tango_ed_buf;
extern char voice_buf[1026];

// Initial contents of the buffers.
void memory_init();

}  // namespace tavo
