// The file selector: every typed name is resolved here, and a wildcard, a
// directory or an empty name opens the spoken list of the directory's
// subdirectories and documents; the drive bar.
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace tavo {

// One entry of the list: its display form (a cut 8.3 form, shown on the
// screen) and its real name (opened, deleted, spoken).
struct DIR_FILE {
  char f_name[14];
  int flg;  // 0 file, 1 file marked, 2 directory
  std::string real;
};

// The selector's list and what it last resolved.
struct Selector {
  std::vector<DIR_FILE> dir_file;  // the entries of the list
  int dir_file_count = 0;          // entries in use
  int multi_sele = 0;              // the caller allows marking (delete, print)
  int start_cnt = 0;               // directories at the head of the list
  int srcdrv = -1;                 // drive of the last resolution (0 = A), -1 none
  std::string org_path;            // current directory before the selector ran
  ScreenModel saved_screen;        // the screen under the selector
  bool have_saved_screen = false;  // ... was saved
  int list_top = 0;                // first list row on the screen
};
extern Selector sel;
extern const int col_tbl[11];

// `buf` holds a path as the file system names it; on success it holds the
// full path of the choice.
int select_file(std::string& buf, int kind);
int get_dir(std::string& buf, int kind);
int select_file1(std::string& buf, int kind);
int chenge_drive(std::string& buf, int kind);
void disp_dir_file(int kind);
std::string set_full_path(const DIR_FILE& e);
// Makes the directory of `path` current and the path full; false when
// that directory cannot be entered.
bool path_set(std::string& path);

// The 13-character display form of a name.
std::string display_form(const std::string& real, bool directory);
// Whether a name matches a pattern with * and ? (letters in either case;
// "*.*" takes names without extension too).
bool name_matches(const std::string& pattern, const std::string& name);

// Puts back what the screen showed before the selector: the start-up
// screen, or the editing area (and the catalog form for its kind).
void redraw_after_selector(int kind);

void selector_reset();
// The comment line cleared and "<kind>ファイル名：" on it.
void show_name_label(int kind);

}  // namespace tavo
