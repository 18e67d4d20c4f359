// Reading ranges of lines aloud: the screen, the page, the file, up to or
// from the cursor, or a page range, straight to the device, with keys that
// skip, go back and jump while reading.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/pages.h"
#include "base/feedback.h"
#include "base/settings.h"
#include "edit/cursor_voice.h"
#include "edit/page_lines.h"
#include "edit/search.h"
#include "files/document_io.h"
#include "keyboard/key_codes.h"
#include "input/keys.h"
#include "platform/console.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "commands/voice_read.h"
#include "store/phrases.h"
#include "store/line_store.h"

namespace tavo {

namespace {

// The last line worth reading: the trailing empty line of the document is
// not text.
int text_end() {
  if (doc.m_line > 1 && doc.end_pt && n_strlen(doc.end_pt->m_buf) == 0) return doc.m_line - 1;
  return std::max(doc.m_line, 1);
}

LINE_* line_ptr(int lin) {
  LINE_* p = doc.root;
  for (int i = 1; i < lin && p && p->nxt_p; ++i) p = p->nxt_p;
  return p;
}

int leading_blanks(const uint8_t* b) {
  int n = 0;
  while (n < doc.page_col && b[n] == ' ') ++n;
  return n;
}

// The line of the structural kind |sts| nearest to line `from` (the cursor
// on its first cell) in the direction of sts, or 0.
int find_line(int from, int sts) {
  if (from < 1) return 0;
  TextPos hit;
  return find_structure(doc, {line_ptr(from), from, 1}, sts, hit) ? hit.line : 0;
}


void show_progress(int pg) {
  if (reading.progress.empty()) return;
  char page[8];
  std::snprintf(page, sizeof page, "%3d", pg);
  vram_out(1, 2, con.color_type[c_gide], (reading.progress + page).c_str(), 1);
}

// Puts the cursor on line `lin`; the screen follows when the line is not on
// it, starting a new screen there.
void place(int lin) {
  lin = std::clamp(lin, 1, std::max(doc.m_line, 1));
  int top = doc.now_line - doc.dy + 1;
  doc.now_line = lin;
  doc.ep = line_ptr(lin);
  doc.dx = 1;
  if (lin >= top && lin < top + cfg.y_row) {
    doc.dy = lin - top + 1;
  } else {
    doc.scrn_top = doc.ep;
    doc.dy = 1;
    one_page_conv();
  }
  show_progress(get_now_page(doc));
  cur_set();
  screen_flush();
}

bool stopped() { return speech.voice_abort || !cfg.voice_flg; }

// One line as the range reading speaks it; `pages` says whether page lines
// are read, `page_word` whether a page line is followed by "page".
void speak_line(int lin, bool pages, bool page_word) {
  const uint8_t* b = doc.ep->m_buf;
  bool empty = n_strlen(b) == 0;
  if (get_page_gyou(doc, lin)) {
    if (!pages) return;
    if (cfg.v_ikitugi && empty) {
      voice_high("~ｶｲ");
      return;
    }
    read_cells(1, n_strlen(b));
    if (page_word && !stopped()) voice_high("'ﾍﾟｰｼﾞ");
    return;
  }
  if (cfg.v_ikitugi && empty) {
    voice("~ｶｲ");
    return;
  }
  if (cfg.v_ikitugi && b[0] == ' ') {
    voice("~ﾀﾞﾝﾗｸ");
    int lead = leading_blanks(b);
    if (lead != 2 && !stopped()) voice("%d", lead);
    if (stopped()) return;
  }
  read_cells(1, n_strlen(b));
}

// The moves of the reading keys from line `lin` (the next to be read);
// returns the line reached, or 0 for a key that does not move.
int key_move(int k, int lin) {
  int to = 0;
  switch (k) {
    case '2': to = lin + 2; break;
    case '8': to = std::max(lin - 3, 1); break;
    // 4 and 7 go one line up first: back from the line just read.
    case '4': to = find_line(lin - 1, -title_line); break;
    case '6': to = find_line(lin, title_line); break;
    case '7': to = find_line(lin - 1, -sentence_start); break;
    case '9': to = find_line(lin, sentence_start); break;
    default: return 0;
  }
  return to ? to : lin;
}

void move_beep(int k) {
  if (k == '2' || k == '8')
    s_beep();
  else if (k == '4' || k == '6')
    t_beep();
  else
    d_beep();
}

}  // namespace

int voice_read_down(int opt) {
  if (!cfg.voice_flg) return 0;
  int keep_buffering = speech.voice_buffering, keep_pg = cfg.p_gyou_flg;
  speech.voice_buffering = 0;
  cursor(1);
  voice_cmd_set(VC_CAN);
  cfg.p_gyou_flg = 0;

  int first = 1, last = text_end();
  bool pages = speech.v_page_yomi != 0, page_word = true;
  switch (opt) {
    case read_gamen:
      first = std::max(doc.now_line - doc.dy + 1, 1);
      last = first + cfg.y_row - 1;
      pages = true;
      page_word = false;
      break;
    case read_page:
      first = (get_now_page(doc) - 1) * doc.page_row + 1;
      last = first + doc.page_row - 1;
      pages = true;
      page_word = false;
      break;
    case read_topnow: last = doc.now_line; break;
    case read_nowend: first = doc.now_line; break;
    case read_part: {
      first = (std::max(dfile.start_pge, 1) - 1) * doc.page_row + 1;
      last = dfile.end_pge * doc.page_row;
      char text[80];
      std::snprintf(text, sizeof text, "<<音声出力>> 中止:[ESC] P.%3d- P.%3d 読上中 Page ", dfile.start_pge, dfile.end_pge);
      reading.progress = text;
      break;
    }
    default: break;
  }
  last = std::min(last, text_end());

  speech.voice_inkey_char = 0;
  bool aborted = false, skipped = false;
  int lin = first;
  while (lin <= last) {
    place(lin);
    // Keys typed between lines; those typed while a line was said were
    // taken by the output's own polls.
    voice_inkey();
    if (stopped()) {
      aborted = true;
      break;
    }
    int k = speech.voice_inkey_char;
    speech.voice_inkey_char = 0;
    if (int to = key_move(k, lin)) {
      voice_cmd_set(VC_CAN);
      move_beep(k);
      place(std::min(to, text_end()));
      voice_pxy(1);
      lin = to;
      continue;
    }
    if (k == '5') {
      delay(50);
      skipped = true;
      if (get_page_gyou(doc, lin)) s_beep();
    } else if (!(get_page_gyou(doc, lin) && !pages)) {
      // The position after skipping is that of the line read next, so a
      // page line that is not read leaves it for the line after.
      if (skipped) {
        skipped = false;
        voice_pxy(1);
      }
      if (!stopped()) speak_line(lin, pages, page_word);
    }
    if (stopped()) {
      aborted = true;
      break;
    }
    ++lin;
  }

  if (cfg.voice_flg) {
    if (aborted) voice_cmd_set(VC_CAN);
    say(aborted ? MSG_READING_STOPPED : MSG_READING_DONE);
  }
  reading.progress.clear();
  speech.voice_buffering = keep_buffering;
  cursor(0);
  cfg.p_gyou_flg = keep_pg;
  page_gyou_syori(doc.now_line, DOWN, 1);
  one_page_conv();
  return aborted ? 0 : 1;
}

void voice_read_gamen() { voice_read_down(read_gamen); }
void voice_read_page() { voice_read_down(read_page); }
void voice_read_file() { voice_read_down(read_file); }
void voice_read_top2now() { voice_read_down(read_topnow); }
void voice_read_now2end() { voice_read_down(read_nowend); }

void voice_read_part() {
  if (!cfg.voice_flg) return;
  if (ask_scope(0) == 1) voice_read_down(read_part);
}

}  // namespace tavo
