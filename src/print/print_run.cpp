#include "print/print_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/feedback.h"
#include "base/file_kind.h"
#include "base/settings.h"
#include "braille/kana.h"
#include "display/pin.h"
#include "docfile/paths.h"
#include "docfile/tvo_format.h"
#include "files/disk.h"
#include "files/document_io.h"
#include "files/open_save.h"
#include "files/pages.h"
#include "files/selector.h"
#include "input/keys.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "platform/machine.h"
#include "print/braille_font.h"
#include "print/print_target.h"
#include "print/serial_sink.h"
#include "screen/fields.h"
#include "screen/pin_host.h"
#include "screen/prompts.h"
#include "screen/render.h"
#include "speech/voice.h"
#include "store/line_store.h"
#include "store/phrases.h"

namespace tavo {

PrintRun prn;

void print_run_reset() {
  auto factory = std::move(prn.sink_factory);
  prn = PrintRun{};
  prn.sink_factory = std::move(factory);
}

bool voice_pr_type() {
  int v = cfg.voice_flg;
  return v == vss300 || v == ylv || v == vsu || v == otojro;
}

namespace {

// A file can hold more lines than a run prints: 999 pages at most.
constexpr int kMaxPages = 999;

PrintDate date_of(time_t t) {
  struct tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string cells_of(const uint8_t* buf, size_t max) {
  size_t n = 0;
  while (n < max && buf[n] != 0 && buf[n] != FILLER) ++n;
  return std::string(reinterpret_cast<const char*>(buf), n);
}

// Every line of the edited document, its empty last line included.
std::vector<std::string> document_lines() {
  std::vector<std::string> v;
  for (LINE_* p = doc.root; p; p = p->nxt_p) v.push_back(cells_of(p->m_buf, static_cast<size_t>(doc.page_col)));
  return v;
}

// The translator as printing wants it: no padding, no end mark, the state
// carried from line to line of the pass only.
KanaFn print_kana(int page_row, int page_col) {
  auto st = std::make_shared<KanaState>();
  return [st, page_row, page_col](std::string_view cells, int lin) {
    uint8_t buf[TEN_BUF_SIZE] = {};
    std::memcpy(buf, cells.data(), std::min(cells.size(), sizeof buf - 1));
    ConvOptions o = conv_options(page_col);
    o.write_sts = pr_file;
    o.no_end_line = 1;
    o.end_line = (lin - 1) % std::max(page_row, 1) == 0 ? 0x9F : 0x9E;
    ConvOut out;
    conv2kana(buf, o, *st, out);
    return std::string(reinterpret_cast<const char*>(out.ten_buf));
  };
}

bool open_sink() {
  if (prn.sink) return prn.fault == PrintFault::None;
  bool ok = true;
  PrinterTarget t = printer_target(&ok);
  if (!ok) {
    prn.fault = PrintFault::BadTarget;
    return false;
  }
  prn.serial = rs_out(cfg.print_dpr) && t.kind == PrinterTarget::Port;
  prn.sink = prn.sink_factory ? prn.sink_factory() : make_print_sink(t, machine(), prn.serial, print_key_check);
  prn.pausable = prn.sink->pausable();
  if (!prn.sink->begin(prn.pr_name)) {
    prn.fault = prn.sink->error().fault;
    return false;
  }
  return true;
}

// What speech has queued goes out before the printer takes the port; a
// port that stays busy does not hold the run (the rest waits for the end
// of the pass).
void drain_speech() {
  Machine& mc = machine();
  const uint64_t until = mc.now_us() + 2'000'000;
  while (speech.v_set_count > 0 && cfg.voice_flg && mc.now_us() < until) {
    int before = speech.v_set_count;
    pr_char_out();
    if (speech.v_set_count == before) mc.sleep_us(1'000);
  }
}

// Whether the run asks the keys between pages (the sink does not between
// its bytes).
bool keys_between_pages() { return !prn.sink->polls_keys(); }

// The spoken side of a paper question.
const char* side_kana(const char* msg) {
  if (std::strcmp(msg, "表面") == 0) return pr_opt_msg(P_OMOTE).speech;
  if (std::strcmp(msg, "裏面") == 0) return pr_opt_msg(P_URA).speech;
  return "";
}

// The ESA721 question's part before its message text: the name, the sides
// and the document's page length.
std::string esa_question_head(const std::string& name, int bot, int page_row) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s%s印刷は 18 行ﾃﾞｰﾀのみ %d", name.c_str(), pr_opt_msg(bot).screen, page_row);
  return buf;
}

// The range question of a document file; the range it gives.
int ask_file_range() {
  dfile.start_pge = 1;
  dfile.end_pge = kMaxPages;
  if (!ask_scope(2)) return 0;
  prn.start_pge = dfile.start_pge;
  prn.end_pge = dfile.end_pge;
  return 1;
}

int print_marked_files() {
  disp_dir_file(pr_file);
  int result = 1, printed = 0;
  for (const DIR_FILE& e : sel.dir_file) {
    if (e.flg != 1) continue;
    PrintSource s;
    if (!print_file_open(set_full_path(e), s)) continue;
    prn.pr_cnt = 1;
    prn.start_pge = 1;
    prn.end_pge = kMaxPages;
    if (printed == 0) {
      prn.copies = cfg.print_busuu;
      if (!open_sink() || print_wait_msg("") == 27) {
        result = 0;
        break;
      }
    }
    int r = print_pr_data(s, printed == 0);
    ++printed;
    // A finished file is on its way before the next one starts, so that a
    // stop later in the batch drops only the file it stopped.
    if (r == 1 && !prn.sink->paper_break()) {
      prn.fault = prn.sink->error().fault;
      r = 0;
    }
    if (r != 1 || prn.pr_abort_flg) {
      result = 0;
      break;
    }
    if (cfg.beep_msg) s_beep();
  }
  redraw_after_selector(pr_file);
  if (printed == 0 && result == 1) return -1;
  return result;
}

}  // namespace

int print_file_open(const std::string& path, PrintSource& s) {
  std::string shown = cp932_from_utf8(path);
  if (!disk_sts_check_dir(dir_part(path), 0)) return 0;
  struct stat st{};
  FILE* f = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? std::fopen(path.c_str(), "rb") : nullptr;
  if (!f) {
    not_find_msg(shown, 1);
    return 0;
  }
  // The file's own buffer: the edited document's header and read buffer
  // stay as they are.
  char rec[READ_BUF_SIZE];
  int n = read_record(f, rec);
  TvoGeometry g;
  if (n == 0 || !parse_header(rec, n, g)) {
    bool fault = std::ferror(f);
    std::fclose(f);
    if (fault)
      read_error_message(path);
    else
      header_message(shown);
    return 0;
  }
  s = PrintSource{};
  s.src = P_FILE;
  s.page_row = g.page_row;
  s.page_col = g.page_col;
  const size_t most = static_cast<size_t>(kMaxPages) * static_cast<size_t>(g.page_row);
  while (s.lines.size() < most && (n = read_record(f, rec)) > 0) {
    unsigned char cells[READ_BUF_SIZE];
    int eof = del_lf(cells, rec, n, 0, g.page_col);
    std::string line(reinterpret_cast<const char*>(cells));
    if (eof) {
      // Text before the end byte is the last line.
      if (!line.empty()) s.lines.push_back(line);
      break;
    }
    s.lines.push_back(line.empty() ? std::string("  ") : line);  // an empty record reads as two blank cells
  }
  bool fault = std::ferror(f);
  std::fclose(f);
  if (fault) {
    read_error_message(path);
    return 0;
  }
  s.pr_name = print_pr_name(shown);
  s.name_buf = print_file_heading(s.pr_name, static_cast<unsigned long>(st.st_size), date_of(st.st_mtime), g.page_col);
  prn.pr_name = s.pr_name;
  return 1;
}

PrintSource print_name_set(int sts) {
  PrintSource s;
  if (sts) {
    s.src = P_TANB;
    for (const TANGO& t : phrases.tango_buf) s.lines.push_back(cells_of(t.buf, sizeof t.buf - 1));
    s.page_row = PHRASE_PAGE_ROW;
    s.page_col = 32;  // the width of a phrase
    s.pr_name = PHRASES_NAME;
  } else {
    s.src = P_MEMO;
    s.lines = document_lines();
    s.page_row = doc.page_row;
    s.page_col = doc.page_col;
    s.pr_name = print_pr_name(doc.path_name);
  }
  s.name_buf = print_name_heading(s.pr_name, date_of(std::time(nullptr)), doc.page_col);
  prn.pr_name = s.pr_name;
  return s;
}

int print_file_sele() {
  sel.multi_sele = 1;
  std::string name(64, ' ');
  int result = -1;
  while (set_file_name(name, pr_file)) {
    prn.pr_abort_flg = 0;
    prn.start_pge = 1;
    prn.end_pge = kMaxPages;
    bool marked = std::any_of(sel.dir_file.begin(), sel.dir_file.end(), [](const DIR_FILE& e) { return e.flg == 1; });
    if (marked || name.empty()) {
      result = print_marked_files();
      break;
    }
    PrintSource s;
    if (!print_file_open(name, s)) continue;
    if (!ask_file_range()) continue;
    result = print_pr_data(s, true);
    if (cfg.beep_msg) s_beep();
    break;
  }
  sel.multi_sele = 0;
  return result;
}

int print_pr_data(const PrintSource& s, bool first) {
  prn.pr_name = s.pr_name;
  if (!open_sink()) return 0;
  PrintOptions opt = current_print_options();
  opt.src = s.src;
  prn.copies = opt.busuu;
  const int buffering = speech.voice_buffering;
  speech.voice_buffering = 0;
  PrintOut out(*prn.sink);
  int result = 1;
  if (print_loads_font(opt, first)) {
    say(MSG_PRINT_FONT_LOADING);
    out.put(setfont_prn(opt.dpr - P_PCPR, cfg.font_type != 0));
    if (out.failed()) prn.fault = prn.sink->error().fault;
    if (out.failed() || out.clear_stop()) result = 0;
  }
  for (const PassStep& st : print_pass_plan(opt, s.page_row)) {
    if (!result) break;
    prn.pr_cnt = st.copy;
    if (st.paper) {
      if (!prn.sink->paper_break()) {
        prn.fault = prn.sink->error().fault;
        result = 0;
        break;
      }
      if (print_wait_msg(st.paper) == 27) {
        if (st.back) {  // only this back side is left out
          prn.pr_abort_flg = 0;
          continue;
        }
        result = 0;
        break;
      }
    }
    if (esa_asks_length(opt.dpr, st.side, s.page_row) &&
        ask(MSG_ASK_ESA_ONE_SIDE, 2, esa_question_head(prn.pr_name, opt.bot, s.page_row)) != 1) {
      result = 0;
      break;
    }
    if (print_data_main(s, opt, st.side, out) != PassResult::Done) result = 0;
  }
  speech.voice_buffering = buffering;
  return result;
}

PassResult print_data_main(const PrintSource& s, const PrintOptions& opt, int side, PrintOut& out) {
  // Speech on the printer port would end up on the paper.
  if (prn.pausable && voice_pr_type()) {
    drain_speech();
    prn.voice_flg_bak = cfg.voice_flg;
    cfg.voice_flg = 0;
  }
  // The serial line carries the printer now, not the braille display.
  if (prn.serial) {
    prn.j_com_bak = cfg.j_com;
    cfg.j_com = 0;
  }
  PassSetup ps;
  ps.opt = opt;
  ps.side = side;
  ps.page_row = s.page_row;
  ps.page_col = s.page_col;
  ps.start_pge = prn.start_pge;
  ps.end_pge = prn.end_pge;
  ps.view = current_ink_view();
  ps.name_buf = s.name_buf;
  PrintPass pass(ps, s.lines, print_kana(s.page_row, s.page_col), out);
  pass.start();
  while (pass.more()) {
    if (pass.page_in_range()) print_guide_smsg(pass.page());
    pass.print_page();
    if (keys_between_pages() && pass.more() && print_key_check() == PortPoll::Stop) pass.stop();
  }
  PassResult r = pass.finish();
  prn.pr_abort_flg = 0;
  if (prn.voice_flg_bak >= 0) cfg.voice_flg = prn.voice_flg_bak;
  if (prn.j_com_bak >= 0) cfg.j_com = prn.j_com_bak;
  prn.voice_flg_bak = prn.j_com_bak = -1;
  if (r == PassResult::Failed) prn.fault = prn.sink->error().fault;
  return r;
}

PortPoll print_key_check() {
  if (prn.pr_abort_flg) return PortPoll::Stop;
  pr_char_out();
  int c = inkey();
  bool stop = c == ESC;
  if (c == ' ' && prn.pausable) {
    say(MSG_PRINT_PAUSED);
    for (;;) {
      int k;
      while ((k = inkey()) == 0) wait_input_step();
      if (k == ' ') break;
      if (k == ESC) {
        stop = true;
        break;
      }
    }
    if (!stop) print_guide_smsg(0);
  }
  if (speech.voice_abort) {
    stop = true;
    speech.voice_abort = 0;
  }
  if (!stop) return PortPoll::Go;
  if (ask(prn.serial ? MSG_ASK_RS_STOP : MSG_ASK_PRINT_STOP, 1, prn.pr_name) == 1) {
    prn.pr_abort_flg = 1;
    return PortPoll::Stop;
  }
  print_guide_smsg(0);
  return PortPoll::Go;
}

int print_wait_msg(const char* msg) {
  std::string shown = "\"" + prn.pr_name + "\" " + msg;
  std::string kana = side_kana(msg);
  if (prn.copies > 1) {
    shown += format1(" %d部目", prn.pr_cnt);
    kana += format1(" %dﾌﾞﾒ", prn.pr_cnt);
  }
  say(MSG_PRINT_PAPER, kana, shown);
  for (;;) {
    int c = feedback().read_key();
    if (c == 13) return 13;
    if (c == ESC) {
      prn.pr_abort_flg = 1;
      return 27;
    }
  }
}

void print_guide_smsg(int page) {
  if (page == 0)
    page = prn.pg_bak;
  else
    prn.pg_bak = page;
  char buf[200];
  std::snprintf(buf, sizeof buf, "\"%s\" [ESC]:中止 %s P.%d- P.%d %d部 印刷中 P.%d", prn.pr_name.c_str(),
                prn.pausable ? "[SPACE]:停止" : "", prn.start_pge, prn.end_pge, prn.pr_cnt, page);
  buf[cp932_fit(buf, 79)] = 0;
  clear_sts_line();
  vram_out(1, cfg.y_row + 2, con.color_type[c_gide], buf, 0);
  screen_flush();
}

void print_main() {
  const PrintOptions opt = current_print_options();
  print_run_reset();
  bool target_ok = true;
  PrinterTarget target = printer_target(&target_ok);
  if (!target_ok) {
    t_beep();
    say(MSG_PRINT_BAD_TARGET);
    feedback().wait_key();
    return;
  }
  if (rs_out(opt.dpr) && target.kind == PrinterTarget::Port && cfg.rs_speed == 0) {
    say(MSG_PRINT_SET_RS_SPEED);
    feedback().wait_key();
    return;
  }
  // Nothing of the edited document may change: a save afterwards writes
  // what it would have written before.
  const int page_row = doc.page_row, page_col = doc.page_col, page_max = doc.page_max;
  const int start_pge = dfile.start_pge, end_pge = dfile.end_pge, write_sts = dfile.write_sts;
  speech.voice_abort = 0;
  dfile.write_sts = pr_file;
  int result = -1;
  if (opt.src == P_FILE) {
    result = print_file_sele();
  } else if (opt.src == P_TANB || ask_scope(3)) {
    if (opt.src == P_MEMO) {
      prn.start_pge = dfile.start_pge;
      prn.end_pge = dfile.end_pge;
    } else {
      prn.start_pge = 1;
      prn.end_pge = PHRASE_COUNT / PHRASE_PAGE_ROW;
    }
    PrintSource s = print_name_set(opt.src == P_TANB);
    prn.pr_abort_flg = 0;
    result = print_pr_data(s, true);
  }
  if (prn.sink) {
    bool finished = result == 1 && prn.fault == PrintFault::None;
    if (!prn.sink->end(finished) && finished) prn.fault = prn.sink->error().fault;
    prn.sink.reset();
  }
  d_beep();
  if (prn.fault != PrintFault::None) {
    say(print_fault_msg(prn.fault));
    feedback().wait_key();
  } else if (voice_pr_type() && result != -1) {
    say(result ? MSG_PRINT_DONE : MSG_PRINT_STOPPED);
    feedback().wait_key();
  }
  dfile.write_sts = write_sts;
  dfile.start_pge = start_pge;
  dfile.end_pge = end_pge;
  doc.page_row = page_row;
  doc.page_col = page_col;
  doc.page_max = page_max;
}

// The serial output command.

namespace {

constexpr const char* kSerialProgress = "<<RS232C %s 出力>> 中止:[ESC] P.%3d- P.%3d 出力中 Page ";

const char* receiver_shown() { return prn.j_com_bak > 0 ? " B.Note " : "点字印刷"; }

void serial_progress(int start, int end) {
  char buf[120];
  std::snprintf(buf, sizeof buf, kSerialProgress, receiver_shown(), start, end);
  vram_out(1, 2, con.color_type[c_gide], buf, 1);
  screen_flush();
}

void serial_progress_page(int start, int end, int page) {
  char buf[120];
  int col = std::snprintf(buf, sizeof buf, kSerialProgress, receiver_shown(), start, end) + 1;
  std::snprintf(buf, sizeof buf, "%3d", page);
  vram_out(col, 2, con.color_type[c_gide], buf, 0);
  screen_flush();
}

}  // namespace

void print_data() {
  if (cfg.rs_speed == 0) {
    say(MSG_PRINT_RS_NOT_USED);
    feedback().hold();
    return;
  }
  const int start_pge = dfile.start_pge, end_pge = dfile.end_pge;
  if (!ask_scope(1)) return;
  const int s_pge = dfile.start_pge, e_pge = dfile.end_pge;
  dfile.start_pge = start_pge;
  dfile.end_pge = end_pge;
  print_run_reset();
  prn.serial = true;
  if (cfg.beep_msg) s_beep();
  say(MSG_SERIAL_OUT_START, cfg.j_com ? "ﾌﾞﾚｰﾙﾉｰﾄ" : "ﾃﾝｼﾞｲﾝｻﾂ");
  prn.j_com_bak = cfg.j_com;
  cfg.j_com = 0;
  serial_progress(s_pge, e_pge);
  std::unique_ptr<PrintSink> sink =
      prn.sink_factory ? prn.sink_factory() : std::make_unique<SerialSink>(machine(), print_key_check);
  const int pg_mode = pin.link.pin_pg_mode;
  pin.link.pin_pg_mode = 0;
  bool stopped = false;
  if (!sink->begin("")) {
    prn.fault = sink->error().fault;
  } else {
    for (const SerialOutLine& l :
         print_data_lines(document_lines(), doc.page_row, doc.page_col, s_pge, e_pge, prn.j_com_bak > 0)) {
      pr_char_out();
      if (l.page) serial_progress_page(s_pge, e_pge, l.page);
      SinkResult r = sink->write(l.bytes);
      if (r == SinkResult::Failed) prn.fault = sink->error().fault;
      if (r == SinkResult::Ok && !sink->polls_keys() && print_key_check() == PortPoll::Stop) r = SinkResult::Stopped;
      if (r != SinkResult::Ok) {
        stopped = true;
        break;
      }
      if (l.wait_after) {
        if (j_com_wait(0) == -1) {
          stopped = true;
          break;
        }
        serial_progress(s_pge, e_pge);
      }
    }
    sink->end(!stopped);
  }
  pin.link.pin_pg_mode = pg_mode;
  one_page_conv();  // the progress line stood over the first row
  cfg.j_com = prn.j_com_bak;
  if (prn.j_com_bak > 0) j_com_wait(1);
  prn.j_com_bak = -1;
  if (cfg.beep_msg) d_beep();
  if (prn.fault != PrintFault::None) {
    say(print_fault_msg(prn.fault));
    feedback().wait_key();
  } else {
    say(stopped ? MSG_SERIAL_OUT_STOPPED : MSG_SERIAL_OUT_DONE);
  }
  prn.pr_abort_flg = 0;
}

}  // namespace tavo
