// One pass over the lines of a source to a printer, driven page by page so
// that the caller can show progress, pause and stop between pages; the plan
// of the passes of a run (copies, the ESA721's front and back); the page
// headings of ink sheets; the serial output command's lines.
//
// A run, as the print menu drives it:
//
//   sink.begin(pr_name)
//   for each source (file, the document, the phrases):
//     PrintOut out(sink);
//     if (print_loads_font(opt, first_source)) out.put(setfont_prn(...));
//     for (const PassStep& st : print_pass_plan(opt, page_row)):
//       if (st.paper) { sink.paper_break(); ask; ESC: st.back ? skip : stop }
//       if (esa_asks_length(...)) ask; not Yes: stop
//       PrintPass pass(setup with st.side, lines, kana, out);
//       pass.start();
//       while (pass.more()) { progress(pass.page()); pass.print_page(); keys: pass.stop() }
//       result = pass.finish();   // Stopped or Failed ends the run
//   sink.end(completed)
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/braille_printer.h"
#include "print/ink_printer.h"
#include "print/print_options.h"
#include "print/print_sink.h"

namespace tavo {

// The kana translation of a line for ink printing: no padding and no end
// mark. Called once per printed line, in print order.
using KanaFn = std::function<std::string(std::string_view cells, int lin)>;

struct PassSetup {
  PrintOptions opt;
  int side = P_KATA;  // this pass's sides value (from print_pass_plan)
  int page_row = 22;
  int page_col = 32;
  int start_pge = 1;
  int end_pge = 999;
  InkView view;
  std::string name_buf;  // heading of ink sheets
};

enum class PassResult { Done, Stopped, Failed };

// `lines`: for P_MEMO the whole document with its empty last line, for
// P_FILE the file's lines, for P_TANB the 48 phrases in stored order. A line
// ends at its first 0 or 0xFF byte; document lines hold page_col cells at
// most.
class PrintPass {
 public:
  PrintPass(const PassSetup& s, std::span<const std::string> lines, KanaFn kana, PrintOut& out);
  // The pass reads the lines as it goes: they must outlive it.
  PrintPass(const PassSetup&, std::vector<std::string>&&, KanaFn, PrintOut&) = delete;

  void start();
  bool more() const { return !ended_ && lin_ < skip_end_ && !out_.stopped() && !out_.failed(); }
  // The braille page the next print_page() handles, and whether it lies in
  // the printed range (else it is skipped).
  int page() const { return lin_ / s_.page_row + 1; }
  bool page_in_range() const { return lin_ + s_.page_row > skip_bgn_; }
  void print_page();
  void stop() { out_.stop(); }
  PassResult finish();
  int last_line() const { return lin_; }

 private:
  bool fetch(int lin, std::string_view& cells) const;
  void page_top(int lin);
  void line(std::string_view cells, int lin);

  PassSetup s_;
  std::span<const std::string> lines_;
  KanaFn kana_;
  PrintOut& out_;
  bool ink_;
  InkLayout il_;
  BrailleLayout bl_;
  int page_max_;
  int skip_bgn_, skip_end_;
  int avail_;  // lines that can be printed
  int lin_ = 0;  // lines handled
  int page_cnt_ = 0;
  bool ended_ = false;
};

// One pass of a run. `paper`: the paper question before it ("表面",
// "裏面"), or none; ESC there stops the run, or for a back pass skips it.
struct PassStep {
  int copy;  // from 1
  int side;
  const char* paper;
  bool back;
};
std::vector<PassStep> print_pass_plan(const PrintOptions& o, int page_row);
// The braille font goes to an ink printer once, before the first source.
inline bool print_loads_font(const PrintOptions& o, bool first_source) {
  return o.font_set && !is_braille_printer(o.dpr) && first_source;
}

// Every pass of one source as the plan has them, with every question
// answered Enter or Yes: the bytes a run sends when nobody intervenes.
struct RunSetup {
  PassSetup pass;     // side is taken from the plan
  bool font_type = false;
  bool first_source = true;
};
PassResult print_source(const RunSetup& r, std::span<const std::string> lines, const KanaFn& kana,
                        PrintOut& out);

// Headings and names.
struct PrintDate {
  int year, month, day, hour, minute, second;
};
constexpr const char* PHRASES_NAME = "短文登録内容";
// The name printed and announced: 80 bytes at most, cut between characters.
std::string print_pr_name(std::string_view path);
// name_buf for a document file (its size and when it was written) and for
// the edited document or the phrases (today).
std::string print_file_heading(std::string_view pr_name, unsigned long size, const PrintDate& written,
                               int page_col);
std::string print_name_heading(std::string_view pr_name, const PrintDate& now, int page_col);

// The serial output command: the lines of the page range, the empty last
// line of the document included, as cells and CR LF. `page` is the page
// number at the first line of a page (else 0); `wait_after`: the Braille
// Note must be waited for after this line.
struct SerialOutLine {
  std::string bytes;
  int page;
  bool wait_after;
};
std::vector<SerialOutLine> print_data_lines(std::span<const std::string> lines, int page_row, int page_col,
                                            int start_pge, int end_pge, bool link_on);

}  // namespace tavo
