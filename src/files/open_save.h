// Opening a document, saving it safely (temporary file, backup, rename) and
// the questions that go with it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace tavo {

extern const char* const ctl_type[9];    // screen labels of the file kinds
struct SaveState {
  std::string tmp_name;  // the temporary file of the last save
  std::string f_path;    // the name the file prompts last took (file system form)
  int lock_fd = -1;      // holds the lock on the temporary file until it has its name
  std::string row_col_answer = "3222";  // default answer of the geometry question
};
extern SaveState saving;

// The name prompt; `buf` holds a path in the file system's form, on
// success the full path chosen. 1 chosen, 0 cancelled.
int set_file_name(std::string& buf, int kind);
int ask_file_name();
int file_set(const std::string& file, int rd_type);
// The page geometry of a new document: "CCRR" (columns, rows) into the
// new-document settings; 1 when in range. The question asks for it.
int new_file_masuketa(const char* av);
int ask_row_col();
// The open-another-document command: 1 when another document is open.
int new_file_load();
// The same for a document named by the program (one another program
// made): the open one is closed with its questions first.
int load_document(const std::string& path);
int edit_file_close();
void not_find_msg(const std::string& file, int sts);
void edit_file_save();
void save_file_cmd();
int save_all_file();
int save_file();
int ask_out_file_name(int kind);
int ask_check_file(int kind);
void set_sname(std::string& name);
int check_file_sts();

// The extended attribute that names the document a temporary file (or a
// recovery copy) was written for.
constexpr const char* OWNER_ATTR = "user.tavo.document";

// Writes `target` the way a save does, without a word to the user: `body`
// fills a new private temporary file in the same directory (with `owner`
// recorded on it), which is flushed, synced and renamed over `target` in one
// step. False when anything failed; `target` is then as it was and the
// temporary file is gone. With `keep_lock` the caller gets the descriptor
// that holds the new file's lock (a live writer's file is told by it).
bool write_through_temp(const std::string& target, const std::string& owner, const std::function<bool(FILE*)>& body,
                        int* keep_lock = nullptr);

// Renames `from` to `to` only when `to` does not exist; false otherwise.
bool rename_noreplace(const std::string& from, const std::string& to);

}  // namespace tavo
