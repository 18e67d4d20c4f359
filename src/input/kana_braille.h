// The Japanese braille writing rules applied while kana, digits and Latin
// letters are typed on the full keyboard: number and foreign-letter signs,
// capital signs, connectives, two-cell syllables, voicing, spaces after
// punctuation. The rules work on a KanaTarget, the place being typed into
// (a document line or a braille field), through its cursor and cell entry.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

namespace tavo {

// The place being typed into. Columns count from 1; the cursor may stand
// one past the text.
class KanaTarget {
 public:
  virtual ~KanaTarget() = default;
  virtual int cursor() const = 0;
  // The cell at a column, 0 outside the text.
  virtual uint8_t cell(int col) const = 0;
  // Cells of the text.
  virtual int length() const = 0;
  // The last column: the page width, or the field's size.
  virtual int last_col() const = 0;
  virtual bool in_field() const = 0;
  // How many more cells fit; INT_MAX where text moves on to the next line.
  virtual int room() const { return INT_MAX; }
  // Enters one cell at the cursor in insert or overwrite mode; the cursor
  // moves on past it.
  virtual void enter(uint8_t c, bool insert) = 0;
  virtual void left() = 0;
  virtual void right() = 0;
};

// The settings the rules read.
struct KanaSettings {
  int osekkai = 2;     // follow level 0-3
  int level2_flg = 0;  // grade-2 mode
  int disp_type = 0;
  int one_space = 0;   // one space after a full stop instead of two
  int ins_flg = 1;     // the user's insert (1) or overwrite (0) mode
};

struct KanaOutcome {
  bool beep = false;    // refused or not possible: triple beep
  bool phrase = false;  // the short-phrase call for the cell (k_cmd_nfer)
};

// One typed cell with its qualifier (k_cmd_*, 0 or -1).
KanaOutcome set_char_special(KanaTarget& t, const KanaSettings& s, uint8_t ch, int cmd_key);

// What stands left of the cursor, found by the look-back routines.
struct KanaContext {
  int gaiji = 0;    // 2 a number, 1 a foreign word, 0 neither
  int now_sts = 0;  // the cell under the cursor: 2 a digit going on, 1 another letter cell
  int now_ch = 0;
  int cap1 = 0;     // 0 no capital sign, 1 single, 2 double
  int cnt = 0;      // cells between the cursor and the capital sign
  int ch_wa = 0;    // the number holds a dot-3 cell
};

// 2 when a number ends just left of column `pos`, else 0.
int check_number(const KanaTarget& t, int pos, int* ch_wa);
// 1 when the text left of the cursor is a foreign word.
int check_eiji(const KanaTarget& t, const KanaSettings& s);
// Fills the context; 1 when the word began with one capital sign and one
// letter stands before the cursor.
int check_num_alp(const KanaTarget& t, const KanaSettings& s, KanaContext& x);

// One line of cells held in memory: the target of the kana text converter
// and of the rules' trial run in a field.
class CellLine : public KanaTarget {
 public:
  // `width`: the last column; a field holds at most `width` cells.
  explicit CellLine(int width, bool field = false) : width_(width), field_(field) {}
  CellLine(std::string cells, int dx, int width, bool field = false)
      : cells_(std::move(cells)), dx_(dx), width_(width), field_(field) {}

  int cursor() const override { return dx_; }
  uint8_t cell(int col) const override {
    return col >= 1 && col <= static_cast<int>(cells_.size()) ? static_cast<uint8_t>(cells_[col - 1]) : 0;
  }
  int length() const override { return static_cast<int>(cells_.size()); }
  int last_col() const override { return width_; }
  bool in_field() const override { return field_; }
  int room() const override { return field_ ? width_ - length() : INT_MAX; }
  void enter(uint8_t c, bool insert) override;
  void left() override {
    if (dx_ > 1) --dx_;
  }
  void right() override;

  const std::string& cells() const { return cells_; }
  // Cells a full field refused.
  int refused() const { return refused_; }

 private:
  std::string cells_;
  int dx_ = 1;
  int width_;
  bool field_;
  int refused_ = 0;
};

}  // namespace tavo
