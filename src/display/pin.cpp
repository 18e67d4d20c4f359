#include "display/pin.h"

#include <algorithm>
#include <cstring>

#include "base/feedback.h"
#include "base/settings.h"
#include "platform/machine.h"
#include "platform/serial_port.h"
#include "store/line_store.h"

namespace tavo {

BrailleDisplay pin;

namespace {

constexpr int kLineMax = 80;

// One use of the link: the settings of record go in when the outermost use
// begins and come back (a link that switched itself off has them at 0)
// when it ends. Uses nest: a message given from inside a frame (the stop
// question, the notice of a lost device) works on the same copy.
class LinkUse {
 public:
  LinkUse() {
    if (pin.busy++ > 0) return;
    pin.link.rs_speed = cfg.rs_speed;
    pin.link.j_com = cfg.j_com;
    pin.link.pin_di_mode = cfg.pin_di_mode;
  }
  ~LinkUse() {
    if (--pin.busy > 0) return;
    cfg.rs_speed = pin.link.rs_speed;
    cfg.j_com = pin.link.j_com;
    cfg.pin_di_mode = pin.link.pin_di_mode;
  }
  LinkUse(const LinkUse&) = delete;
  LinkUse& operator=(const LinkUse&) = delete;
  BnLink& operator*() { return pin.link; }
};

BnPosition now_position() {
  BnPosition p;
  p.dx = doc.dx;
  p.page_col = doc.page_col;
  p.line_in_page = doc.page_row > 0 ? (doc.now_line - 1) % doc.page_row + 1 : 1;
  p.page_no = get_now_page(doc);
  return p;
}

void watch_brl() { machine().watch_input_fd(pin.brl ? pin.brl->fd() : -1); }

}  // namespace

void pin_set_host(BnHost* host) { pin.link.host = host; }

bool pin_port_open() {
  pin_port_close();
  if (cfg.rs_speed == 0) return true;
  if (!machine().serial_open(serial_baud_of_code(cfg.rs_speed))) return false;
  pin.line = std::make_unique<BnMachineTransport>(machine());
  pin.link.line = pin.line.get();
  pin.link.lost = BnLoss::None;
  pin.link.xoff = false;
  pin.link.ring.clear();
  return true;
}

void pin_port_close() {
  pin.link.line = nullptr;
  if (pin.line) machine().serial_close();
  pin.line.reset();
}

int pin_get_bn_kisyu() {
  LinkUse u;
  return get_bn_kisyu(*u);
}

int pin_j_com_init() {
  LinkUse u;
  return j_com_init(*u);
}

int pin_j_com_clear() {
  LinkUse u;
  return j_com_clear(*u);
}

int pin_j_com_switch() {
  LinkUse u;
  return bn_j_com_switch(*u);
}

int pin_framing_switch() {
  LinkUse u;
  return bn_framing_switch(*u);
}

int pin_send(const uint8_t* s, size_t n) {
  LinkUse u;
  return pin_disp_cmd(*u, s, n);
}

void pin_disp_jis(const char* msg, MsgArg prm) {
  {
    LinkUse u;
    pin_disp_jis(*u, msg, prm);
  }
  if (pin.brl) pin.brl->show_message(msg, prm);
}

namespace {

// The current line with the position indicator; on the Braille Note only
// while j_com is on unless `always`.
void show_now(bool always) {
  if (!doc.ep || !doc.ep->m_buf) return;
  const BnPosition pos = now_position();
  {
    LinkUse u;
    if (always || (*u).j_com) pin_disp_data(*u, doc.ep->m_buf, pos);
  }
  if (pin.brl) pin.brl->show_data(doc.ep->m_buf, pos, pin.link.pin_pg_mode, pin.link.pin_cursor_flg != 0);
}

}  // namespace

void pin_disp_now_line() { show_now(false); }
void pin_disp_data_now() { show_now(true); }

int pin_guide_len() { return static_cast<int>(std::strlen(reinterpret_cast<const char*>(pin.pin_guide_buf))); }

void pin_guide_set(const char* msg, MsgArg prm) {
  char text[kLineMax];
  format1(text, sizeof text, msg, prm);
  conv_asc2nabcc(text, pin.pin_guide_buf);
}

void pin_guide_set(MsgId id, MsgArg prm) {
  const Message& m = message(id);
  if (m.braille) pin_guide_set(m.braille, prm);
}

void pin_guide_clear() {
  pin.pin_guide_buf[0] = 0;
  pin.link.pin_x_ofs = 0;
}

void pin_disp_field(const uint8_t* cells, int dx) {
  uint8_t line[kLineMax];
  const int ofs = pin_guide_len();
  int n = 0;
  for (int i = 0; i < ofs && n < kLineMax - 1; ++i) line[n++] = pin.pin_guide_buf[i];
  for (const uint8_t* p = cells; *p && n < kLineMax - 2; ++p) line[n++] = *p;
  line[n++] = ' ';
  line[n] = 0;
  {
    LinkUse u;
    if ((*u).j_com) {
      (*u).pin_x_ofs = ofs;
      pin_disp_cmd_bn(*u, line, dx);
      (*u).pin_x_ofs = 0;
    }
  }
  if (pin.brl) pin.brl->show_line(line, dx, ofs, true);
}

void pin_bn_half(int dst_n, int x_ofs) {
  LinkUse u;
  BnLink& l = *u;
  if (!l.on() || !l.j_com || l.bn_kisyu != BN_20A) return;
  l.dst_n = dst_n;
  l.pin_x_ofs = x_ofs;
  pin_disp_cmd_bn(l, l.held, l.held_dx);
  l.pin_x_ofs = 0;
}

int pin_bn_key(bool prompt) {
  LinkUse u;
  BnLink& l = *u;
  if (!l.on()) return 0;
  int b = bn_read_key(l);
  if (b < 0) return 0;
  int k = !l.j_com ? 0 : prompt ? conv_rs_cmds(l.keys, static_cast<uint8_t>(b)) : conv_rs_scrn(l.keys, static_cast<uint8_t>(b));
  l.ring.clear();
  return k;
}

bool pin_brl_key(BrlKey& key) {
  if (!pin.brl) return false;
  bool got = pin.brl->poll_key(key);
  if (pin.brl->lost()) machine().watch_input_fd(-1);
  return got;
}

void clear_key_buf() { pin.link.ring.clear(); }

bool pin_brlapi_wanted() { return pin.brlapi_wanted || brlapi_requested(); }

bool pin_brlapi_open(std::string& why) {
  pin.brl = BrlapiDisplay::open(why);
  watch_brl();
  return pin.brl != nullptr;
}

void pin_brlapi_close() {
  machine().watch_input_fd(-1);
  pin.brl.reset();
}

void pin_brlapi_start() {
  if (!pin_brlapi_wanted()) return;
  std::string why;
  if (pin_brlapi_open(why)) return;
  // Before the document is on the screen: the notice waits to be read.
  say(MSG_BRLAPI_UNAVAILABLE, {}, why);
  feedback().wait_key();
}

void pin_brlapi_check() {
  if (!pin.brl || !pin.brl->take_lost_notice()) return;
  std::string why = pin.brl->lost_reason();
  pin_brlapi_close();
  say(MSG_BRLAPI_LOST, {}, why);
  feedback().hold();
}

void pin_suspend() {
  if (!pin.brl) return;
  machine().watch_input_fd(-1);
  pin.brl->suspend();
}

void pin_resume() {
  if (!pin.brl) return;
  pin.brl->resume();
  watch_brl();
}

}  // namespace tavo
