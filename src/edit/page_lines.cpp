#include "edit/page_lines.h"

#include <cstring>
#include <string>

#include "base/feedback.h"
#include "edit/cursor.h"
#include "base/fmt.h"
#include "base/settings.h"
#include "display/pin.h"
#include "edit/char_entry.h"
#include "keyboard/key_codes.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"

namespace tavo {


void page_gyou_syori(int lin, int dst, int sts) {
  if (!protected_page_line(doc, lin)) return;
  if (dst == UP) {
    if (sts) cur_up(); else screen_down();
    return;
  }
  if (doc.ep == doc.end_pt && !get_new_line(doc)) return;
  if (sts) cur_down(); else screen_up();
}

void swap_data(LINE_* a, LINE_* b) {
  std::swap(a->m_buf, b->m_buf);
  uint8_t t = a->dt_pg;
  a->dt_pg = b->dt_pg;
  b->dt_pg = t;
  uint8_t s = a->space;
  a->space = b->space;
  b->space = s;
}

void page_gyou_fix(LINE_* lp, int sts) {
  // Position within the page of each line, counted along (this walks to
  // the end of the document on every insertion or removal).
  int in_page = (doc.now_line - 1) % doc.page_row;
  for (LINE_* p = lp; p; p = p->nxt_p, in_page = in_page + 1 == doc.page_row ? 0 : in_page + 1) {
    p->p_gyo = 0;
    if (in_page != 0) continue;
    if (cfg.p_gyou_flg && sts == PG_INS && p->nxt_p) swap_data(p, p->nxt_p);
    if (cfg.p_gyou_flg && sts == PG_DEL && p->prv_p) swap_data(p, p->prv_p);
    p->p_gyo = 1;
  }
}

int end_page_gyou(int sts) {
  if (!cfg.p_gyou_flg) return 0;
  if (sts == PG_INS) {
    if (!get_page_gyou(doc, doc.m_line)) return 0;
    if (!get_new_line(doc)) return -1;
    mark_ajust_ins(doc, mark);
    return 1;
  }
  if (sts == PG_DEL && doc.m_line > 1 && get_page_gyou(doc, doc.m_line)) {
    LINE_* last = doc.end_pt;
    if (doc.ep == last) {
      doc.ep = last->prv_p;
      --doc.now_line;
      if (doc.dy > 1) --doc.dy;
    }
    free_line(doc, last);
    mark_ajust_del(doc, mark);
    return 1;
  }
  return 0;
}

int input_page_sts(int pg_sts) {
  if (!get_page_gyou(doc, doc.now_line)) {
    say(MSG_ONLY_ON_PAGE_LINE);
    scr.guide_flg = 0;
    return 0;
  }
  ed.pge_bgn = get_now_page(doc);
  const uint8_t* b = doc.ep->m_buf;
  int len = static_cast<int>(std::strlen(reinterpret_cast<const char*>(b)));
  int found = -1;
  for (int i = doc.dx - 1; i < len; ++i)
    if (b[i] == '#') {
      found = i;
      break;
    }
  if (found < 0)
    for (int i = len - 1; i >= 0; --i)
      if (b[i] == '#') {
        found = i;
        break;
      }
  if (found < 0 && pg_sts) {
    say(MSG_NO_PAGE_NUMBER);
    scr.guide_flg = 0;
    return 0;
  }
  char text[128], spoken[128];
  if (pg_sts) {
    ed.pge_pos = found;
    // The digits end at the first cell that is not one; nine of them at
    // most, so that the number and those after it stay in range.
    ed.pge_no = 0;
    for (int i = found + 1, n = 0; i < len && b[i] != ' ' && n < 9; ++i, ++n) {
      int d = b[i] == 'J' ? '0' : b[i] - 16;
      if (d < '0' || d > '9') break;
      ed.pge_no = ed.pge_no * 10 + (d - '0');
    }
    std::snprintf(text, sizeof text, "自動頁番号付 [%d]頁の[%d]マス目から 頁番号[%d]を付けます", ed.pge_bgn, ed.pge_pos + 1, ed.pge_no);
    std::snprintf(spoken, sizeof spoken, "%dﾍﾟ'ｰｼﾞ~ %d'ﾏｽ ｶﾗ ﾍﾟｰｼﾞ %d'ｦ ﾂｹﾏ*ｽ YN", ed.pge_bgn, ed.pge_pos + 1, ed.pge_no);
  } else {
    ed.pge_pos = doc.dx - 1;
    std::snprintf(text, sizeof text, "頁番号削除 [%d]頁の[%d]マス目から 右の文字を削除します", ed.pge_bgn, ed.pge_pos + 1);
    std::snprintf(spoken, sizeof spoken, "ﾍﾟｰｼﾞﾊﾞ'ﾝｺﾞｰ ｻ'ｸｼﾞｮ~~%dﾍﾟ'ｰｼﾞ %d'ﾏｽｶﾗ ﾐｷﾞｦ~ｻ'ｸｼﾞｮ ｼﾏ*ｽ YN", ed.pge_bgn, ed.pge_pos + 1);
  }
  voice("%s", spoken);
  return askyn(2, "%s", text) == 1 ? 1 : 0;
}

void write_page_gyou(LINE_* lp, int pg_sts) {
  if (!lp || ed.pge_pos < 0 || !cfg.p_gyou_flg) return;
  uint8_t* b = lp->m_buf;
  int len = n_strlen(b);
  if (len < ed.pge_pos) {
    for (int i = len; i < doc.page_col; ++i) b[i] = ' ';
    b[doc.page_col] = 0;
  }
  int end = ed.pge_pos;
  if (pg_sts) {
    if (ed.pge_pos > 0) b[ed.pge_pos - 1] = ' ';
    b[ed.pge_pos] = '#';
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", ed.pge_no);
    ++ed.pge_no;
    end = ed.pge_pos + 1;
    for (const char* d = digits; *d && end <= doc.page_col - 1; ++d)
      b[end++] = *d == '0' ? 'J' : static_cast<uint8_t>('A' + (*d - '1'));
  }
  if (end > doc.page_col) end = doc.page_col;
  b[end] = 0;
  for (int i = end + 1; i <= doc.page_col; ++i) b[i] = FILLER;
}

int conv_page_row(int row) {
  if (!doc.root) return 0;
  int old = doc.page_row;
  // The page lines of the old layout go.
  int pos = 1;
  for (LINE_* p = doc.root->nxt_p; p && p != doc.end_pt;) {
    LINE_* next = p->nxt_p;
    if (pos % old == 0) free_line(doc, p);
    ++pos;
    p = next;
  }
  doc.page_row = row;
  bool failed = false;
  pos = 1;
  for (LINE_* p = doc.root->nxt_p; p;) {
    if (pos % row == 0) {
      LINE_* n = alloc_line(doc, p->prv_p);
      if (!n) {
        failed = true;
        break;
      }
      ++pos;
    }
    ++pos;
    if (p == doc.end_pt) break;
    p = p->nxt_p;
  }
  if (failed) {
    say(MSG_LINES_NOT_CONVERTED);
    wait_any_key();
  } else {
    say(MSG_LINES_CONVERTED);
  }
  int c = 1;
  for (LINE_* p = doc.root; p; p = p->nxt_p, ++c) p->p_gyo = get_page_gyou(doc, c) ? 1 : 0;
  doc.update = doc.lin_update = 1;
  doc.dx = 1;
  set_jump_line(1);
  return failed ? 0 : 1;
}

}  // namespace tavo
