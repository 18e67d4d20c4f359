#include "support/world.h"

#include <cstring>
#include <stdexcept>

#include "app/app.h"
#include "support/editor_harness.h"
#include "platform/cp932.h"
#include "base/settings.h"
#include "store/line_store.h"
#include "store/pool.h"

namespace tavo::test {

std::vector<uint32_t> code_points(const std::string& cp932) {
  std::string u = utf8_from_cp932(cp932);
  std::vector<uint32_t> out;
  std::string_view rest = u;
  uint32_t cp;
  for (int n; (n = utf8_decode(rest, &cp)) > 0; rest.remove_prefix(static_cast<size_t>(n))) out.push_back(cp);
  return out;
}

void World::SetUp() {
  m.idle_hook = [] { throw std::runtime_error("the program waits for a key the test did not script"); };
  set_machine(&m);
  ASSERT_EQ(world_init(), 0);
  run.first = 0;
}

void World::TearDown() {
  clear_buff(tavo::doc, tavo::doc.root);
  set_machine(nullptr);
}

void World::doc(const std::vector<std::string>& text, int cols, int rows) { set_document(text, cols, rows); }

std::string World::line(int n) const { return document_line(n); }

std::vector<std::string> World::lines() const { return document_lines(); }

void World::go(int n, int x) {
  tavo::doc.ep = tavo::doc.root;
  tavo::doc.now_line = 1;
  while (tavo::doc.now_line < n && tavo::doc.ep->nxt_p) {
    tavo::doc.ep = tavo::doc.ep->nxt_p;
    ++tavo::doc.now_line;
  }
  tavo::doc.scrn_top = tavo::doc.ep;
  tavo::doc.dy = 1;
  tavo::doc.dx = x;
}

void World::press(char c) {
  KeyEvent ev{Key::Char, KeyKind::Press, 0, static_cast<uint32_t>(c), static_cast<uint32_t>(c), 0};
  m.push(ev);
}

void World::press(Key k) {
  KeyEvent ev{k, KeyKind::Press, 0, 0, 0, 0};
  m.push(ev);
}

}  // namespace tavo::test
