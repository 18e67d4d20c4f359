#include "files/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/feedback.h"
#include "base/settings.h"
#include "docfile/drives.h"
#include "base/file_kind.h"
#include "files/open_save.h"
#include "docfile/paths.h"
#include "files/selector.h"
#include "screen/fields.h"
#include "input/keys.h"
#include "platform/cp932.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"

namespace tavo {

const char* const hard_err_msg[14] = {
    "[%s:] 書込み禁止です", "[%s:] ドライブ指定が違います", "[%s:] ドライブの準備ができていません",
    "無効なコマンドです", "データエラーです", "要求形式が違います", "[%s:] Seek ERROR ",
    "[%s:] DOSのディスクではありません", "[%s:] セクターが見つかりません", "用紙がありません",
    "[%s:] 書込みエラー", "[%s:] 読込みエラー", "エラーです", "??"};
const char* const hard_err_vmsg[14] = {
    "ｴ'ﾗｰ~ ｶｷｺﾐ ｷﾝｼ %s", "ｴ'ﾗｰ~ ﾄﾞﾗｲﾌﾞ ｼﾃｲ ﾁ'ｶﾞｲ %s", "ｴ'ﾗｰ~ ﾄﾞﾗ'ｲﾌﾞﾉ ｼﾞｭ'ﾝﾋﾞｶﾞ ﾃﾞ'ｷﾃﾏｾ*ﾝ %s",
    "ｴ'ﾗｰ~ ﾑｺｰﾅ ｺﾏﾝﾄﾞ", "ﾃﾞｰﾀ ｴ'ﾗｰ ", "ｴ'ﾗｰ~ ﾖ'ｰｷｭｰ ｹｲｼｷ ﾁ'ｶﾞｲ", "ｼｰｸ ｴ'ﾗｰ %s",
    "ｴ'ﾗｰ~ ﾄﾞｽﾉ ﾃﾞｨ'ｽｸﾃﾞﾜ ｱﾘﾏｾ*ﾝ %s", "ｴ'ﾗｰ~ ｾ'ｸﾀｰｶﾞ ﾐﾂｶﾘﾏｾ*ﾝ %s", "ｴ'ﾗｰ~ ﾖｰｼｶﾞ ｱﾘﾏｾ*ﾝ",
    "ｶｷｺﾐ ｴ'ﾗｰ %s", "ﾖﾐｺﾐ ｴ'ﾗｰ %s", "ｴ'ﾗｰﾃﾞｽ", "ｿﾉ'ﾀﾉ ｴ'ﾗｰ"};
DiskState disk;

namespace {

// The report of each error code, as the probe's codes number them.
constexpr MsgId kDiskError[14] = {
    MSG_DISK_WRITE_PROTECTED, MSG_DISK_BAD_DRIVE,       MSG_DISK_NOT_READY,   MSG_DISK_BAD_COMMAND,
    MSG_DISK_DATA_ERROR,      MSG_DISK_BAD_REQUEST,     MSG_DISK_SEEK_ERROR,  MSG_DISK_NOT_DOS_DISK,
    MSG_DISK_SECTOR_NOT_FOUND, MSG_DISK_NO_PAPER,       MSG_DISK_WRITE_FAULT, MSG_DISK_READ_FAULT,
    MSG_DISK_GENERAL_FAILURE, MSG_DISK_OTHER_ERROR};

int probe_loop(const std::string& dir, int sts) {
  for (;;) {
    int code = probe(dir, sts);
    if (code < 0) return 1;
    disk.error_sts = code > 12 ? 13 : code;
    say(kDiskError[disk.error_sts], disk.err_drv_str);
    if (input1() == 27) {
      if (cfg.beep_msg) s_beep();
      return 0;
    }
  }
}

void set_err_drive(char letter) {
  disk.err_drv_str[0] = letter;
  disk.err_drv_str[1] = 0;
}

}  // namespace

int disk_sts_check(int drv, int sts) {
  set_err_drive(static_cast<char>('A' + (drv >= 0 && drv < DRIVES ? drv : 0)));
  if (drv >= drives.max_disk || !drive_mapped(drv)) {
    voice_r("%s", disk.err_drv_str);
    say(MSG_DRIVE_NOT_CONNECTED, disk.err_drv_str);
    wait_any_key();
    if (cfg.beep_msg) s_beep();
    return 0;
  }
  return probe_loop(drive_current_dir(drv), sts);
}

int disk_sts_check_dir(const std::string& dir, int sts) {
  set_err_drive(drive_letter_of(dir.empty() ? current_dir() : dir));
  return probe_loop(dir, sts);
}

int delete_file(const std::string& path_in) {
  std::string path = path_in;
  while (!path.empty() && path.back() == ' ') path.pop_back();
  const std::string shown = cp932_from_utf8(path);
  if (!file_exists(path) || is_directory(path)) {
    not_find_msg(shown, 1);
    return 0;
  }
  voice_r("%s", shown);
  int a = ask(MSG_ASK_DELETE, 2, shown);
  int result = a;
  if (a == 1) {
    if (!disk_sts_check_dir(dir_part(path), 1) || ::unlink(path.c_str()) != 0) {
      say(MSG_CANNOT_DELETE, shown);
      wait_any_key();
      result = 0;
    }
  }
  if (cfg.beep_msg) d_beep();
  return result;
}

int dele_multi_file() {
  disp_dir_file(dl_file);
  int count = 0;
  for (auto& e : sel.dir_file) {
    if (e.flg != 1) continue;
    int r = delete_file(set_full_path(e));
    if (r == -1) break;
    if (r == 1) ++count;
  }
  redraw_after_selector(dl_file);
  return count;
}

void delete_file_main() {
  sel.multi_sele = 1;
  std::string name(64, ' ');
  if (set_file_name(name, dl_file)) {
    bool marked = false;
    for (auto& e : sel.dir_file) marked = marked || e.flg == 1;
    int count;
    if (marked || name.empty())
      count = dele_multi_file();
    else
      count = delete_file(name) == 1 ? 1 : 0;
    say(MSG_FILES_DELETED, count);
    scr.guide_flg = 0;
  }
  if (cfg.beep_msg) s_beep();
  sel.multi_sele = 0;
}

void dele_file() { delete_file_main(); }

}  // namespace tavo
