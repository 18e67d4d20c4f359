#include "display/bn_link.h"

#include <cstring>

namespace tavo {

namespace {

constexpr uint8_t XON = 0x11;
constexpr uint8_t XOFF = 0x13;
constexpr uint8_t kEsc = 0x1B;
constexpr int kResetAfter = 8191;  // bytes the device takes between resets
constexpr uint64_t kByteGap = 1500;   // after each cell or command byte
constexpr uint64_t kResetGap = 5000;  // after a reset
constexpr uint64_t kPollGap = 500;    // between looks at a quiet line
constexpr int kDetectRounds = 1300;
constexpr int kLineMax = 80;

//                                  CR    ESC   UP    DOWN  1     2     3     4     5     6     7     8     9     0     BS    SL    SR
constexpr BnKeys kKeys20A = {{0x85, 0x89, 0x82, 0x81, 0x82, 0x8A, 0x86, 0x87, 0x83, 0x8E, 0x8F, 0x8B, 0x8C, 0x8D, 0x86, 0x88, 0x84}};
constexpr BnKeys kKeys40A = {{0x90, 0x91, 0x82, 0x81, 0x84, 0x86, 0x85, 0x95, 0x94, 0x87, 0x97, 0x96, 0x83, 0x93, 0x92, 0x88, 0x00}};

namespace k = bn_key;
constexpr int kScrn[17] = {k::CR,     k::ESC,   k::UP,    k::DOWN,      k::F3, k::LEFT,
                           k::RIGHT,  k::F5,    k::SHIFT_EQUAL, k::F1,  k::CURSOR_TOGGLE,
                           k::F4,     k::SHIFT_F4, k::SHIFT_F5, k::CTRL_F, k::BN_SL, k::BN_SR};
constexpr int kCmds[17] = {k::CR,  k::ESC, k::UP, k::DOWN, 'E', k::LEFT, k::RIGHT, 'Y', 'R',
                           'O',    'Q',    'N',   'W',     'S', k::BS,   k::BN_SL, k::BN_SR};

int conv_key(const BnKeys& keys, const int (&codes)[17], uint8_t b) {
  if (b == 0) return 0;
  for (size_t i = 0; i < keys.byte.size(); ++i)
    if (keys.byte[i] == b) return codes[i];
  return 0;
}

void pause(BnLink& link, uint64_t us) { link.line->pause_us(us); }

// One byte onto the line, counted. A device that went away switches the
// link off.
bool put(BnLink& link, uint8_t b) {
  if (!link.on()) return false;
  if (!link.line->send(b)) {
    if (link.line->lost()) bn_link_off(link, BnLoss::DeviceGone);
    return false;
  }
  ++link.pin_out_count;
  return true;
}

// Takes what has arrived: XON and XOFF switch sending, other bytes go to
// the ring (a model answer is taken instead while `model` asks for one).
// Returns the last key byte stored, 0 when none.
int serve(BnLink& link, int* model = nullptr) {
  int last = 0;
  while (link.line->available() > 0) {
    int b = link.line->read();
    if (b < 0) break;
    if (b == XON) {
      link.xoff = false;
    } else if (b == XOFF) {
      link.xoff = true;
    } else if (model && (b == '2' || b == '4')) {
      *model = b == '2' ? BN_20A : BN_40A;
    } else {
      // While the device holds us off its keys are still kept.
      link.ring.push(static_cast<uint8_t>(b));
      last = b;
    }
  }
  if (link.line->lost()) bn_link_off(link, BnLoss::DeviceGone);
  return last;
}

// Bytes that must go out as they are, with the line served before each.
bool send_raw(BnLink& link, const char* s) {
  for (; *s; ++s)
    if (!rs_polling(link) || !put(link, static_cast<uint8_t>(*s))) return false;
  return true;
}

bool reset_device(BnLink& link) {
  link.pin_out_count = 0;
  if (!send_raw(link, "\x1b\x1b@")) return false;
  link.pin_out_count = 0;
  pause(link, kResetGap);
  return true;
}

// A command followed by its pause.
bool command(BnLink& link, const char* s, uint64_t gap) {
  if (!pin_disp_cmd(link, s)) return false;
  pause(link, gap);
  return true;
}

// One cell of a frame: gives way to a key, serves the line, sends the cell
// (as the cursor cell at the cursor column). 1 sent, 2 a key is waiting,
// 0 failed.
int frame_cell(BnLink& link, uint8_t c, bool at_cursor) {
  if (link.host) link.host->speech_step();
  if (link.host && link.host->key_waiting()) return 2;
  if (!rs_polling(link)) return 0;
  if (at_cursor ? !pin_cursor(link, c) : !put(link, c)) return 0;
  pause(link, kByteGap);
  return 1;
}

int frame(BnLink& link, const uint8_t* str, int dx) {
  if (link.host && link.host->key_waiting()) return 1;
  const int w = link.width();
  const uint8_t* src = str;
  int start = 0;
  int cur = dx;
  if (w == 20) {
    if (link.dst_n == 0) {
      int n = 0;
      while (n < kLineMax - 1 && str[n]) {
        link.held[n] = str[n];
        ++n;
      }
      std::memset(link.held + n, 0, sizeof link.held - n);
      link.held_dx = dx;
      if (dx + link.pin_x_ofs > 20) start = 20;
    } else if (link.dst_n == 28) {
      if (link.held[20] == 0 && link.held_dx + link.pin_x_ofs <= 20) return 1;
      start = 20;
    }
    src = link.held;
    cur = link.held_dx;
  }

  if (link.pin_out_count > kResetAfter && !reset_device(link)) return 0;
  if (link.pin_di_mode == 1) {
    if (!send_raw(link, "\n\b")) return 0;
  } else {
    for (int i = 0; i < 20; ++i) {
      if (link.host && link.host->key_waiting()) return 1;
      pause(link, kPollGap);
    }
    if (!reset_device(link)) return 0;
  }

  int shown = 0;
  int idx = start;
  for (; shown < w && idx < kLineMax && src[idx]; ++idx) {
    uint8_t c = src[idx];
    if (c == '\r' || c == '\n') continue;
    int r = frame_cell(link, c, idx + 1 - link.pin_x_ofs == cur);
    if (r != 1) return r == 2 ? 1 : 0;
    ++shown;
  }
  // Blanks to the end, so that a cursor past the line's end shows.
  for (; link.pin_cursor_flg && shown < w; ++idx, ++shown) {
    int r = frame_cell(link, ' ', idx + 1 - link.pin_x_ofs == cur);
    if (r != 1) return r == 2 ? 1 : 0;
  }
  if (link.pin_di_mode == 0 && !send_raw(link, "\n")) return 0;
  return 1;
}

}  // namespace

BnKeys bn_prm_set(int bn_kisyu) { return bn_kisyu == BN_20A ? kKeys20A : kKeys40A; }

int conv_rs_scrn(const BnKeys& keys, uint8_t b) { return conv_key(keys, kScrn, b); }
int conv_rs_cmds(const BnKeys& keys, uint8_t b) { return conv_key(keys, kCmds, b); }

bool BnRing::push(uint8_t b) {
  if (rs_cnt >= SLOTS) {
    ++dropped;
    return false;
  }
  rs_data[rs_setp] = b;
  rs_setp = (rs_setp + 1) % SLOTS;
  ++rs_cnt;
  return true;
}

int BnRing::pop() {
  if (rs_cnt == 0) return -1;
  int b = rs_data[rs_nowp];
  rs_nowp = (rs_nowp + 1) % SLOTS;
  --rs_cnt;
  return b;
}

MsgId bn_loss_message(BnLoss why) { return why == BnLoss::NoXon ? MSG_BN_NO_XON : MSG_BN_DEVICE_GONE; }

void bn_link_off(BnLink& link, BnLoss why) {
  link.rs_speed = 0;
  link.j_com = 0;
  link.xoff = false;
  if (link.lost != BnLoss::None) return;
  link.lost = why;
  if (link.host) link.host->link_lost(why, link.line ? link.line->lost_reason() : std::string());
}

int pin_disp_cmd(BnLink& link, const uint8_t* s, size_t n) {
  if (!link.on()) return 1;
  if (link.j_com && link.pin_out_count > kResetAfter && !reset_device(link)) return 0;
  for (size_t i = 0; i < n; ++i) {
    if (!rs_polling(link)) return 0;
    if (link.host) link.host->speech_step();
    if (!put(link, s[i])) return 0;
    if (link.j_com) pause(link, kByteGap);
  }
  return 1;
}

int get_bn_kisyu(BnLink& link) {
  if (!link.on()) return 1;
  if (link.bn_kisyu == BN_DETECT) {
    if (!pin_disp_cmd(link, "\x1b\x1b?")) return 0;
    int model = BN_DETECT;
    for (int i = 0; i < kDetectRounds && model == BN_DETECT && link.on(); ++i) {
      serve(link, &model);
      if (model == BN_DETECT) pause(link, kPollGap);
    }
    if (!link.on()) return 0;
    link.bn_kisyu = model == BN_DETECT ? BN_J : model;
  }
  link.keys = bn_prm_set(link.bn_kisyu);
  return 1;
}

int j_com_init(BnLink& link) {
  if (!link.on()) return 1;
  if (!get_bn_kisyu(link)) return 0;
  if (!command(link, "\x1b\x1b@", kResetGap) || !command(link, "\x1b\x1b" "F", kByteGap) ||
      !command(link, "\x1b\x1b" "A", kByteGap) || !command(link, "\x1b\x1bM", kByteGap))
    return 0;
  const char* framing = link.pin_di_mode == 1 ? "\x1b\x1bG" : "\x1b\x1bH";
  for (int i = 0; i < 10; ++i)
    if (!command(link, framing, kByteGap)) return 0;
  link.pin_out_count = 0;
  return 1;
}

int j_com_clear(BnLink& link) {
  if (!link.on() || !link.j_com) return 1;
  if (!command(link, "\x1b\x1bN", kByteGap) || !command(link, "\x1b\x1bH", kByteGap) ||
      !command(link, "\x1b\x1b@", kResetGap))
    return 0;
  link.pin_out_count = 0;
  return 1;
}

// The cursor cells of 0x20-0x5F.
constexpr uint8_t nab_16_tbl[64] = {
    0x80, 0x7B, 0x15, 0x3F, 0xDB, 0x9B, 0xFB, 0x31, 0xF7, 0x7F, 0x93, 0x3B, 0x8C, 0x33, 0x8E, 0x39,
    0x37, 0x51, 0x71, 0x55, 0x57, 0x53, 0x75, 0x77, 0x73, 0x35, 0x97, 0x17, 0xD3, 0x9D, 0x3D, 0x9F,
    0x19, 0x91, 0xD1, 0x99, 0x9D, 0x95, 0xD9, 0xDD, 0xD5, 0x59, 0x5D, 0xB1, 0xF1, 0xB9, 0xBD, 0xB5,
    0xF9, 0xFD, 0xF5, 0x79, 0x7D, 0xB3, 0xF3, 0x5F, 0xBB, 0xBF, 0xB7, 0x5B, 0xD7, 0xDF, 0x1E, 0x1F,
};

int pin_cursor(BnLink& link, uint8_t c) {
  if (!link.on()) return 1;
  if (!link.pin_cursor_flg || c < 0x20 || c > 0x5F) return put(link, c) ? 1 : 0;
  uint8_t x = 'd', y = nab_16_tbl[c - 0x20];
  if (c == '^') {
    x = 'u';
    y = 0xFD;
  } else if (c == ' ' || c == ',' || c == '.' || c == '=') {
    x = 'e';
  }
  const uint8_t cmd[] = {kEsc, kEsc, x, y, kEsc, kEsc, 'A'};
  return pin_disp_cmd(link, cmd, sizeof cmd);
}

int pin_disp_cmd_bn(BnLink& link, const uint8_t* str, int dx) {
  if (!link.on()) return 1;
  int r = frame(link, str, dx);
  link.dst_n = 0;
  return r;
}

int pin_disp_data(BnLink& link, const uint8_t* buf, const BnPosition& pos) {
  if (!link.on()) return 1;
  uint8_t line[41];
  if (bn_position_line(buf, link.pin_pg_mode, pos, line)) return pin_disp_cmd_bn(link, line, pos.dx);
  return pin_disp_cmd_bn(link, buf, pos.dx);
}

int pin_disp_jis(BnLink& link, const char* fmt, MsgArg prm) {
  if (!link.on() || !link.j_com) return 1;
  char text[80];
  format1(text, sizeof text, fmt, prm);
  uint8_t cells[BN_TEXT_MAX + 1];
  conv_asc2nabcc(text, cells);
  const int keep = link.pin_cursor_flg;
  link.pin_cursor_flg = 0;
  int r = pin_disp_cmd_bn(link, cells, 1);
  link.pin_cursor_flg = keep;
  return r;
}

int bn_j_com_switch(BnLink& link) {
  if (!link.on()) return -1;
  if (link.j_com) j_com_clear(link);
  link.j_com = !link.j_com;
  if (link.j_com) j_com_init(link);
  link.ring.clear();
  return link.on() ? link.j_com : -1;
}

int bn_framing_switch(BnLink& link) {
  link.pin_di_mode = !link.pin_di_mode;
  if (!link.on()) return -1;
  link.j_com = !link.j_com;
  return bn_j_com_switch(link);
}

int rs_polling(BnLink& link, int* ch) {
  if (ch) *ch = 0;
  if (!link.on()) return 1;
  const uint64_t start = link.line->now_us();
  for (;;) {
    if (!link.j_com && link.host && link.host->stop_pressed()) {
      if (link.host->ask_stop()) {
        link.pr_abort_flg = 1;
        return 0;
      }
      link.host->redraw_progress();
    }
    int got = serve(link);
    if (!link.on()) return 0;
    if (got && ch) *ch = got;
    if (!link.xoff) return 1;
    if (link.j_com) {
      // A display switched off or unplugged after XOFF must not hold the
      // editor: ESC ends the wait, and so does a silence of 30 s.
      if (link.host && link.host->stop_pressed()) return 0;
      if (link.line->now_us() - start >= link.xon_timeout_us) {
        bn_link_off(link, BnLoss::NoXon);
        return 0;
      }
    }
    pause(link, kPollGap);
  }
}

int rs_receive(BnLink& link) {
  if (!link.on()) return 0;
  int before = link.ring.rs_cnt;
  serve(link);
  return link.ring.rs_cnt - before;
}

int bn_read_key(BnLink& link) {
  rs_receive(link);
  return link.ring.pop();
}

}  // namespace tavo
