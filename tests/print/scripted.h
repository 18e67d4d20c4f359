// Keys given one at a time, each when the program waits for one, with what
// the screen showed at every wait kept: for runs whose questions come in an
// order the test knows but whose speech must be out before the next key.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/cp932.h"
#include "platform/headless_machine.h"
#include "support/editor_harness.h"

namespace tavo::test {

struct Step {
  Key key;
  char c;
};
inline Step K(Key k) { return {k, 0}; }
inline Step C(char c) { return {Key::Char, c}; }
inline std::vector<Step> typed(const std::string& s) {
  std::vector<Step> v;
  for (char c : s) v.push_back(C(c));
  return v;
}
inline std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Script {
 public:
  explicit Script(HeadlessMachine& m) : m_(m) {}
  // The program's waits are answered in this order.
  void answers(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    asked.clear();
    screens.clear();
    m_.idle_hook = [this] {
      asked.push_back(vram_text(cfg.y_row + 2));
      screens.push_back(m_.shown);
      if (next_ >= steps_.size()) throw std::runtime_error("an unscripted wait at: " + utf8_from_cp932(asked.back()));
      const Step& s = steps_[next_++];
      KeyEvent ev{s.key, KeyKind::Press, 0, static_cast<uint32_t>(s.c), static_cast<uint32_t>(s.c), 0};
      m_.push(ev);
    };
  }
  bool all_answered() const { return next_ == steps_.size(); }
  // The waits whose comment line showed `text` (CP932).
  int times_asked(const std::string& text) const {
    int n = 0;
    for (const auto& a : asked) n += a.find(text) != std::string::npos;
    return n;
  }
  // Row y (1-25) of the screen at wait i, as CP932.
  std::string row_at(size_t i, int y) const {
    std::string s;
    for (const ScreenCell& c : screens.at(i).cell[y - 1]) s += static_cast<char>(c.ch);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  std::vector<std::string> asked;   // the comment line at each wait
  std::vector<ScreenModel> screens;  // the whole screen at each wait

 private:
  HeadlessMachine& m_;
  std::vector<Step> steps_;
  size_t next_ = 0;
};

}  // namespace tavo::test
