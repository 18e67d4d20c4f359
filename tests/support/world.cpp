#include "support/world.h"

#include <cstring>
#include <stdexcept>

#include "core/app.h"
#include "screen/platform/cp932.h"
#include "core/settings.h"
#include "store/line_store.h"
#include "store/pool.h"

namespace tavo::test {

std::vector<uint32_t> code_points(const std::string& cp932) {
  std::string u = utf8_from_cp932(cp932);
  std::vector<uint32_t> out;
  for (size_t i = 0; i < u.size();) {
    unsigned char c = static_cast<unsigned char>(u[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + k < u.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(u[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

void World::SetUp() {
  m.idle_hook = [] { throw std::runtime_error("the program waits for a key the test did not script"); };
  set_machine(&m);
  ASSERT_EQ(world_init(), 0);
  first = 0;
}

void World::TearDown() {
  clear_buff(root);
  set_machine(nullptr);
}

void World::doc(const std::vector<std::string>& text, int cols, int rows) {
  clear_buff(root);
  page_col = cols;
  page_row = rows;
  calc_max_pge();
  m_line = 0;
  root = end_pt = nullptr;
  LINE_* prev = nullptr;
  int n = 1;
  for (const auto& t : text) {
    LINE_* l = alloc_line(prev);
    std::string cells = t.empty() ? " " : t;  // an empty line holds one space
    std::memcpy(l->m_buf, cells.data(), cells.size());
    l->m_buf[cells.size()] = 0;
    l->p_gyo = get_page_gyou(n++);
    if (!prev) root = l;
    prev = l;
    end_pt = l;
  }
  LINE_* last = alloc_line(prev);
  if (!root) root = last;
  end_pt = last;
  last->p_gyo = get_page_gyou(n);
  ep = scrn_top = root;
  now_line = 1;
  dx = dy = 1;
  max_edit = 1;
  update = 0;
}

std::string World::line(int n) const {
  LINE_* p = root;
  for (int i = 1; p && i < n; ++i) p = p->nxt_p;
  return p ? std::string(reinterpret_cast<const char*>(p->m_buf)) : "<none>";
}

std::vector<std::string> World::lines() const {
  std::vector<std::string> out;
  for (LINE_* p = root; p; p = p->nxt_p) out.emplace_back(reinterpret_cast<const char*>(p->m_buf));
  return out;
}

void World::go(int n, int x) {
  set_jump_line(n);
  ep = root;
  now_line = 1;
  while (now_line < n && ep->nxt_p) {
    ep = ep->nxt_p;
    ++now_line;
  }
  scrn_top = ep;
  dy = 1;
  dx = x;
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
