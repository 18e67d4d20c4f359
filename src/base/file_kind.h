// Kinds of file operation; they select prompt labels and a few rules.
#pragma once

namespace tavo {

enum FileKind {
  ed_file = 0,  // open for editing
  sv_file = 1,  // save
  re_file = 2,  // insert pages
  wr_file = 3,  // write pages out
  pr_file = 4,  // print
  dl_file = 5,  // delete
  bn_file = 6,  // index maker
  ka_file = 7,  // kana export
  mk_file = 8,  // catalog copy
  en_file = 9,
  hd_file = 10,
};


}  // namespace tavo
