// Sending a document to the Braille Note: the progress line, the stop
// question and its "no", and the pauses between parts and at the end.
#include <gtest/gtest.h>

#include <string>

#include "base/settings.h"
#include "display/pin.h"
#include "platform/console.h"
#include "screen/pin_host.h"
#include "support/editor_harness.h"
#include "support/note_device.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using tavo::testing::NoteDevice;

class SendingToTheNote : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    cfg.rs_speed = 7;
    ASSERT_EQ(rs232c_set(), 0);
    pin.link.bn_kisyu = BN_40A;
  }
  int send(const std::string& s) { return pin_send(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
  std::string comment() const { return vram_text(cfg.y_row + 2); }

  NoteDevice note{m, '4'};
};

TEST_F(SendingToTheNote, EscAsksWhetherToStopAndANoDrawsTheProgressLineAgain) {
  print_guide_msg(true, 3, 5);
  EXPECT_EQ(vram_text(2), "<<RS232C  B.Note  出力>> 中止:[ESC] P.  3- P.  5 出力中 Page");
  vram_out(1, 2, 0x07, "                                                            ", 0);
  press(Key::Escape);
  press('n');
  ASSERT_EQ(send("AB\r\n"), 1);
  EXPECT_EQ(note.bytes(), "AB\r\n") << "a no goes on sending";
  EXPECT_EQ(vram_text(2).substr(0, 8), "<<RS232C");
  press(Key::Escape);
  press('y');
  EXPECT_EQ(send("CD\r\n"), 0);
  EXPECT_EQ(pin.link.pr_abort_flg, 1) << "the print run is told to stop";
  EXPECT_EQ(note.bytes(), "AB\r\n");
  print_guide_clear();
}

TEST_F(SendingToTheNote, ThePausesOfASentDocument) {
  press(Key::Enter);
  EXPECT_EQ(j_com_wait(0), 0);
  EXPECT_NE(comment().find("送信待ち。読み終れば、ﾘﾀｰﾝｷｰを押してください。"), std::string::npos);
  press(Key::Escape);
  EXPECT_EQ(j_com_wait(0), -1) << "Esc stops the sending";
  note.clear();
  press('x');
  EXPECT_EQ(j_com_wait(1), 1);
  EXPECT_NE(comment().find("送信終了。キーを押せば、ブレールノートを使用する状態に戻ります。"), std::string::npos);
  EXPECT_TRUE(note.display_mode()) << "back in display mode";
}

}  // namespace
}  // namespace tavo::test
