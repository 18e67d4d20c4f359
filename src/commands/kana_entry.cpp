// Cells typed on the full keyboard go through the braille writing rules
// into the document line at the cursor or, while one is open, the braille
// field; a short-phrase call enters the phrase there.
#include <climits>
#include <cstring>

#include "base/settings.h"
#include "braille/cell_code.h"
#include "commands/braille_field.h"
#include "commands/edit_loop.h"
#include "commands/phrase_cmds.h"
#include "edit/char_entry.h"
#include "edit/cursor.h"
#include "input/kana_braille.h"
#include "keyboard/key_codes.h"
#include "platform/console.h"
#include "screen/fields.h"
#include "store/line_store.h"
#include "store/pool.h"

namespace tavo {

namespace {

// The current line at the cursor; cells go in through character entry, so
// word wrap, the page lines and speech work as for six-key cells.
class DocumentTarget : public KanaTarget {
 public:
  int cursor() const override { return doc.dx; }
  uint8_t cell(int col) const override {
    if (col < 1) return 0;
    const uint8_t* b = doc.ep->m_buf;
    for (int i = 0; i < col; ++i)
      if (b[i] == 0) return 0;
    return b[col - 1] == FILLER ? 0 : b[col - 1];
  }
  int length() const override { return n_strlen(doc.ep->m_buf); }
  int last_col() const override { return doc.page_col; }
  bool in_field() const override { return false; }
  void enter(uint8_t c, bool insert) override { set_char(c, insert ? 1 : 0); }
  void left() override { cur_left(); }
  void right() override { cur_right(); }
};

// The braille field being edited; its cursor is doc.dx while it is open.
class FieldTarget : public KanaTarget {
 public:
  int cursor() const override { return doc.dx; }
  uint8_t cell(int col) const override { return col >= 1 && col <= fields.t_mlen ? fields.ten_edpt[col - 1] : 0; }
  int length() const override { return fields.t_mlen; }
  int last_col() const override { return fields.t_max; }
  bool in_field() const override { return true; }
  int room() const override { return fields.t_max - fields.t_mlen; }
  void enter(uint8_t c, bool insert) override { set_char_t(c, insert ? 1 : 0); }
  void left() override {
    if (doc.dx > 1) --doc.dx;
  }
  void right() override {
    if (doc.dx <= fields.t_mlen) ++doc.dx;
  }
};

KanaSettings settings(bool field) {
  KanaSettings s;
  s.osekkai = cfg.osekkai;
  s.level2_flg = cfg.level2_flg;
  s.disp_type = cfg.disp_type;
  s.one_space = cfg.one_space;
  s.ins_flg = field ? fields.ins : cfg.ins_flg;
  return s;
}

}  // namespace

void set_char_special(unsigned ch, int cmd_key) {
  bool field = fields.ten_i_flg != 0;
  // Where nothing can be entered the rules must not move the cursor either.
  if (!field && (pool.mem_full || cfg.no_edit)) return;
  if (!field && page_line_refuses_entry()) return;
  DocumentTarget d;
  FieldTarget f;
  KanaTarget& t = field ? static_cast<KanaTarget&>(f) : d;
  KanaOutcome o = set_char_special(t, settings(field), static_cast<uint8_t>(ch), cmd_key);
  if (o.beep) t_beep();
  if (o.phrase) {
    if (field)
      tango_set_field(static_cast<uint8_t>(ch));
    else
      tango_set(static_cast<uint8_t>(ch), 1);
  }
}

}  // namespace tavo
