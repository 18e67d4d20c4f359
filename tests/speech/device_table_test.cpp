// Every device, every path: the bytes each speech device receives for a
// script of messages, cells, characters and commands. The script runs in
// order on a fresh state, so what a device remembers (mode, pitch, the YL
// character mode) shapes the later steps as it does in use.
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "speech_fixture.h"

namespace tavo::testing {
namespace {

using DeviceTable = SpeechTest;

struct Step {
  const char* what;
  std::function<void()> run;
};

const std::vector<Step>& script() {
  static const std::vector<Step> steps = {
      {"first message", [] { voice("ｼﾏ*ｽｶ?"); }},
      {"same mode and pitch", [] { voice("ｱ ｲ"); }},
      {"high pitch, voiced kana", [] { voice_high("ｶﾞ ﾊﾟ ｳﾞ ﾎﾟ"); }},
      {"spelled", [] { voice_r("a1~?'*\\ Z"); }},
      {"back to text mode", [] { voice("ｲ"); }},
      {"breath pauses", [] { voice_msg("ﾂﾞﾁﾞ ﾂｶ  ", {}, 1); }},
      {"double-byte characters", [] { voice("%s", "漢字ﾃｽﾄ ミ"); }},
      {"spelled double-byte", [] { voice_r("%s", "ファイルＡ"); }},
      {"ASCII signs", [] { voice("%s", "#$%&()+,-./:;<=>@[\\]^_`{|}"); }},
      {"controls and a cut character", [] { voice("%s", "ｱ\tｲ\x88"); }},
      {"long message", [] { voice("%s", (std::string(45, 'X') + " " + std::string(12, 'ﾊ')).c_str()); }},
      {"echoed cells",
       [] {
         voice_char(0x22, 0x4E);  // ﾂﾞ
         voice_char(0, 0x3B);     // dots 5 6
         voice_char(0, 0x20);     // a blank
         voice_char(0x40, 0x52);  // ﾃｨ
         voice_char(0, 0x31);     // small tsu, high
       }},
      {"text characters",
       [] {
         for (int ch : {0x01, 0x20, 0x21, 0x27, 0x2A, 0x3F, 0x7E, 0x41, 0x7A, 0x30, 0x5F, 0x60, 0x7B, 0x7F, 0xA4, 0xB1, 0xDE, 0xE0})
           voice_char_set(ch);
       }},
      {"speed", [] { voice_cmd_set(VC_SPEED); }},
      {"speed 1",
       [] {
         cfg.v_speed = '1';
         voice_cmd_set(VC_SPEED);
         cfg.v_speed = '3';
       }},
      {"pause, breathing off", [] { voice_cmd_set(VC_IKI); }},
      {"pause, breathing on",
       [] {
         cfg.v_ikitugi = 1;
         voice_cmd_set(VC_IKI);
         cfg.v_ikitugi = 0;
       }},
      {"low", [] { voice_cmd_set(VC_LOW); }},
      {"high", [] { voice_cmd_set(VC_HIGH); }},
      {"high again", [] { voice_cmd_set(VC_HIGH); }},
      {"read mode", [] { voice_cmd_set(VC_READ); }},
      {"text mode", [] { voice_cmd_set(VC_TEXT); }},
      {"begin", [] { voice_cmd_set(VC_BGN); }},
      {"end", [] { voice_cmd_set(VC_END); }},
      {"end while a cell is typed",
       [] {
         speech.voice_cr_flg = 0;
         voice_cmd_set(VC_END);
         speech.voice_cr_flg = 1;
       }},
      {"no command", [] { voice_cmd_set(VC_ERR); }},
      {"stop", [] { voice_cmd_set(VC_CAN); }},
      {"after the stop", [] { voice("ｱ"); }},
      {"local cancel", [] { voice_cmd_set(VC_CAN1); }},
      {"after the cancel", [] { voice_r("B"); }},
  };
  return steps;
}

// What each device receives, step by step; one entry serves the devices
// that share a protocol.
struct DeviceBytes {
  std::vector<int> devices;
  std::vector<std::string> steps;  // one per step of the script
};

const DeviceBytes kDevices[] = {
    // The VSS-300: its own commands, marks as ^ and ^{2}, ﾂﾞ and ﾁﾞ as ｽﾞ and ｼﾞ.
    {{vss300},
     {
         "@P3\r\n@T\r\n![1]ｼﾏ^{2}ｽｶ?\r\n",  // first message
         "![1]ｱ ｲ\r\n",  // same mode and pitch
         "@P5\r\n![1]ｶﾞ ﾊﾟ ｳﾞ ﾎﾟ\r\n",  // high pitch, voiced kana
         "@P3\r\n@R\r\n!A1~?'*\\ Z\r\n",  // spelled
         "@T\r\n![1]ｲ\r\n",  // back to text mode
         "![1]ｽﾞｼﾞ, ﾂｶ,\r\n",  // breath pauses
         "![1]\x8a\xbf\x8e\x9aﾃｽﾄ \x83\x7e\r\n",  // double-byte characters
         "@R\r\n!\x83\x74\x83\x40\x83\x43\x83\x8b\x82\x60\r\n",  // spelled double-byte
         "@T\r\n![1]#$%&()+,-./:;<=>@[\\]^_`{|}\r\n",  // ASCII signs
         "![1]ｱ\x09ｲ\x88\x0d\n",  // controls and a cut character
         "![1]XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX \r\n![1]ﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊ\r\n",  // long message
         "![1]ｽﾞ\r\n@P5\r\n![1]ｺﾞ^\r\n![1]ﾛｸ\r\n![1],\r\n![1]ｽﾍﾟ^ｰｽ\r\n@P3\r\n![1]ﾃｨ\r\n@P5\r\n![1]ﾂ\r\n",  // echoed cells
         "\x01 !^^{2}?,AZ0_`{\x7f､ｱﾞ\xe0",  // text characters
         "@S3\r\n",  // speed
         "@S1\r\n",  // speed 1
         "",  // pause, breathing off
         ",",  // pause, breathing on
         "@P3\r\n",  // low
         "@P5\r\n",  // high
         "",  // high again
         "@R\r\n",  // read mode
         "@T\r\n",  // text mode
         "![1]",  // begin
         "\r\n",  // end
         "\r\n",  // end while a cell is typed
         "",  // no command
         "@E\r\n@V\r\n",  // stop
         "@P3\r\n@T\r\n![1]ｱ\r\n",  // after the stop
         "",  // local cancel
         "@P3\r\n@R\r\n!B\r\n",  // after the cancel
     }},
    // The YL device: kana and signs as JIS kanji codes (a backslash as ￥, !o), marks only
    // when spelled, never split.
    {{ylv},
     {
         "\x1bH\x1bK%7%^%9%+\x1bH｡\n\r",  // first message
         "\x1bK%\"%$\x1bH｡\n\r",  // same mode and pitch
         "\x1bK%,%Q%t%]\x1bH｡\n\r",  // high pitch, voiced kana
         "\x1bK#a#1!\"\x1bHｸｴ'ｯｼｮﾝｼﾝｸﾞﾙｸｵ'ｰﾄｺﾒｼﾞ'ﾙｼ\x1bK!o\x1bH \x1bK#Z\x1bH｡\n\r",  // spelled
         "\x1bK%$\x1bH｡\n\r",  // back to text mode
         "\x1bK%E%B!\"%D%+!\"\x1bH｡\n\r",  // breath pauses
         "\x1bK4A;z%F%9%H%_\x1bH｡\n\r",  // double-byte characters
         "\x1bK%U%!%$%k#A\x1bH｡\n\r",  // spelled double-byte
         "\x1bK!t!p!s!u!J!K!\\!$!]!%!?!'!(!c!a!d!w!N!o!O!0!2!F!P!C!Q\x1bH｡\n\r",  // ASCII signs
         "\x1bK%\"%$\x1bH｡\n\r",  // controls and a cut character
         "\x1bK#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X#X%O%O%O%O%O%O%O%O%O%O%O%O\x1bH｡\n\r",  // long message
         "ﾂﾞ｡\n\r\x1bK%4\x1bH｡\n\r\x1bK%m%/\x1bH｡\n\r\x1bK!\"\x1bH｡\n\r\x1bK%9%Z!<%9\x1bH｡\n\rﾃｨ｡\n\rﾂ｡\n\r",  // echoed cells
         "\x01 !､AZ0_`{\x7f､ｱﾞ\xe0",  // text characters
         "  \\S6\r\n",  // speed
         "  \\S8\r\n",  // speed 1
         "",  // pause, breathing off
         "\x1bK!\"",  // pause, breathing on
         "",  // low
         "",  // high
         "",  // high again
         "",  // read mode
         "",  // text mode
         "\x1bH",  // begin
         "｡\n\r",  // end
         "｡\n",  // end while a cell is typed
         "",  // no command
         "",  // stop
         "\x1bH\x1bK%\"\x1bH｡\n\r",  // after the stop
         "",  // local cancel
         "\x1bH\x1bK#B\x1bH｡\n\r",  // after the cancel
     }},
    // The VSU: ASCII by name, its own stop and pitch commands.
    {{vsu},
     {
         "\x02\x81\x46" "3 \x03\x02\x81\xbcﾏ*ｽｶ?\x03",  // first message
         "\x02\x81\xb1 ｲ\x03",  // same mode and pitch
         "\x02\x81\x46" "5 \x03\x02\x81\xb6ﾞ ﾊﾟ ｳﾞ ﾎﾟ\x03",  // high pitch, voiced kana
         "\x02\x81\x46" "3 \x03\x02\x81\xb4'ｰｲﾁ､ｸｴ'ｯｼｮﾝｼﾝｸﾞﾙｸｵ'ｰﾄｺﾒｼﾞ'ﾙｼｴﾝﾏ'ｰｸ \x03\x02\x81\xbeﾞ'ｯﾄ\x03",  // spelled
         "\x02\x81\xb2\x03",  // back to text mode
         "\x02\x81\xc2ﾞﾁﾞ､ ﾂｶ､\x03",  // breath pauses
         "\x02\x81\x8aｿ\x8e\x9aﾃｽﾄ \x83\x7e\x03",  // double-byte characters
         "\x02\x81\x83t\x83\x40\x83\x43\x83\x8b\x82\x60\x03",  // spelled double-byte
         "\x02\x81\xb2ｹﾞﾀﾄﾞ'ﾙﾊﾟｰｾ'ﾝﾄｱﾝﾄﾞｶ'ｯｺｶ'ｯｺ ﾌﾟ'ﾗｽｶ'ﾝﾏﾏｲﾅｽﾋﾟ'ﾘｵﾄﾞｽﾗ'ｯｼｭ\x03\x02\x81\xba'ﾛﾝｾﾐｺ'ﾛﾝｼｮ'ｰﾅﾘｲｺ'ｰﾙﾀﾞ'ｲﾅﾘｱｯﾄﾏ'ｰｸｶｸｶ'ｯｺｴﾝﾏ'ｰｸｶｸｶ'ｯｺ \x03\x02\x81\xd4ﾏｶﾞﾀｱﾝﾀﾞｰｽｺ'ｱｰ`{|}\x03",  // ASCII signs
         "\x02\x81\xb1ｲ\x88\x03",  // controls and a cut character
         "\x02\x81\xb4'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽ\x03\x02\x81\xb4'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽ\x03\x02\x81\xb4'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽ\x03\x02\x81\xb4'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽ\x03\x02\x81\xb4'ｯｸｽ ﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊ\x03",  // long message
         "\x02\x81\xc2ﾞ\x03\x02\x81\x46" "5 \x03\x02\x81\xbaﾞ'\x03\x02\x81\xdbｸ\x03\x02\x81\xa4\x03\x02\x81\xbdﾍﾟ'ｰｽ\x03\x02\x81\x46" "3 \x03\x02\x81\xc3ｨ\x03\x02\x81\x46" "5 \x03\x02\x81\xc2\x03",  // echoed cells
         " ﾋﾞｯｸ'ﾘ'*?､ｴ'ｰｾﾞ'ｯﾄｾﾞ'ﾛｱﾝﾀﾞｰｽｺ'ｱｰ`{\x7f､ｱﾞ\xe0",  // text characters
         "\x02\x05\x03\x02\x06\x03\x02\x81\x53" "7 \x03",  // speed
         "\x02\x05\x03\x02\x06\x03\x02\x81\x53" "9 \x03",  // speed 1
         "",  // pause, breathing off
         "､",  // pause, breathing on
         "\x02\x81\x46" "3 \x03",  // low
         "\x02\x81\x46" "5 \x03",  // high
         "",  // high again
         "",  // read mode
         "",  // text mode
         "\x02\x81",  // begin
         "\x03",  // end
         "\x03",  // end while a cell is typed
         "",  // no command
         "\x02\x05\x03\x02\x06\x03",  // stop
         "\x02\x81\x46" "3 \x03\x02\x81\xb1\x03",  // after the stop
         "",  // local cancel
         "\x02\x81\x46" "3 \x03\x02\x81\xcbﾞ'ｰ\x03",  // after the cancel
     }},
    // AOK, Otojiro and BRPC: the VSU's character set, ":R9" at every pause and end.
    {{aok, otojro, brpc},
     {
         "\x02\x81\x48" "4 \x03\x02\x81\xbcﾏ*ｽｶ?:R9:R9\x03",  // first message
         "\x02\x81\xb1:R9 ｲ:R9:R9\x03",  // same mode and pitch
         "\x02\x81\x48" "5 \x03\x02\x81\xb6ﾞ:R9 ﾊﾟ:R9 ｳﾞ:R9 ﾎﾟ:R9:R9\x03",  // high pitch, voiced kana
         "\x02\x81\x48" "4 \x03\x02\x81\xb4'ｰｲﾁ､ｸｴ'ｯｼｮﾝｼﾝｸﾞﾙｸｵ'ｰﾄｺﾒｼﾞ'ﾙｼｴﾝﾏ'ｰｸ:R9 :R9\x03\x02\x81\xbeﾞ'ｯﾄ:R9:R9\x03",  // spelled
         "\x02\x81\xb2:R9:R9\x03",  // back to text mode
         "\x02\x81\xc2ﾞﾁﾞ:R9､ ﾂｶ:R9､:R9\x03",  // breath pauses
         "\x02\x81\x8aｿ\x8e\x9aﾃｽﾄ:R9 \x83\x7e:R9:R9\x03",  // double-byte characters
         "\x02\x81\x83t\x83\x40\x83\x43\x83\x8b\x82\x60:R9:R9\x03",  // spelled double-byte
         "\x02\x81\xb2ｹﾞﾀﾄﾞ'ﾙﾊﾟｰｾ'ﾝﾄｱﾝﾄﾞｶ'ｯｺｶ'ｯｺ ﾌﾟ'ﾗｽｶ'ﾝﾏﾏｲﾅｽﾋﾟ'ﾘｵﾄﾞｽﾗ'ｯｼｭ:R9\x03\x02\x81\xba'ﾛﾝｾﾐｺ'ﾛﾝｼｮ'ｰﾅﾘｲｺ'ｰﾙﾀﾞ'ｲﾅﾘｱｯﾄﾏ'ｰｸｶｸｶ'ｯｺｴﾝﾏ'ｰｸｶｸｶ'ｯｺ :R9\x03\x02\x81\xd4ﾏｶﾞﾀｱﾝﾀﾞｰｽｺ'ｱｰ`{|}:R9:R9\x03",  // ASCII signs
         "\x02\x81\xb1ｲ\x88\x3aR9:R9\x03",  // controls and a cut character
         "\x02\x81\xb4'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽ:R9\x03\x02\x81\xb4'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽ:R9\x03\x02\x81\xb4'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽ:R9\x03\x02\x81\xb4'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽｴ'ｯｸｽ:R9\x03\x02\x81\xb4'ｯｸｽ:R9 ﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊ:R9:R9\x03",  // long message
         "\x02\x81\xc2ﾞ:R9\x03\x02\x81\x48" "5 \x03\x02\x81\xbaﾞ':R9:R9\x03\x02\x81\xdbｸ:R9:R9\x03\x02\x81\xa4:R9:R9\x03\x02\x81\xbdﾍﾟ'ｰｽ:R9:R9\x03\x02\x81\x48" "4 \x03\x02\x81\xc3ｨ:R9\x03\x02\x81\x48" "5 \x03\x02\x81\xc2:R9\x03",  // echoed cells
         " ﾋﾞｯｸ'ﾘ'*?､ｴ'ｰｾﾞ'ｯﾄｾﾞ'ﾛｱﾝﾀﾞｰｽｺ'ｱｰ`{\x7f､ｱﾞ\xe0",  // text characters
         "\x02\x81\x03\x02\x81\x53" "7 \x03",  // speed
         "\x02\x81\x03\x02\x81\x53" "9 \x03",  // speed 1
         ":R9",  // pause, breathing off
         ":R9､",  // pause, breathing on
         "\x02\x81\x48" "4 \x03",  // low
         "\x02\x81\x48" "5 \x03",  // high
         "",  // high again
         "",  // read mode
         "",  // text mode
         "\x02\x81",  // begin
         ":R9\x03",  // end
         ":R9\x03",  // end while a cell is typed
         "",  // no command
         "\x02\x81\x03",  // stop
         "\x02\x81\x48" "4 \x03\x02\x81\xb1:R9:R9\x03",  // after the stop
         "",  // local cancel
         "\x02\x81\x48" "4 \x03\x02\x81\xcbﾞ'ｰ:R9:R9\x03",  // after the cancel
     }},
    // The NTT board: spaces and marks say nothing.
    {{ntt},
     {
         " \\F \x03 ｼﾏｽｶ\x03",  // first message
         " ｱｲ\x03",  // same mode and pitch
         " \\M \x03 ｶﾞﾊﾟｳﾞﾎﾟ\x03",  // high pitch, voiced kana
         " \\F \x03 A1､ｸｴ'ｯｼｮﾝｼﾝｸﾞﾙｸｵ'ｰﾄｺﾒｼﾞ'ﾙｼ\\Z\x03",  // spelled
         " ｲ\x03",  // back to text mode
         " ﾂﾞﾁﾞ､ﾂｶ､\x03",  // breath pauses
         " \x8a\xbf\x8e\x9aﾃｽﾄ\x83\x7e\x03",  // double-byte characters
         " \x83\x74\x83\x40\x83\x43\x83\x8b\x82\x60\x03",  // spelled double-byte
         " #$%&()+,-./:;<=>@[\\]^_`{|}\x03",  // ASCII signs
         " ｱ\x09ｲ\x88\x03",  // controls and a cut character
         " XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\x03 ﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊﾊ\x03",  // long message
         " ﾂﾞ\x03 \\M \x03 ｺﾞ\x03 ﾛｸ\x03 ､\x03 ｽﾍﾟｰｽ\x03 \\F \x03 ﾃｨ\x03 \\M \x03 ﾂ\x03",  // echoed cells
         "\x01!､AZ0_`{\x7f､ｱﾞ\xe0",  // text characters
         "  \\S6\x03",  // speed
         "  \\S8\x03",  // speed 1
         "",  // pause, breathing off
         "､",  // pause, breathing on
         " \\F \x03",  // low
         " \\M \x03",  // high
         "",  // high again
         "",  // read mode
         "",  // text mode
         " ",  // begin
         "\x03",  // end
         "\x03",  // end while a cell is typed
         "",  // no command
         "",  // stop
         " \\F \x03 ｱ\x03",  // after the stop
         "",  // local cancel
         " \\F \x03 B\x03",  // after the cancel
     }},
};

// Non-printing bytes as escapes, so a failure shows where the streams part.
std::string shown(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "<%02X>", c);
      out += b;
    }
  }
  return out;
}

TEST_F(DeviceTable, EachDeviceGetsItsBytes) {
  std::vector<bool> covered(8, false);
  for (const DeviceBytes& d : kDevices) {
    ASSERT_EQ(d.steps.size(), script().size());
    for (int dev : d.devices) {
      covered[static_cast<size_t>(dev)] = true;
      use(dev);
      for (size_t i = 0; i < script().size(); ++i) {
        script()[i].run();
        voice_buf_flush();
        std::string got = take();
        EXPECT_EQ(shown(got), shown(d.steps[i])) << "device " << dev << ", step: " << script()[i].what;
      }
    }
  }
  for (int dev = 1; dev <= 7; ++dev) EXPECT_TRUE(covered[static_cast<size_t>(dev)]) << "device " << dev;
}

// Without a device the whole script sends nothing and polls no key.
TEST_F(DeviceTable, NoDeviceSendsNothing) {
  use(none);
  press(Key::Escape);
  for (const Step& s : script()) {
    s.run();
    voice_buf_flush();
    EXPECT_EQ(take(), "") << s.what;
  }
  EXPECT_TRUE(m.has_pending_keys());
}

// The device follows the setting with no reset between: what the last one
// was told (here its pitch and mode) is kept, as one memory for all.
TEST_F(DeviceTable, TheDeviceFollowsTheSetting) {
  use(vss300);
  voice("ｱ");
  take();
  cfg.voice_flg = vsu;
  voice("ｱ");
  EXPECT_EQ(take(), "\x02\x81ｱ\x03");
  cfg.voice_flg = ylv;
  voice_cmd_set(VC_SPEED);
  EXPECT_EQ(take(), "\x1bH  \\S6\r\n");
  cfg.voice_flg = vss300;
  voice("ｲ");
  EXPECT_EQ(take(), "![1]ｲ\r\n");
  cfg.voice_flg = brpc + 1;  // no such device: nothing is sent
  voice("ｳ");
  voice_cmd_set(VC_CAN);
  EXPECT_EQ(take(), "");
}

// The AOK and BRPC boards take bytes whatever the port's busy line says;
// the others wait in the queue while it is busy.
TEST_F(DeviceTable, OnlyTheBoardsIgnoreABusyPort) {
  for (int dev = vss300; dev <= brpc; ++dev) {
    use(dev);
    m.lpt_busy_polls = INT_MAX;
    pr_string_set("ab");
    bool ready = dev == aok || dev == brpc;
    EXPECT_EQ(bytes(), ready ? "ab" : "") << "device " << dev;
    EXPECT_EQ(speech.v_set_count, ready ? 0 : 2) << "device " << dev;
    m.lpt_busy_polls = 0;
    voice_buf_flush();
    EXPECT_EQ(bytes(), "ab") << "device " << dev;
  }
}

}  // namespace
}  // namespace tavo::testing
