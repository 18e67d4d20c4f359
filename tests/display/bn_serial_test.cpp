// The link over a real serial line: a pseudo-terminal stands in for the
// device, and the test plays the Braille Note on its master side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "display/bn_link.h"

namespace tavo::testing {
namespace {

using ms = std::chrono::milliseconds;

// The device: answers the model question, records every byte it gets.
class PtyDevice {
 public:
  PtyDevice() {
    int slave = -1;
    char name[128];
    if (openpty(&master_, &slave, name, nullptr, nullptr) != 0) return;
    path_ = name;
    ::close(slave);  // the link opens it by name, as it would a real port
    reader_ = std::thread([this] { run(); });
  }
  ~PtyDevice() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    hang_up();
  }
  const std::string& path() const { return path_; }
  void answer_model(char c) { model_ = c; }
  void write(const std::string& bytes) {
    std::lock_guard<std::mutex> g(write_mu_);
    if (master_ >= 0) {
      ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
  }
  // Everything received so far, once `n` bytes have come (or 5 s passed).
  std::string received(size_t n) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      {
        std::lock_guard<std::mutex> g(mu_);
        if (got_.size() >= n || std::chrono::steady_clock::now() > until) return got_;
      }
      std::this_thread::sleep_for(ms(1));
    }
  }
  size_t count() {
    std::lock_guard<std::mutex> g(mu_);
    return got_.size();
  }
  void clear() {
    std::lock_guard<std::mutex> g(mu_);
    got_.clear();
  }
  void hang_up() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    std::lock_guard<std::mutex> g(write_mu_);
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  void run() {
    while (!stop_) {
      struct pollfd p = {master_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
      char buf[256];
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) continue;
      std::string reply;
      {
        std::lock_guard<std::mutex> g(mu_);
        got_.append(buf, n);
        if (model_ && got_.size() >= 3 && got_.compare(got_.size() - 3, 3, "\x1b\x1b?") == 0) reply = model_;
      }
      if (!reply.empty()) write(reply);
    }
  }

  int master_ = -1;
  std::string path_;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mu_, write_mu_;
  std::string got_;
  char model_ = 0;
};

struct Host : BnHost {
  std::vector<BnLoss> losses;
  void link_lost(BnLoss why, const std::string&) override { losses.push_back(why); }
};

const uint8_t* u(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

// A link on the played device's line at 9600 bit/s.
class BnSerialLink : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    port = BnSerialTransport::open(dev.path(), 7, why);
    ASSERT_NE(port, nullptr) << why;
    link.line = port.get();
    link.host = &host;
    link.rs_speed = 7;
  }
  PtyDevice dev;
  std::unique_ptr<BnSerialTransport> port;
  Host host;
  BnLink link;
};

TEST(BnSerial, APortThatCannotBeOpenedOrSetIsAnError) {
  std::string why;
  EXPECT_EQ(BnSerialTransport::open("/nonexistent/tty", 7, why), nullptr);
  EXPECT_NE(why.find("/nonexistent/tty"), std::string::npos) << why;
  char file[] = "/tmp/tavo-serial-XXXXXX";
  int fd = mkstemp(file);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(BnSerialTransport::open(file, 7, why), nullptr);
  EXPECT_NE(why.find("not a serial device"), std::string::npos) << why;
  ::unlink(file);
  PtyDevice dev;
  EXPECT_EQ(BnSerialTransport::open(dev.path(), 0, why), nullptr);  // the port is unused
  EXPECT_EQ(BnSerialTransport::open(dev.path(), 3, why), nullptr);
}

TEST(BnSerial, TheLineIsRawEightBitsAtTheChosenSpeed) {
  PtyDevice dev;
  struct {
    int code;
    speed_t speed;
  } speeds[] = {{4, B1200}, {5, B2400}, {6, B4800}, {7, B9600}};
  for (auto s : speeds) {
    std::string why;
    auto t = BnSerialTransport::open(dev.path(), s.code, why);
    ASSERT_NE(t, nullptr) << why;
    struct termios tio;
    ASSERT_EQ(tcgetattr(t->fd(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), s.speed);
    EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB), CS8);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | INLCR | ISTRIP), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_NE(fcntl(t->fd(), F_GETFL) & O_NONBLOCK, 0);
  }
  // Every byte passes both ways unchanged: CR, XON, XOFF, 0xFF.
  std::string why;
  auto t = BnSerialTransport::open(dev.path(), 7, why);
  ASSERT_NE(t, nullptr) << why;
  const std::string all = "\r\n\x11\x13\x1b\x7f\xff\x80";
  for (char c : all) ASSERT_TRUE(t->send(static_cast<uint8_t>(c)));
  EXPECT_EQ(dev.received(all.size()), all);
  dev.write("\r\x90\xff");
  std::string in;
  for (int i = 0; i < 500 && in.size() < 3; ++i) {
    int b = t->read();
    if (b >= 0)
      in += static_cast<char>(b);
    else
      std::this_thread::sleep_for(ms(1));
  }
  EXPECT_EQ(in, "\r\x90\xff");
}

TEST_F(BnSerialLink, APlayedBrailleNoteSeesEveryByte) {
  dev.answer_model('4');
  link.j_com = 1;
  link.pin_di_mode = 1;
  ASSERT_EQ(j_com_init(link), 1);
  EXPECT_EQ(link.bn_kisyu, BN_40A);
  std::string want = "\x1b\x1b?\x1b\x1b@\x1b\x1b" "F\x1b\x1b" "A\x1b\x1bM";
  for (int i = 0; i < 10; ++i) want += "\x1b\x1bG";
  EXPECT_EQ(dev.received(want.size()), want);
  dev.clear();

  // The device holds the line; nothing may come until it lets go.
  dev.write("\x13");
  std::this_thread::sleep_for(ms(20));
  std::thread release([&] {
    std::this_thread::sleep_for(ms(200));
    EXPECT_EQ(dev.count(), 0u) << "sent while held off";
    dev.write("\x11");
  });
  link.pin_cursor_flg = 1;
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(pin_disp_cmd_bn(link, u("AB"), 2), 1);
  release.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, ms(200));
  std::string frame = std::string("\n\bA") + "\x1b\x1b" "d\xd1\x1b\x1b" "A" + std::string(38, ' ');
  EXPECT_EQ(dev.received(frame.size()), frame);

  // Its keys come back as editor keys.
  dev.write("\x90\x82\x92");
  std::string keys;
  for (int i = 0; i < 500 && keys.size() < 3; ++i) {
    int b = bn_read_key(link);
    if (b >= 0)
      keys += static_cast<char>(b);
    else
      std::this_thread::sleep_for(ms(1));
  }
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(conv_rs_scrn(link.keys, keys[0]), 13);
  EXPECT_EQ(conv_rs_scrn(link.keys, keys[1]), 30);
  EXPECT_EQ(conv_rs_cmds(link.keys, keys[2]), 0xEE);
  EXPECT_TRUE(host.losses.empty());
}

TEST_F(BnSerialLink, AnUnpluggedDeviceSwitchesTheLinkOffOnce) {
  link.bn_kisyu = BN_40A;
  link.pin_di_mode = 1;
  ASSERT_EQ(pin_disp_cmd_bn(link, u("ABC"), 1), 1);
  dev.hang_up();
  EXPECT_EQ(pin_disp_cmd_bn(link, u("ABC"), 1), 0);
  EXPECT_FALSE(link.on());
  ASSERT_EQ(host.losses.size(), 1u);
  EXPECT_EQ(host.losses[0], BnLoss::DeviceGone);
  EXPECT_FALSE(port->lost_reason().empty());
  // Quiet from then on: no second report, no waiting.
  EXPECT_EQ(pin_disp_cmd_bn(link, u("ABC"), 1), 1);
  EXPECT_EQ(bn_read_key(link), -1);
  EXPECT_EQ(host.losses.size(), 1u);
}

TEST_F(BnSerialLink, AHangUpIsSeenWhileOnlyReading) {
  dev.hang_up();
  EXPECT_EQ(bn_read_key(link), -1);
  EXPECT_FALSE(link.on());
  EXPECT_EQ(host.losses.size(), 1u);
}

}  // namespace
}  // namespace tavo::testing
