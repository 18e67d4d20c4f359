#include "store/buffers.h"

#include <cstring>

namespace tavo {

char top_guide[84];
uint8_t scrn_buf[SCRN_BUF_SIZE];
uint8_t ten_buf[TEN_BUF_SIZE];
uint8_t flg_buf[TEN_BUF_SIZE];
char read_buf[READ_BUF_SIZE];
char f_buf[65];
uint8_t tab_tbl[67];
uint8_t fi_buf[67];
uint8_t fr_buf[67];
char tmp_buf[164];
char spc_buf[164];
char prm_buf[164];
TANGO tango_buf[TANGO_COUNT];
TANGO tango_ed_buf;
char voice_buf[1026];

void memory_init() {
  std::memset(top_guide, ' ', 80);
  top_guide[80] = 0;
  tab_tbl[0] = 0;
  fi_buf[0] = 0;
  fr_buf[0] = 0;
  tmp_buf[0] = 0;
  ten_buf[0] = 0;
  read_buf[0] = 0;
  f_buf[0] = 0;
  voice_buf[0] = 0;
  for (auto& t : tango_buf) t.buf[0] = 0;
}

}  // namespace tavo
