// Drives the whole editor through the headless machine: the program runs on
// its own thread and stops whenever it waits for input that the test has not
// scripted yet; the test then looks at the screen, the document and the files.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless_machine.h"

namespace tavo::test {

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  std::vector<std::string> list() const;
  static std::vector<std::string> entries(const std::string& dir);  // names in any directory, sorted

 private:
  std::string path_;
};

// The bytes of a document file: a header with the geometry and the records.
std::string tvo_file(const std::vector<std::string>& lines, int cols = 32, int rows = 22);

// The program's state looked at and set directly (no program thread).
// Replaces the document by these lines (cells as text; an empty line holds
// one blank) and an empty last line, the cursor on line 1.
void set_document(const std::vector<std::string>& lines, int cols = 32, int rows = 22);
std::string document_line(int n);  // line n (from 1) as cell text, "<none>" past the end
std::vector<std::string> document_lines();
std::string vram_row(int y);   // screen model row (1-25) as CP932, all 80 columns
// The edit loop's rounds while keys wait (or cells of a syllable typed):
// the key reader, the writing rules, character entry and the commands.
void take_typed_keys();
std::string vram_text(int y);  // the same without trailing spaces

class Editor {
 public:
  explicit Editor(bool releases = true);
  ~Editor();

  // Starts the program with these arguments (the program name is added) and
  // runs it until it waits for input.
  void start(const std::vector<std::string>& args);
  // Lets the program run on the input scripted so far, until it waits again
  // or ends.
  void settle();
  bool finished() const { return finished_; }
  int exit_status() const { return status_; }

  // Scripting; nothing runs until settle().
  void chord(const std::string& keys);  // press the keys together, then release them
  void cells(const std::string& cells);  // each cell as a chord of its dot keys (space: the space bar)
  void key(Key k, uint8_t mods = 0);
  void ch(char c, uint8_t mods = 0);     // a character key (upper case means with Shift)
  void ctrl(char letter) { ch(letter, MOD_CTRL); }
  void text(const std::string& s);       // characters typed into a field
  void commit(const std::string& utf8);  // text an input method commits, all at once
  void wait_ms(int ms);

  // Looking.
  std::string row(int y) const;          // screen row (1-25) as CP932, trailing spaces removed
  std::string row_utf8(int y) const;     // the same as UTF-8, dot patterns as braille characters
  std::string screen() const;            // all rows as UTF-8
  std::string line(int n) const;         // document line n (from 1) as cell text
  std::vector<std::string> lines() const;
  int bells() const;                     // bells since the last call to take_bells
  std::vector<int> take_bells();

  HeadlessMachine m;

 private:
  void idle();
  void push(KeyEvent ev);

  std::thread thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool running_ = false;  // the program thread has the turn
  bool stop_ = false;
  bool finished_ = false;
  int status_ = 0;
  uint64_t at_us_ = 0;    // script time
  size_t bells_seen_ = 0;
};

}  // namespace tavo::test
