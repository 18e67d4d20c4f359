#include "print/print_options.h"

#include "base/settings.h"

namespace tavo {

int print_page_max(int p12, int page_row) {
  if (p12 == P_KNGO) return 1;
  if (page_row < 19) return 3;
  if (page_row > 30) return 1;
  return 2;
}

namespace {

constexpr PrintOptText kOptText[] = {
    {" 外部 ", "ｶﾞｲﾌﾞ ﾃﾞｰﾀｰ"},
    {" 編集 ", "ﾍﾝｼｭｰ ﾃﾞｰﾀｰ"},
    {" 短文 ", "ﾀﾝﾌﾞﾝ ﾄｰﾛｸ ﾅｲﾖｰ"},
    {"墨字、墨点字", "ｽﾐｼﾞ"},
    {"点字出力    ", "ﾃﾝｼﾞ"},
    {" PC-PR", "PCPR"},
    {" ESC/P", "ESCP"},
    {" FMPR ", "FM"},
    {"ESA721", "ESA"},
    {"点字RS", "RS232C"},
    {" ｾﾝﾄﾛ ", "ｾﾝﾄﾛ"},
    {"  翼  ", "ﾂﾊﾞｻ"},
    {" ２行 ", "ﾆｷﾞｮｰ"},
    {" １行 ", "ｲﾁｷﾞｮｰ"},
    {" 片面 ", "ｶﾀﾒﾝ"},
    {" 両面 ", "ﾘｮｰﾒﾝ"},
    {" 表面 ", "ｵﾓﾃ"},
    {" 裏面 ", "ｳﾗ"},
};
constexpr PrintOptText kNoText = {"", ""};

}  // namespace

const PrintOptText& pr_opt_msg(int value) {
  if (value < 0 || value >= static_cast<int>(std::size(kOptText))) return kNoText;
  return kOptText[value];
}

PrintOptions current_print_options() {
  PrintOptions o;
  o.src = cfg.print_src;
  o.p12 = cfg.print_p12;
  o.dpr = cfg.print_dpr;
  o.bot = cfg.print_bot;
  o.margin = cfg.print_margin;
  o.busuu = cfg.print_busuu;
  o.font_set = cfg.pr_font_set != 0;
  return o;
}

}  // namespace tavo
