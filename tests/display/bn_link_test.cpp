// The Braille Note link over a capturing line: every byte of the frames
// and commands, flow control, the keys that come back, and the faults the
// link must survive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/bytes.h"
#include "display/bn_link.h"
#include "support/note_device.h"

namespace tavo::testing {
namespace {

// The cursor command for cell c, as the device takes it.
std::string cur(uint8_t c) { return cursor_cell(c); }

struct TestHost : BnHost {
  int keys_waiting_after = -1;  // key_waiting() turns true after this many calls
  int key_calls = 0;
  int stop_after = -1;  // stop_pressed() turns true after this many calls
  int stop_calls = 0;
  bool answer_yes = true;
  int asked = 0;
  std::vector<BnLoss> losses;

  bool key_waiting() override { return keys_waiting_after >= 0 && key_calls++ >= keys_waiting_after; }
  bool stop_pressed() override { return stop_after >= 0 && stop_calls++ >= stop_after; }
  bool ask_stop() override {
    ++asked;
    return answer_yes;
  }
  void link_lost(BnLoss why, const std::string&) override { losses.push_back(why); }
};

class BnLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    link.line = &line;
    link.host = &host;
    link.rs_speed = 7;
  }
  std::string sent() const {
    auto b = line.bytes();
    return std::string(b.begin(), b.end());
  }
  static std::string cells(const char* s) { return s; }
  static std::string blanks(int n) { return std::string(n, ' '); }
  const uint8_t* u(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

  BnCaptureTransport line;
  TestHost host;
  BnLink link;
};

const std::string kEE = "\x1b\x1b";

TEST_F(BnLinkTest, ModelDetectionOncePerRunAndExplicitChoices) {
  struct Case {
    const char* answer;
    int model;
    uint8_t b_cr;
  } cases[] = {{"2", BN_20A, 0x85}, {"4", BN_40A, 0x90}, {"", BN_J, 0x90}};
  for (const Case& c : cases) {
    BnCaptureTransport l;
    if (*c.answer) l.answer(kEE + "?", c.answer);
    BnLink k;
    k.line = &l;
    k.rs_speed = 4;
    ASSERT_EQ(get_bn_kisyu(k), 1);
    EXPECT_EQ(k.bn_kisyu, c.model) << c.answer;
    EXPECT_EQ(k.keys.byte[0], c.b_cr);
    auto b = l.bytes();
    EXPECT_EQ(std::string(b.begin(), b.end()), kEE + "?");
    // With no answer the device is given its time: about 650 ms.
    if (!*c.answer) {
      EXPECT_GE(l.now_us(), 600'000u);
    }
    // Detected once: the next set-up does not ask again.
    l.clear();
    ASSERT_EQ(j_com_init(k), 1);
    b = l.bytes();
    EXPECT_EQ(std::string(b.begin(), b.begin() + 3), kEE + "@");
  }
  // A model chosen explicitly is never asked for.
  link.bn_kisyu = BN_20A;
  ASSERT_EQ(get_bn_kisyu(link), 1);
  EXPECT_EQ(sent(), "");
  EXPECT_EQ(link.keys.byte[1], 0x89);
}

TEST_F(BnLinkTest, DisplayModeSetUpAndLeaving) {
  link.bn_kisyu = BN_40A;
  link.j_com = 1;
  for (int mode : {0, 1}) {
    line.clear();
    link.pin_di_mode = mode;
    link.pin_out_count = 500;
    ASSERT_EQ(j_com_init(link), 1);
    std::string want = kEE + "@" + kEE + "F" + kEE + "A" + kEE + "M";
    for (int i = 0; i < 10; ++i) want += kEE + (mode ? "G" : "H");
    EXPECT_EQ(hex(sent()), hex(want)) << mode;
    EXPECT_EQ(link.pin_out_count, 0);
  }
  line.clear();
  ASSERT_EQ(j_com_clear(link), 1);
  EXPECT_EQ(sent(), kEE + "N" + kEE + "H" + kEE + "@");
  // Leaving is only for a device in command mode; nothing at all when off.
  line.clear();
  link.j_com = 0;
  EXPECT_EQ(j_com_clear(link), 1);
  link.j_com = 1;
  link.rs_speed = 0;
  EXPECT_EQ(j_com_init(link), 1);
  EXPECT_EQ(pin_disp_cmd_bn(link, u("AB"), 1), 1);
  EXPECT_EQ(pin_disp_jis(link, "ｱ"), 1);
  EXPECT_EQ(sent(), "");
}

TEST_F(BnLinkTest, SwitchingCommandModeAndFraming) {
  link.bn_kisyu = BN_40A;
  const std::string leave = kEE + "N" + kEE + "H" + kEE + "@";
  auto setup = [&](const char* framing) {
    std::string s = kEE + "@" + kEE + "F" + kEE + "A" + kEE + "M";
    for (int i = 0; i < 10; ++i) s += kEE + framing;
    return s;
  };
  link.ring.push(0x90);
  EXPECT_EQ(bn_j_com_switch(link), 1);
  EXPECT_EQ(sent(), setup("H"));
  EXPECT_EQ(link.ring.rs_cnt, 0);
  // Framing switched while on: set up again with the new framing.
  line.clear();
  EXPECT_EQ(bn_framing_switch(link), 1);
  EXPECT_EQ(link.pin_di_mode, 1);
  EXPECT_EQ(sent(), setup("G"));
  line.clear();
  EXPECT_EQ(bn_j_com_switch(link), 0);
  EXPECT_EQ(sent(), leave);
  // While off: the leave sequence, and off it stays.
  line.clear();
  EXPECT_EQ(bn_framing_switch(link), 0);
  EXPECT_EQ(link.pin_di_mode, 0);
  EXPECT_EQ(sent(), leave);
  // With the port unused only the framing changes.
  line.clear();
  link.rs_speed = 0;
  EXPECT_EQ(bn_j_com_switch(link), -1);
  EXPECT_EQ(bn_framing_switch(link), -1);
  EXPECT_EQ(link.j_com, 0);
  EXPECT_EQ(link.pin_di_mode, 1);
  EXPECT_EQ(sent(), "");
}

TEST_F(BnLinkTest, TheCursorCellOfEveryCell) {
  for (int c = 0x20; c <= 0x5F; ++c) {
    line.clear();
    ASSERT_EQ(pin_cursor(link, static_cast<uint8_t>(c)), 1);
    EXPECT_EQ(hex(sent()), hex(cur(static_cast<uint8_t>(c)))) << "cell " << char(c);
  }
  // With the cursor switched off, and for a byte that is no cell: plain.
  line.clear();
  link.pin_cursor_flg = 0;
  pin_cursor(link, 'A');
  link.pin_cursor_flg = 1;
  pin_cursor(link, '\n');
  EXPECT_EQ(sent(), "A\n");
}

TEST_F(BnLinkTest, LineFramesOfBothStyles) {
  link.bn_kisyu = BN_40A;
  const std::string b_cursor = cur('B');
  struct Case {
    int di_mode;
    int cursor_flg;
    std::string want;
  } cases[] = {
      {0, 1, kEE + "@" + "A" + b_cursor + "C" + blanks(37) + "\n"},
      {1, 1, "\n\b" + std::string("A") + b_cursor + "C" + blanks(37)},
      {0, 0, kEE + "@" + "ABC\n"},
      {1, 0, "\n\bABC"},
  };
  for (const Case& c : cases) {
    line.clear();
    link.pin_di_mode = c.di_mode;
    link.pin_cursor_flg = c.cursor_flg;
    ASSERT_EQ(pin_disp_cmd_bn(link, u("ABC"), 2), 1);
    EXPECT_EQ(hex(sent()), hex(c.want)) << c.di_mode << c.cursor_flg;
  }
  // A cursor past the end of the line shows on a blank; 40 cells at most.
  line.clear();
  link.pin_di_mode = 1;
  link.pin_cursor_flg = 1;
  pin_disp_cmd_bn(link, u("AB"), 5);
  EXPECT_EQ(hex(sent()), hex("\n\bAB" + blanks(2) + cur(' ') + blanks(35)));
  line.clear();
  std::string long_line(65, 'K');
  pin_disp_cmd_bn(link, u(long_line.c_str()), 60);
  EXPECT_EQ(sent(), "\n\b" + std::string(40, 'K'));
  // Each cell costs the device 1.5 ms.
  EXPECT_GE(line.paused_us(), 40u * 1500u);
}

TEST_F(BnLinkTest, APromptBeforeAFieldShiftsTheCursor) {
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = 1;
  link.pin_cursor_flg = 0;
  link.pin_x_ofs = 4;  // "#AB " before the field
  link.pin_cursor_flg = 1;
  pin_disp_cmd_bn(link, u("PQRSTUV"), 2);  // the cursor on the field's second cell: U
  EXPECT_EQ(hex(sent()), hex("\n\bPQRST" + cur('U') + "V" + blanks(33)));
}

TEST_F(BnLinkTest, TwentyCellHalves) {
  link.bn_kisyu = BN_20A;
  link.pin_di_mode = 1;
  link.pin_cursor_flg = 0;
  const char* line32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ(12345";
  // The cursor in column 25: the right half, cells 21 to 32.
  link.pin_cursor_flg = 1;
  pin_disp_cmd_bn(link, u(line32), 25);
  std::string right = std::string("\n\bUVWX") + cur('Y') + "Z(12345" + blanks(8);
  EXPECT_EQ(hex(sent()), hex(right));
  // Scrolled left: cells 1-20, from the kept copy.
  line.clear();
  link.dst_n = 29;
  pin_disp_cmd_bn(link, u("ignored"), 1);
  EXPECT_EQ(sent(), "\n\bABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(link.dst_n, 0);
  // And right again.
  line.clear();
  link.dst_n = 28;
  pin_disp_cmd_bn(link, u("ignored"), 1);
  EXPECT_EQ(hex(sent()), hex(right));
  // The cursor in the left half follows it there.
  line.clear();
  pin_disp_cmd_bn(link, u(line32), 3);
  EXPECT_EQ(hex(sent()), hex("\n\bAB" + cur('C') + "DEFGHIJKLMNOPQRST"));
  // A short line with the cursor in the left half has no right half.
  line.clear();
  pin_disp_cmd_bn(link, u("ABC"), 2);
  line.clear();
  link.dst_n = 28;
  EXPECT_EQ(pin_disp_cmd_bn(link, u("ABC"), 2), 1);
  EXPECT_EQ(sent(), "");
  // A prompt before the field counts: the field's cell 17 after a 5-cell
  // prompt is column 22 of the display.
  line.clear();
  link.pin_x_ofs = 5;
  pin_disp_cmd_bn(link, u("PROM ABCDEFGHIJKLMNOPQRS"), 17);
  EXPECT_EQ(hex(sent()), hex("\n\bP" + cur('Q') + "RS" + blanks(16)));
}

TEST_F(BnLinkTest, LinesWithThePositionIndicator) {
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = 1;
  link.pin_cursor_flg = 0;
  BnPosition pos;
  pos.page_col = 32;
  pos.line_in_page = 3;
  pos.dx = 5;
  for (int mode : {1, 2}) {
    line.clear();
    link.pin_pg_mode = mode;
    pos.page_no = 12;
    pin_disp_data(link, u("ABCDEFG"), pos);
    std::string want = "\n\bABCDEFG" + blanks(26) + "#" + (mode == 1 ? "C-E   " : "AB,P  ");
    EXPECT_EQ(hex(sent()), hex(want)) << mode;
  }
  // None with mode 0, or on a page wider than 32 cells.
  for (int wide : {0, 1}) {
    line.clear();
    link.pin_pg_mode = wide ? 1 : 0;
    pos.page_col = wide ? 40 : 32;
    pin_disp_data(link, u("ABCDEFG"), pos);
    EXPECT_EQ(sent(), "\n\bABCDEFG");
  }
}

TEST_F(BnLinkTest, TheDeviceIsResetEvery8191Bytes) {
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = 1;
  link.pin_cursor_flg = 0;
  link.j_com = 1;
  const std::string row(40, 'L');
  // 42 bytes a frame: the reset comes before the frame that finds more
  // than 8191 bytes sent since the last one.
  size_t frames_before_reset = 0;
  for (int i = 0; i < 300; ++i) {
    line.clear();
    int before = link.pin_out_count;
    pin_disp_cmd_bn(link, u(row.c_str()), 1);
    if (sent().rfind(kEE + "@", 0) == 0) {
      EXPECT_GT(before, 8191);
      EXPECT_EQ(sent(), kEE + "@\n\b" + row);
      EXPECT_EQ(link.pin_out_count, 42);
      frames_before_reset = i;
      break;
    }
    EXPECT_EQ(sent(), "\n\b" + row);
  }
  EXPECT_EQ(frames_before_reset, 8192u / 42u + 1);
  // Commands check the count too, while the device is in command mode.
  line.clear();
  link.pin_out_count = 8192;
  pin_disp_cmd(link, "\x1b\x1bM");
  EXPECT_EQ(sent(), kEE + "@" + kEE + "M");
}

TEST_F(BnLinkTest, XoffHoldsTheLineUntilXon) {
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = 1;
  link.pin_cursor_flg = 0;
  link.j_com = 1;
  line.arrive(0x13, 10'000);
  line.arrive('K', 30'000);  // a key while held: kept
  line.arrive(0x11, 60'000);
  ASSERT_EQ(pin_disp_cmd_bn(link, u("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 1), 1);
  EXPECT_EQ(sent(), "\n\bABCDEFGHIJKLMNOPQRSTUVWXYZ");
  for (const auto& s : line.sent()) EXPECT_FALSE(s.at_us >= 10'000 && s.at_us < 60'000) << s.at_us;
  EXPECT_EQ(bn_read_key(link), 'K');
  EXPECT_EQ(bn_read_key(link), -1);
}

TEST_F(BnLinkTest, AWaitForXonEndsAtEscAndAfter30Seconds) {
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = 1;
  link.j_com = 1;
  line.arrive(0x13, 0);
  // ESC: the frame stops, the link stays.
  host.stop_after = 100;
  EXPECT_EQ(pin_disp_cmd_bn(link, u("ABC"), 1), 0);
  EXPECT_TRUE(link.on());
  EXPECT_EQ(link.j_com, 1);
  EXPECT_TRUE(host.losses.empty());
  EXPECT_LT(line.now_us(), 1'000'000u);
  EXPECT_EQ(sent(), "");
  // 30 s of silence: the link goes off and says so once.
  host.stop_after = -1;
  const uint64_t start = line.now_us();
  EXPECT_EQ(pin_disp_cmd_bn(link, u("ABC"), 1), 0);
  EXPECT_GE(line.now_us() - start, 30'000'000u);
  EXPECT_LT(line.now_us() - start, 31'000'000u);
  EXPECT_FALSE(link.on());
  EXPECT_EQ(link.j_com, 0);
  ASSERT_EQ(host.losses.size(), 1u);
  EXPECT_EQ(host.losses[0], BnLoss::NoXon);
  EXPECT_EQ(pin_disp_cmd_bn(link, u("ABC"), 1), 1);
  EXPECT_EQ(host.losses.size(), 1u);
  EXPECT_EQ(sent(), "");
}

TEST_F(BnLinkTest, OutsideCommandModeEscAsksWhetherToStop) {
  link.j_com = 0;
  line.arrive(0x13, 0);
  host.stop_after = 3;
  host.answer_yes = false;
  // "No" goes on waiting; the device then lets us go on.
  line.arrive(0x11, 20'000);
  EXPECT_EQ(pin_disp_cmd(link, "AB"), 1);
  EXPECT_GE(host.asked, 1);
  EXPECT_EQ(sent(), "AB");
  // "Yes" stops the transfer for good.
  host.answer_yes = true;
  EXPECT_EQ(pin_disp_cmd(link, "CD"), 0);
  EXPECT_EQ(link.pr_abort_flg, 1);
  EXPECT_TRUE(link.on());
}

TEST_F(BnLinkTest, ADeviceThatGoesAwayIsReportedOnce) {
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = 1;
  link.j_com = 1;
  // A write that fails without the device going: that frame fails.
  line.fail(false);
  EXPECT_EQ(pin_disp_cmd_bn(link, u("ABC"), 1), 0);
  EXPECT_TRUE(link.on());
  EXPECT_TRUE(host.losses.empty());
  // Gone: off, reported, and quiet from then on.
  line.fail(true);
  EXPECT_EQ(pin_disp_cmd_bn(link, u("ABC"), 1), 0);
  EXPECT_FALSE(link.on());
  ASSERT_EQ(host.losses.size(), 1u);
  EXPECT_EQ(host.losses[0], BnLoss::DeviceGone);
  EXPECT_EQ(pin_disp_jis(link, "ｱ"), 1);
  EXPECT_EQ(j_com_init(link), 1);
  EXPECT_EQ(bn_read_key(link), -1);
  EXPECT_EQ(host.losses.size(), 1u);
}

TEST_F(BnLinkTest, AWaitingKeyComesFirst) {
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = 0;
  host.keys_waiting_after = 0;
  EXPECT_EQ(pin_disp_cmd_bn(link, u("ABC"), 1), 1);
  EXPECT_EQ(sent(), "");
  // A key arriving in the middle ends the frame there, with success.
  host.key_calls = 0;
  host.keys_waiting_after = 25;  // 1 before the frame, 20 in the pause, 4 cells
  link.pin_cursor_flg = 0;
  EXPECT_EQ(pin_disp_cmd_bn(link, u("ABCDEFGH"), 1), 1);
  EXPECT_EQ(sent(), kEE + "@ABCD");
}

TEST_F(BnLinkTest, MessagesGoAsCellsWithoutTheCursor) {
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = 1;
  link.pin_cursor_flg = 1;
  // Only in command mode.
  EXPECT_EQ(pin_disp_jis(link, "ﾃﾞｰﾀ %s", "12"), 1);
  EXPECT_EQ(sent(), "");
  link.j_com = 1;
  EXPECT_EQ(pin_disp_jis(link, "ﾃﾞｰﾀ %s", "12"), 1);
  EXPECT_EQ(hex(sent()), hex("\n\b\x22\x51\x33\x4F\x20\x23\x41\x42"));
  EXPECT_EQ(link.pin_cursor_flg, 1);
  // The argument is text, never a format.
  line.clear();
  EXPECT_EQ(pin_disp_jis(link, "%s", "%s%n100%"), 1);
  EXPECT_EQ(hex(sent()), hex("\n\b]S]N#AJJ]"));
  // A long message fills the 40 cells; a 20-cell display shows its start.
  line.clear();
  std::string many(120, static_cast<char>(0xB1));
  pin_disp_jis(link, "%s", many);
  EXPECT_EQ(sent(), "\n\b" + std::string(40, 'A'));
  line.clear();
  link.bn_kisyu = BN_20A;
  pin_disp_jis(link, "%s", many);
  EXPECT_EQ(sent(), "\n\b" + std::string(20, 'A'));
  line.clear();
  link.dst_n = 28;  // and the rest after the scroll key
  pin_disp_cmd_bn(link, u(""), 1);
  EXPECT_EQ(sent(), "\n\b" + std::string(20, 'A'));
}

TEST(BnKeysTest, KeyBytesOfBothModels) {
  struct Case {
    int model;
    uint8_t byte;
    int scrn, cmds;
  } cases[] = {
      {BN_20A, 0x85, 13, 13},     {BN_20A, 0x89, 27, 27},       {BN_20A, 0x82, 30, 30},
      {BN_20A, 0x81, 31, 31},     {BN_20A, 0x8A, 29, 29},       {BN_20A, 0x86, 28, 28},
      {BN_20A, 0x87, 0xE4, 'Y'},  {BN_20A, 0x83, 0xFE3D, 'R'},  {BN_20A, 0x8E, 0xE0, 'O'},
      {BN_20A, 0x8F, 1, 'Q'},     {BN_20A, 0x8B, 0xE3, 'N'},    {BN_20A, 0x8C, 0xFEE3, 'W'},
      {BN_20A, 0x8D, 0xFEE4, 'S'}, {BN_20A, 0x88, 0xF1, 0xF1},  {BN_20A, 0x84, 0xF2, 0xF2},
      {BN_20A, 0x90, 0, 0},
      {BN_40A, 0x90, 13, 13},     {BN_40A, 0x91, 27, 27},       {BN_40A, 0x82, 30, 30},
      {BN_40A, 0x81, 31, 31},     {BN_40A, 0x84, 0xE2, 'E'},    {BN_40A, 0x86, 29, 29},
      {BN_40A, 0x85, 28, 28},     {BN_40A, 0x95, 0xE4, 'Y'},    {BN_40A, 0x94, 0xFE3D, 'R'},
      {BN_40A, 0x87, 0xE0, 'O'},  {BN_40A, 0x97, 1, 'Q'},       {BN_40A, 0x96, 0xE3, 'N'},
      {BN_40A, 0x83, 0xFEE3, 'W'}, {BN_40A, 0x93, 0xFEE4, 'S'}, {BN_40A, 0x92, 0xFD46, 0xEE},
      {BN_40A, 0x88, 0xF1, 0xF1}, {BN_40A, 0x00, 0, 0},         {BN_40A, 0x8A, 0, 0},
      {BN_J, 0x92, 0xFD46, 0xEE},
  };
  for (const Case& c : cases) {
    BnKeys k = bn_prm_set(c.model);
    EXPECT_EQ(conv_rs_scrn(k, c.byte), c.scrn) << c.model << " " << std::hex << int(c.byte);
    EXPECT_EQ(conv_rs_cmds(k, c.byte), c.cmds) << c.model << " " << std::hex << int(c.byte);
  }
}

TEST(BnRingTest, AFullRingDropsTheNewByteAndCountsIt) {
  BnRing r;
  for (int round = 0; round < 2; ++round) {  // the second round wraps
    for (int i = 0; i < 255; ++i) EXPECT_TRUE(r.push(static_cast<uint8_t>(i)));
    EXPECT_FALSE(r.push(0xAA));
    EXPECT_EQ(r.dropped, round + 1);
    for (int i = 0; i < 255; ++i) EXPECT_EQ(r.pop(), i);
    EXPECT_EQ(r.pop(), -1);
    r.push(1);
    r.pop();
  }
}

TEST_F(BnLinkTest, KeyBytesWaitInTheRingAndFlowControlBytesDoNot) {
  link.bn_kisyu = BN_40A;
  line.arrive(std::string("\x90\x13\x82\x11\x91"));
  EXPECT_EQ(rs_receive(link), 3);
  EXPECT_FALSE(link.xoff);
  EXPECT_EQ(bn_read_key(link), 0x90);
  EXPECT_EQ(bn_read_key(link), 0x82);
  EXPECT_EQ(bn_read_key(link), 0x91);
  // More than the ring holds: the first 255 are kept in order.
  for (int i = 0; i < 300; ++i) line.arrive(static_cast<uint8_t>(0x80 + i % 16));
  rs_receive(link);
  EXPECT_EQ(link.ring.rs_cnt, 255);
  EXPECT_EQ(link.ring.dropped, 45);
  EXPECT_EQ(bn_read_key(link), 0x80);
}

}  // namespace
}  // namespace tavo::testing

#include "platform/headless_machine.h"

namespace tavo::testing {
namespace {

TEST(BnMachineLine, TheMachineLayersPortCarriesTheLink) {
  HeadlessMachine m;
  ASSERT_TRUE(m.serial_open(9600));
  BnMachineTransport line(m);
  BnLink link;
  link.line = &line;
  link.rs_speed = 7;
  link.j_com = 1;
  link.pin_di_mode = 1;
  link.pin_cursor_flg = 0;
  link.bn_kisyu = BN_20A;
  ASSERT_EQ(j_com_init(link), 1);
  EXPECT_EQ(m.serial_bytes.size(), 3u * 4 + 30);
  m.serial_bytes.clear();
  const uint64_t t0 = m.now_us();
  ASSERT_EQ(pin_disp_cmd_bn(link, reinterpret_cast<const uint8_t*>("ABC"), 1), 1);
  EXPECT_EQ(std::string(m.serial_bytes.begin(), m.serial_bytes.end()), "\n\bABC");
  EXPECT_GE(m.now_us() - t0, 3u * 1500u);  // the pauses run on the machine's clock
  m.serial_in.push_back(0x85);
  EXPECT_EQ(conv_rs_scrn(link.keys, static_cast<uint8_t>(bn_read_key(link))), 13);
}

}  // namespace
}  // namespace tavo::testing
