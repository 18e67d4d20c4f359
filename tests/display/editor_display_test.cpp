// The whole editor with a Braille Note on its serial port: what the
// device is sent and shows while the user types, moves and answers
// prompts, the device's keys as editor and prompt keys, the display
// commands and set-up menus, and a device that stops answering or goes
// away while the editor runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/settings.h"
#include "display/bytes.h"
#include "display/pin.h"
#include "platform/console.h"
#include "store/line_store.h"
#include "support/editor_harness.h"
#include "support/note_device.h"

namespace tavo::test {
namespace {

using tavo::testing::cursor_cell;
using tavo::testing::hex;
using tavo::testing::NoteDevice;

const std::string kEE = "\x1b\x1b";

std::string setup(char framing) {
  std::string s = kEE + "@" + kEE + "F" + kEE + "A" + kEE + "M";
  for (int i = 0; i < 10; ++i) s += kEE + framing;
  return s;
}

int count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The cells of a message as the display shows them.
std::string message_cells(const char* text) {
  uint8_t cells[BN_TEXT_MAX + 1];
  conv_asc2nabcc(text, cells);
  std::string s(reinterpret_cast<char*>(cells));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class WithNote : public ::testing::Test {
 protected:
  void start(char model, std::vector<std::string> options, std::vector<std::string> lines = {"  #A", "ABC DEF"}) {
    note = std::make_unique<NoteDevice>(e.m, model);
    dir.write("DOC.TVO", tvo_file(lines));
    options.push_back(dir.file("DOC.TVO"));
    e.start(options);
    ASSERT_FALSE(e.finished());
  }
  std::string comment() const { return e.row(cfg.y_row + 2); }

  TempDir dir;
  Editor e;
  std::unique_ptr<NoteDevice> note;
};

TEST_F(WithNote, StartUpSetsTheDeviceUpOnceAndTheLineFollowsTyping) {
  start('4', {"-j"});
  const std::string b = note->bytes();
  EXPECT_EQ(b.rfind(kEE + "?", 0), 0u) << "the model is asked first: " << hex(b.substr(0, 8));
  EXPECT_EQ(b.substr(3, setup('H').size()), setup('H'));
  EXPECT_EQ(note->model_questions(), 1);
  EXPECT_TRUE(note->display_mode());
  EXPECT_EQ(pin.link.bn_kisyu, BN_40A);
  EXPECT_EQ(note->shown(), "ABC DEF");
  EXPECT_EQ(note->cursor(), 1);

  note->clear();
  e.cells("G");
  e.settle();
  ASSERT_EQ(e.line(2), "GABC DEF");
  // The reset framing: a pause for a key, ESC ESC @, the cells with the
  // cursor cell, blanks to the 40th cell, LF.
  EXPECT_TRUE(ends_with(note->bytes(), kEE + "@" + "G" + cursor_cell('A') + "BC DEF" + std::string(32, ' ') + "\n"))
      << hex(note->bytes());
  EXPECT_EQ(note->cursor(), 2);
  EXPECT_EQ(note->model_questions(), 1) << "once per run";

  // Moving shows the line the cursor reaches.
  e.key(Key::Up);
  e.settle();
  EXPECT_EQ(note->shown(), "  #A");
}

TEST_F(WithNote, OptionJChoosesFramingAndModelWithoutAskingTheDevice) {
  start('4', {"-J2"});
  EXPECT_EQ(note->model_questions(), 0);
  EXPECT_EQ(pin.link.bn_kisyu, BN_20A);
  EXPECT_EQ(note->framing(), 'G');
  note->clear();
  e.cells("G");
  e.settle();
  // LF BS framing: no reset, no LF at the end; 20 cells.
  EXPECT_TRUE(ends_with(note->bytes(), "\n\bG" + cursor_cell('A') + "BC DEF" + std::string(12, ' '))) << hex(note->bytes());
}

TEST_F(WithNote, PromptsAndMessagesAreShownAndTheFieldFollowsItsPrompt) {
  start('4', {"-j"});
  e.key(Key::F3);  // the page to go to
  e.settle();
  // The prompt and its blank field, the cursor on the field's first place.
  const std::string prompt = message_cells("ｲﾄﾞｰ ﾍﾟｰｼﾞ");
  EXPECT_EQ(note->shown(), prompt);
  EXPECT_EQ(note->cursor(), static_cast<int>(prompt.size()) + 2);
  e.text("12");
  e.settle();
  EXPECT_EQ(note->shown(), message_cells("ｲﾄﾞｰ ﾍﾟｰｼﾞ 12"));
  note->key(0x92);  // B_BS: in a prompt the backspace
  e.settle();
  EXPECT_EQ(note->shown(), message_cells("ｲﾄﾞｰ ﾍﾟｰｼﾞ 1"));
  e.key(Key::Escape);
  e.settle();
  EXPECT_EQ(pin_guide_len(), 0) << "the prompt is not kept after its field";
  // A message that stays: its braille form, without the cursor.
  e.key(Key::End, MOD_SHIFT);
  e.ch('s');  // the spaces after a full stop
  e.settle();
  EXPECT_EQ(note->cursor(), 0);
  EXPECT_EQ(note->shown(), message_cells("ﾏﾙﾉ ｱﾄﾉ ｽﾍﾟｰｽｦ 1"));
}

TEST_F(WithNote, TheDevicesKeysAreEditorKeysAndPromptKeys) {
  start('4', {"-j"});
  note->key(0x85);  // B_3: right
  e.settle();
  note->key(0x85);
  e.settle();
  EXPECT_EQ(tavo::doc.dx, 3);
  note->key(0x86);  // B_2: left
  e.settle();
  EXPECT_EQ(tavo::doc.dx, 2);
  note->key(0x82);  // B_UP
  e.settle();
  EXPECT_EQ(tavo::doc.now_line, 1);
  note->key(0x81);  // B_DOWN
  e.settle();
  EXPECT_EQ(tavo::doc.now_line, 2);
  // The 40A has no halves to scroll: B_SL sends nothing.
  note->clear();
  note->key(0x88);
  e.settle();
  EXPECT_EQ(note->bytes(), "");
  // The cursor key switches the cursor cell off and shows the line again.
  note->key(0x97);  // B_7
  e.settle();
  EXPECT_EQ(pin.link.pin_cursor_flg, 0);
  EXPECT_EQ(note->cursor(), 0);
  EXPECT_EQ(note->shown(), "ABC DEF");
  // In a question its keys answer: B_8 is N, B_CR is Enter.
  e.key(Key::Escape);
  e.ch('q');
  e.settle();
  ASSERT_NE(comment().find("編集を終了しますか"), std::string::npos);
  note->key(0x96);  // B_8: N
  e.settle();
  EXPECT_FALSE(e.finished());
  e.ch('q');  // the menu is still there
  e.settle();
  note->key(0x90);  // B_CR
  e.settle();
  EXPECT_TRUE(e.finished());
  EXPECT_EQ(note->shown(), message_cells("ｼｭｰﾘｮｰｼﾏｼﾀ")) << "the last thing shown";
}

TEST_F(WithNote, ATwentyCellDisplayShowsTheHalfWithTheCursorAndScrolls) {
  start('2', {"-j"}, {"  #A", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"});
  EXPECT_EQ(pin.link.bn_kisyu, BN_20A);
  for (int i = 1; i < 25; ++i) e.key(Key::Right);
  e.settle();
  ASSERT_EQ(tavo::doc.dx, 25);
  EXPECT_EQ(note->shown(), "UVWXYZ") << "cells 21-32";
  EXPECT_EQ(note->cursor(), 5);
  note->key(0x88);  // B_SL: the left half
  e.settle();
  EXPECT_EQ(note->shown(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(note->cursor(), 0) << "the cursor is in the other half";
  note->key(0x84);  // B_SR
  e.settle();
  EXPECT_EQ(note->shown(), "UVWXYZ");
  // On the 20A 0x82 is both B_UP and B_1: the first meaning counts.
  note->key(0x82);
  e.settle();
  EXPECT_EQ(tavo::doc.now_line, 1);
}

TEST_F(WithNote, ThePositionIndicatorCyclesAndTheLineCommandsWorkWithoutCommandMode) {
  start('4', {});
  EXPECT_EQ(note->bytes(), "") << "no set-up and no prompts while j_com is off";
  e.ch('=');  // the position indicator: line and column
  e.settle();
  // The line, blanks to cell 33, '#', line 2 of its page, '-', column 1.
  EXPECT_EQ(note->shown(), "ABC DEF" + std::string(26, ' ') + "#B-A");
  e.ch('=');  // the page
  e.settle();
  EXPECT_EQ(note->shown(), "ABC DEF" + std::string(26, ' ') + "#A,P");
  e.ch('=');  // none
  e.settle();
  EXPECT_EQ(note->shown(), "ABC DEF");
  // The next line and back (the page line too).
  e.key(Key::KPDivide);
  e.settle();
  EXPECT_EQ(tavo::doc.now_line, 3);
  e.key(Key::KPMinus);
  e.settle();
  EXPECT_EQ(tavo::doc.now_line, 2);
  e.key(Key::KPMinus);
  e.settle();
  EXPECT_EQ(tavo::doc.now_line, 1);
  EXPECT_EQ(note->shown(), "  #A");
}

TEST_F(WithNote, TheMenusSwitchCommandModeAndFramingKeepingTheLinksState) {
  start('4', {"-j"});
  auto menu = [&](char key) {
    note->clear();
    e.key(Key::End, MOD_SHIFT);
    e.ch(key);
    e.settle();
  };
  const std::string leave = kEE + "N" + kEE + "H" + kEE + "@";
  menu('j');  // off: the leave sequence (after the menu's own prompt)
  EXPECT_NE(note->bytes().find(leave), std::string::npos) << hex(note->bytes());
  EXPECT_FALSE(note->display_mode());
  EXPECT_EQ(cfg.j_com, 0);
  EXPECT_NE(comment().find("Braille Note 用コマンドを送りません"), std::string::npos);
  note->clear();
  e.cells("G");
  e.settle();
  EXPECT_EQ(note->bytes(), "") << "no line while j_com is off";
  menu('j');  // on again: set up, no new model question
  EXPECT_NE(note->bytes().find(setup('H')), std::string::npos);
  EXPECT_EQ(note->model_questions(), 1);
  EXPECT_NE(comment().find("Braille Note 用コマンドを送ります"), std::string::npos);
  menu(':');  // the framing: set up again with LF BS frames, still on
  EXPECT_NE(note->bytes().find(setup('G')), std::string::npos);
  EXPECT_EQ(note->bytes().find(leave), std::string::npos);
  EXPECT_EQ(cfg.pin_di_mode, 1);
  EXPECT_EQ(cfg.j_com, 1);
  EXPECT_EQ(note->framing(), 'G');
  EXPECT_NE(comment().find("送ります"), std::string::npos);
  menu('j');
  menu(':');  // off: only the leave sequence, and it stays off
  EXPECT_NE(note->bytes().find(leave), std::string::npos);
  EXPECT_EQ(note->bytes().find(kEE + "M"), std::string::npos);
  EXPECT_EQ(cfg.pin_di_mode, 0);
  EXPECT_EQ(cfg.j_com, 0);
}

TEST_F(WithNote, TheSetUpMenuChoosesSpeedAndModel) {
  start('4', {"-j"});
  auto menu = [&](std::initializer_list<char> keys) {
    note->clear();
    e.key(Key::End, MOD_SHIFT);
    for (char k : keys) e.ch(k);
    e.settle();
  };
  menu({'@', '9'});
  EXPECT_EQ(cfg.rs_speed, 7);
  EXPECT_TRUE(e.m.serial_is_open);
  menu({'@', 'c'});  // the 20A, set up again
  EXPECT_EQ(pin.link.bn_kisyu, BN_20A);
  EXPECT_NE(note->bytes().find(setup('H')), std::string::npos);
  EXPECT_EQ(note->model_questions(), 1);
  menu({'@', 'a'});  // detect now
  EXPECT_EQ(note->model_questions(), 2);
  EXPECT_EQ(pin.link.bn_kisyu, BN_40A);
  menu({'@', 'x', '0'});  // an unknown key is passed over; 0: unused
  EXPECT_EQ(cfg.rs_speed, 0);
  EXPECT_FALSE(e.m.serial_is_open);
  EXPECT_EQ(e.row(25).find("印刷"), std::string::npos) << "the print key has no label: " << e.row(25);
  menu({'j'});
  EXPECT_NE(comment().find("RS232C の設定が未使用になっているので出力できません"), std::string::npos);
  EXPECT_EQ(note->bytes(), "");
}

TEST_F(WithNote, ADisplayThatHoldsTheLineIsWaitedForUntilEscOr30Seconds) {
  start('4', {"-j"});
  note->key(0x13);  // XOFF, and nothing more
  e.settle();
  // ESC ends the wait; the cell is typed and the link stays.
  uint64_t t0 = e.m.now_us();
  e.cells("G");
  e.wait_ms(2000);
  e.key(Key::Escape);
  e.settle();
  EXPECT_EQ(e.line(2), "GABC DEF");
  EXPECT_LT(e.m.now_us() - t0, 10'000'000u);
  EXPECT_EQ(cfg.j_com, 1);
  // XON: the frames go out again.
  note->key(0x11);
  e.settle();
  e.cells("H");
  e.settle();
  EXPECT_EQ(note->shown(), "GHABC DEF");
  // 30 s without XON: the link goes off, once, and editing goes on.
  note->key(0x13);
  e.settle();
  e.take_bells();
  t0 = e.m.now_us();
  e.cells("I");
  e.settle();
  EXPECT_GE(e.m.now_us() - t0, 30'000'000u);
  EXPECT_NE(comment().find("ブレールノートが30秒間応答しません"), std::string::npos);
  EXPECT_EQ(cfg.rs_speed, 0);
  EXPECT_EQ(cfg.j_com, 0);
  EXPECT_EQ(e.take_bells(), std::vector<int>{3});
  e.cells("J");
  e.settle();
  EXPECT_EQ(e.line(2), "GHIJABC DEF");
  EXPECT_TRUE(e.take_bells().empty()) << "said once";
}

TEST_F(WithNote, AnUnpluggedDeviceIsToldOnceAndEditingGoesOn) {
  start('4', {"-j"});
  e.m.serial_gone = true;
  e.take_bells();
  note->key(0x85);  // the line wakes the editor and tells it is gone
  e.settle();
  EXPECT_NE(comment().find("RS232C の機器が切り離されました"), std::string::npos);
  EXPECT_EQ(cfg.rs_speed, 0);
  EXPECT_EQ(e.take_bells(), std::vector<int>{3});
  EXPECT_EQ(e.row(25).find("印刷"), std::string::npos);
  e.cells("G");
  e.cells("H");
  e.key(Key::Down);
  e.settle();
  EXPECT_EQ(e.line(2), "GHABC DEF");
  EXPECT_TRUE(e.take_bells().empty());
}

TEST(WithoutNote, APortThatCannotBeOpenedIsToldAtStartAndTheEditorGoesOn) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "ABC"}));
  Editor e;
  e.m.serial_fails = true;
  e.start({"-j", dir.file("DOC.TVO")});
  EXPECT_NE(e.row(cfg.y_row + 2).find("RS232Cエラー RS232C の設定を未使用にします"), std::string::npos);
  e.ch('y');
  e.settle();
  ASSERT_FALSE(e.finished());
  EXPECT_EQ(cfg.rs_speed, 0);
  EXPECT_EQ(cfg.j_com, 0);
  EXPECT_TRUE(e.m.serial_bytes.empty());
  e.cells("G");
  e.settle();
  EXPECT_EQ(e.line(2), "GABC");
}

TEST(WithoutNote, ABrailleDisplayThatCannotBeHadIsToldOnceAndTheEditorGoesOn) {
  TempDir dir;
  dir.write("DOC.TVO", tvo_file({"  #A", "ABC"}));
  ::setenv("TAVO_BRAILLE", "brlapi", 1);
  ::setenv("BRLAPI_HOST", ":77", 1);  // a local socket nobody serves
  Editor e;
  e.start({dir.file("DOC.TVO")});
  ::unsetenv("TAVO_BRAILLE");
  ::unsetenv("BRLAPI_HOST");
  EXPECT_NE(e.row(cfg.y_row + 2).find("点字ディスプレイ(BrlAPI)が使えません"), std::string::npos) << e.row(cfg.y_row + 2);
  e.ch('x');
  e.settle();
  ASSERT_FALSE(e.finished());
  EXPECT_EQ(pin.brl, nullptr);
  e.cells("G");
  e.settle();
  EXPECT_EQ(e.line(2), "GABC");
}

}  // namespace
}  // namespace tavo::test
