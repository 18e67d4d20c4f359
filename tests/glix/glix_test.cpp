// The index maker: titles found on several pages with their braille page
// numbers, the entries laid out with their leaders, and the program's
// paths.
#include "glix/glix.h"

#include <gtest/gtest.h>

#include "app/sibling.h"
#include "files/files_fixture.h"
#include "support/world.h"

namespace tavo::test {
namespace {

// A document of 5 lines a page: page lines carry #A, #B ... at the end,
// or nothing.
std::vector<std::string> book() {
  return {
      "          #A",  // page 1
      "        KB",    // a big title (8 blanks)
      "  TEXT",
      "   NO PAGE LINE",
      "",
      "         #AJ",  // page 2 numbered 10 on its page line
      "    SMALL",
      "      KB",      // a middle title
      "",
      "",
      "",              // page 3 without a number on its page line
      "    LAST",
  };
}

TEST(Index, TitlesAndTheirBraillePages) {
  std::vector<IndexEntry> t = collect_titles(book(), 5);
  ASSERT_EQ(t.size(), 5u);
  struct Want {
    const char* cells;
    int indent, page;
  } want[] = {{"KB", 8, 1}, {"NO PAGE LINE", 3, 1}, {"SMALL", 4, 10}, {"KB", 6, 10}, {"LAST", 4, 3}};
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].cells, want[i].cells);
    EXPECT_EQ(t[i].indent, want[i].indent);
    EXPECT_EQ(t[i].page, want[i].page) << t[i].cells;
  }
  EXPECT_TRUE(collect_titles({"   #A PAGE LINE", "TEXT"}, 5).empty()) << "a page line is no title";
  EXPECT_EQ(page_number_of("    #AJB"), 102);
  EXPECT_EQ(page_number_of("    #A X"), 0);
}

TEST(Index, EntriesWithLeadersToTheRightAlignedNumber) {
  std::vector<IndexEntry> e = {{"KB", 8, 1}, {"SMALL", 4, 10}, {"AAAA BBBB CCCC", 3, 12}};
  std::vector<std::string> lines = index_lines(e, 16, 5);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "              #A",  // the index's own page line
                       "    )%\"\\",          // its heading
                       "",
                       "KB 3333333333 #A",  // the biggest title at the left
                       "  SMALL 3333 #AJ",  // the next level two cells in
                       "              #B",
                       "    AAAA BBBB",     // a long title wraps, its number on its last line
                       "      CCCC",        // (no room for the leaders after it)
                       "       33333 #AB",
                   }));
  for (const std::string& l : lines) EXPECT_LE(l.size(), 16u) << l;
}

class IndexProgram : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    sibling = SiblingState{};
    sibling.on_terminal = true;
    here.dir.write("BOOK.TVO", tvo_file(book(), 16, 5));
    // Keys come when the program waits for them: the reading and
    // writing poll the keyboard before that.
    m.idle_hook = [this] {
      if (answers.empty()) throw std::runtime_error("unscripted wait at: " + screen_row(23));
      press(answers.front());
      answers.erase(answers.begin());
    };
  }
  void TearDown() override {
    sibling = SiblingState{};
    World::TearDown();
  }
  InTempDir here;
  std::vector<char> answers;
};

TEST_F(IndexProgram, WritesTheIndexBesideTheBook) {
  answers = {'\r'};  // the result is read
  ASSERT_EQ(glix_run({"BOOK.TVO"}), 0);
  const std::string f = here.dir.read("BOOK-index.TVO");
  EXPECT_EQ(f.substr(508, 4), "1605") << "the book's geometry";
  EXPECT_NE(f.find("\r\nKB 3333333333 #A\r\n"), std::string::npos) << f.substr(514);
  EXPECT_NE(sibling.report.find(cp932_from_utf8(u8(u8"目次 5 項目"))), std::string::npos);
  EXPECT_NE(screen_row(23).find("BOOK-index.TVO"), std::string::npos) << screen_row(23);
  // Asked again: replaced only when the user says so.
  answers = {'N'};
  EXPECT_EQ(glix_run({"BOOK.TVO"}), 1);
  answers = {'Y', '\r'};
  EXPECT_EQ(glix_run({"BOOK.TVO"}), 0);
  answers = {'\r'};
  EXPECT_EQ(glix_run({"BOOK.TVO", "TOC"}), 0) << "a name of its own";
  EXPECT_TRUE(here.dir.exists("TOC.TVO"));
}

TEST_F(IndexProgram, ABookWithoutTitlesOrNoBookIsSaid) {
  here.dir.write("FLAT.TVO", tvo_file({"", "NO TITLES"}, 16, 5));
  answers = {'\r'};
  EXPECT_EQ(glix_run({"FLAT.TVO"}), 2);
  EXPECT_NE(screen_row(23).find(u8(u8"見出し")), std::string::npos) << screen_row(23);
  EXPECT_FALSE(here.dir.exists("FLAT-index.TVO"));
  answers = {'\r', '\r'};
  EXPECT_EQ(glix_run({"NONE.TVO"}), 2);
  EXPECT_NE(screen_row(23).find(u8(u8"見つかりません")), std::string::npos) << screen_row(23);
}

}  // namespace
}  // namespace tavo::test
