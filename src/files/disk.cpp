#include "files/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/fmt.h"
#include "core/settings.h"
#include "display/pin.h"
#include "input/fields.h"
#include "screen/prompts.h"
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
char err_drv_str[4] = "C";
int error_sts;

// Until a table maps drive letters to directories every path lies on the
// one drive C, the root of the file system.
char drive_letter_of(const std::string&) { return 'C'; }

int probe_error_code(int err) {
  switch (err) {
    case EROFS: case EACCES: case EPERM: return 0;    // write-protected
    case ENOENT: case ENOTDIR: case ENXIO: case ENODEV: return 2;  // not ready
    case EIO: return 10;                              // write fault
    case ENOSPC: case EDQUOT: return 10;
    default: return 12;
  }
}

namespace {

int probe(const std::string& dir, int sts) {
  std::string d = dir.empty() ? "." : dir;
  struct stat st;
  if (::stat(d.c_str(), &st) != 0) return probe_error_code(errno);
  if (!S_ISDIR(st.st_mode)) return 2;
  if (sts == 0) return ::access(d.c_str(), R_OK | X_OK) == 0 ? -1 : probe_error_code(errno);
  std::string tmpl = d + (d.back() == '/' ? "" : "/") + "tavo.__$XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return probe_error_code(errno);
  ::close(fd);
  ::unlink(tmpl.c_str());
  return -1;
}

std::string strip_marks(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != '\'' && c != '~' && c != '*') r += c;
  return r;
}

}  // namespace

int disk_sts_check_dir(const std::string& dir, int sts) {
  err_drv_str[0] = drive_letter_of(dir);
  err_drv_str[1] = 0;
  for (;;) {
    int code = probe(dir, sts);
    if (code < 0) return 1;
    error_sts = code > 12 ? 13 : code;
    std::string spoken = format1(hard_err_vmsg[error_sts], err_drv_str);
    voice("%s'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", spoken);
    if (j_com) pin_disp_jis("%s", strip_marks(spoken + "ｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ"));
    t_beep();
    comment(" %s キーを押して下さい [ESC]中止", format1(hard_err_msg[error_sts], err_drv_str));
    if (input1() == 27) {
      if (beep_msg) s_beep();
      return 0;
    }
  }
}

}  // namespace tavo
