#include "print/print_pass.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp932.h"

namespace tavo {

namespace {

std::string_view line_cells(const std::string& s, size_t max) {
  size_t n = 0;
  while (n < s.size() && n < max && s[n] != '\0' && s[n] != '\xff') ++n;
  return std::string_view(s).substr(0, n);
}

bool blank_line(const std::string& s) {
  for (char c : line_cells(s, s.size()))
    if (c != ' ') return false;
  return true;
}

}  // namespace

PrintPass::PrintPass(const PassSetup& s, std::span<const std::string> lines, KanaFn kana, PrintOut& out)
    : s_(s), lines_(lines), kana_(std::move(kana)), out_(out) {
  bool phrases = s_.opt.src == P_TANB;
  if (phrases) s_.page_row = PHRASE_PAGE_ROW;
  s_.page_row = std::max(s_.page_row, 1);
  ink_ = !is_braille_printer(s_.opt.dpr);
  il_ = {s_.opt.dpr, s_.opt.p12, s_.opt.margin, s_.page_row, s_.page_col, phrases, s_.view};
  bl_ = {s_.opt.dpr, s_.side, s_.opt.margin, s_.page_row, phrases};
  page_max_ = print_page_max(s_.opt.p12, s_.page_row);
  if (phrases) {
    skip_bgn_ = 0;
    skip_end_ = PHRASE_COUNT;
  } else {
    skip_bgn_ = (std::max(s_.start_pge, 1) - 1) * s_.page_row;
    skip_end_ = s_.end_pge * s_.page_row;
  }
  avail_ = static_cast<int>(lines_.size());
  if (s_.opt.src == P_MEMO && avail_ > 0) --avail_;  // the empty last line is never printed
}

void PrintPass::start() { out_.put(ink_ ? print_sstart(il_) : print_tstart(bl_)); }

bool PrintPass::fetch(int lin, std::string_view& cells) const {
  if (lin > avail_) return false;
  const std::string& s = lines_[static_cast<size_t>(lin - 1)];
  cells = line_cells(s, s_.opt.src == P_TANB ? s.size() : static_cast<size_t>(std::max(s_.page_col, 0)));
  return true;
}

void PrintPass::page_top(int lin) {
  if (ink_)
    out_.put(print_spage_top(lin, s_.name_buf, page_max_, page_cnt_, il_));
  else
    out_.put(print_tpage_top(lin, page_cnt_, bl_));
}

void PrintPass::line(std::string_view cells, int lin) {
  if (!ink_) {
    out_.put(print_tline(cells, lin, bl_));
    return;
  }
  std::string kana;
  if (ink_wants_kana(il_)) kana = kana_ ? kana_(cells, lin) : ink_braille_text(cells, il_);
  out_.put(print_sline(cells, lin, kana, il_));
}

void PrintPass::print_page() {
  if (!more()) return;
  int first = lin_ + 1;
  int last = std::min(first + s_.page_row - 1, skip_end_);
  for (int lin = first; lin <= last; ++lin) {
    std::string_view cells;
    if (!fetch(lin, cells)) {
      ended_ = true;
      break;
    }
    bool top = (lin - 1) % s_.page_row == 0;
    // A last page that holds only its page line is not printed.
    if (top && s_.opt.src == P_MEMO && lin + 1 == static_cast<int>(lines_.size()) &&
        blank_line(lines_.back())) {
      ended_ = true;
      break;
    }
    if (lin > skip_bgn_) {
      if (top) page_top(lin);
      line(cells, lin);
    }
    lin_ = lin;
    if (out_.stopped() || out_.failed()) {
      ended_ = true;
      break;
    }
  }
}

PassResult PrintPass::finish() {
  bool stopped = out_.clear_stop();
  out_.put_final(ink_ ? print_send(stopped) : print_tend(lin_, stopped, bl_));
  if (out_.failed()) return PassResult::Failed;
  return stopped ? PassResult::Stopped : PassResult::Done;
}

std::vector<PassStep> print_pass_plan(const PrintOptions& o, int page_row) {
  std::vector<PassStep> plan;
  bool two = esa_two_pass(o.dpr, o.bot, page_row);
  for (int copy = 1; copy <= std::max(o.busuu, 1); ++copy) {
    if (two) {
      plan.push_back({copy, P_OMOTE, "表面", false});
      plan.push_back({copy, P_URA, "裏面", true});
    } else {
      plan.push_back({copy, pass_side(o.bot), nullptr, false});
    }
  }
  return plan;
}

PassResult print_source(const RunSetup& r, std::span<const std::string> lines, const KanaFn& kana,
                        PrintOut& out) {
  const PrintOptions& o = r.pass.opt;
  if (print_loads_font(o, r.first_source)) out.put(setfont_prn(o.dpr - P_PCPR, r.font_type));
  int page_row = o.src == P_TANB ? PHRASE_PAGE_ROW : r.pass.page_row;
  for (const PassStep& st : print_pass_plan(o, page_row)) {
    if (st.paper && !out.sink().paper_break()) return PassResult::Failed;
    PassSetup s = r.pass;
    s.side = st.side;
    PrintPass pass(s, lines, kana, out);
    pass.start();
    while (pass.more()) pass.print_page();
    PassResult res = pass.finish();
    if (res != PassResult::Done) return res;
  }
  return out.failed() ? PassResult::Failed : PassResult::Done;
}

// Headings.

std::string print_pr_name(std::string_view path) {
  std::string s(path);
  s.resize(static_cast<size_t>(cp932_fit(s.c_str(), 80)));
  return s;
}

namespace {

std::string heading(std::string_view name, int page_col, const char* tail) {
  std::string s = "\"";
  s += name;
  s += '"';
  int width = std::clamp(page_col * 2 - static_cast<int>(name.size()) - 29, 0, 130);
  s.append(static_cast<size_t>(width), ' ');
  s += tail;
  return s;
}

}  // namespace

std::string print_file_heading(std::string_view pr_name, unsigned long size, const PrintDate& d, int page_col) {
  char tail[80];
  std::snprintf(tail, sizeof tail, " (%6lu) 作成日 %04d/%02d/%02d %2d:%02d:%02d", size, d.year, d.month, d.day,
                d.hour, d.minute, d.second);
  return heading(pr_name, page_col, tail);
}

std::string print_name_heading(std::string_view pr_name, const PrintDate& d, int page_col) {
  char tail[64];
  std::snprintf(tail, sizeof tail, " 印刷日 %04d/%02d/%02d %2d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return heading(pr_name, page_col, tail);
}

// The serial output command.

std::vector<SerialOutLine> print_data_lines(std::span<const std::string> lines, int page_row, int page_col,
                                            int start_pge, int end_pge, bool link_on) {
  std::vector<SerialOutLine> out;
  page_row = std::max(page_row, 1);
  int skip_bgn = (std::max(start_pge, 1) - 1) * page_row;
  int skip_end = std::min(end_pge * page_row, static_cast<int>(lines.size()));
  int sent = 0;
  for (int lin = skip_bgn + 1; lin <= skip_end; ++lin) {
    std::string_view cells = line_cells(lines[static_cast<size_t>(lin - 1)], static_cast<size_t>(page_col));
    SerialOutLine l{std::string(cells) + "\r\n", (lin - 1) % page_row == 0 ? (lin - 1) / page_row + 1 : 0, false};
    sent += static_cast<int>(cells.size()) + 2;
    if (link_on && sent > 6000) {
      l.wait_after = true;
      sent = 0;
    }
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace tavo
