// A fixture that gives each test the program's start-up state, a headless
// machine and, on request, a document built directly in the line store.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_machine.h"

namespace tavo::test {

// The Unicode code points of a CP932 text.
std::vector<uint32_t> code_points(const std::string& cp932);

class World : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Replaces the document by these lines (cells as text) and an empty last
  // line, with the cursor on line 1.
  void doc(const std::vector<std::string>& lines, int cols = 32, int rows = 22);
  std::string line(int n) const;
  std::vector<std::string> lines() const;
  // Puts the cursor on line n, cell x, as the screen shows it.
  void go(int n, int x);
  // A key the program will find waiting (for questions and "press a key").
  void press(char c);
  void press(Key k);

  HeadlessMachine m;
};

}  // namespace tavo::test
