// Fuzz target of the document reader: any bytes as a document file. Besides
// memory errors it traps when a loaded document breaks what the editor
// relies on (lines of cells within the width, the empty last line, the
// count of lines), or when writing it out and reading that back changes it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/settings.h"
#include "files/document_io.h"
#include "platform/headless_machine.h"
#include "store/line_store.h"
#include "store/pool.h"

using namespace tavo;

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

HeadlessMachine& the_machine() {
  static HeadlessMachine m;
  // Every message that waits for a key gets one.
  m.idle_hook = [] { m.push(KeyEvent{Key::Escape, KeyKind::Press, 0, 0, 0, 0}); };
  return m;
}

std::vector<std::string> document_lines() {
  std::vector<std::string> out;
  int n = 0;
  for (LINE_* p = doc.root; p; p = p->nxt_p, ++n) {
    std::string cells(reinterpret_cast<const char*>(p->m_buf));
    require(static_cast<int>(cells.size()) <= doc.page_col);
    for (unsigned char c : cells) require(c >= 0x20 && c <= 0x5F);
    out.push_back(cells);
    if (!p->nxt_p) require(p == doc.end_pt);
  }
  require(n == doc.m_line);
  return out;
}

// Lines without their trailing empty ones, trailing spaces removed.
std::vector<std::string> text_of(std::vector<std::string> lines) {
  for (auto& l : lines)
    while (!l.empty() && l.back() == ' ') l.pop_back();
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Loads `bytes` as a document; false when the reader refused it.
bool load(const uint8_t* bytes, size_t size) {
  doc.new_file = 0;
  dfile.infp = size ? fmemopen(const_cast<uint8_t*>(bytes), size, "rb") : nullptr;
  if (!dfile.infp) return false;
  return set_first_main_buf("/fuzz/DOC.TVO") == 1;
}

std::string write_out() {
  char* mem = nullptr;
  size_t len = 0;
  dfile.outfp = open_memstream(&mem, &len);
  require(tvo_write_header() == 1);
  require(write_buff() == 1);
  std::fputc(0x1A, dfile.outfp);
  std::fclose(dfile.outfp);
  dfile.outfp = nullptr;
  std::string s(mem, len);
  std::free(mem);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  set_machine(&the_machine());
  pool.mem_pages_wanted = 6;  // small enough that long inputs fill the pool
  if (world_init() != 0) __builtin_trap();
  run.first = 0;
  if (!load(data, size)) {
    in_file_close();
    return 0;
  }
  std::vector<std::string> first_read = document_lines();
  require(n_strlen(doc.end_pt->m_buf) == 0 || cfg.read_only);
  if (pool.mem_full) {
    clear_buff(tavo::doc, doc.root);
    return 0;  // a document cut short is not written over anything
  }
  std::string written = write_out();
  clear_buff(tavo::doc, doc.root);
  doc.root = nullptr;
  require(load(reinterpret_cast<const uint8_t*>(written.data()), written.size()));
  std::vector<std::string> second_read = document_lines();
  require(text_of(first_read) == text_of(second_read));
  clear_buff(tavo::doc, doc.root);
  return 0;
}
