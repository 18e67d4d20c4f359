// Records of the document file as cells: line ends, folding, and what of a
// record is reported as lost.
#include "docfile/tvo_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tavo {
namespace {

std::vector<std::string> records_of(const std::string& bytes, std::vector<long>* skipped = nullptr) {
  FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  std::vector<std::string> out;
  char buf[READ_BUF_SIZE];
  long skip = 0;
  for (int n; (n = read_record(f, buf, &skip)) > 0;) {
    out.emplace_back(buf, n);
    if (skipped) skipped->push_back(skip);
  }
  std::fclose(f);
  return out;
}

TEST(Records, EveryLineEndEndsARecordAndLongLinesStayOne) {
  using V = std::vector<std::string>;
  EXPECT_EQ(records_of("AB\r\nCD\r\n"), (V{"AB\r\n", "CD\r\n"}));
  EXPECT_EQ(records_of("AB\rCD\rEF"), (V{"AB\r", "CD\r", "EF"}));
  EXPECT_EQ(records_of("AB\nCD\n\r\n"), (V{"AB\n", "CD\n", "\r\n"}));
  EXPECT_EQ(records_of("AB\r\r\nC"), (V{"AB\r", "\r\n", "C"}));

  std::vector<long> skipped;
  V long_line = records_of(std::string(5000, 'A') + "   \r\nNEXT\r\n", &skipped);
  ASSERT_EQ(long_line.size(), 2u) << "the rest of a long line is not a line of its own";
  EXPECT_EQ(long_line[0], std::string(READ_BUF_SIZE - 3, 'A') + "\r\n");
  EXPECT_EQ(skipped[0], 5000 - (READ_BUF_SIZE - 3)) << "the blanks after it are not counted";
  EXPECT_EQ(long_line[1], "NEXT\r\n");
}

// The reader of bytes in memory splits records as the file reader does.
TEST(Records, BytesInMemorySplitAsAFileReads) {
  for (const std::string& bytes : {std::string("AB\r\nCD\rEF\nG"), std::string("\r\r\n\n"),
                                   std::string(1500, 'A') + "\r\nB", std::string(1023, 'C') + "\r\n",
                                   std::string(1024, 'D') + "\r", std::string("X\x1A\r\n")}) {
    std::vector<long> skipped;
    std::vector<std::string> from_file = records_of(bytes, &skipped);
    std::vector<RecordSpan> spans;
    std::vector<std::string> from_memory;
    for (size_t at = 0; at < bytes.size(); at += spans.back().used) {
      spans.push_back(record_span(bytes.data() + at, bytes.size() - at));
      from_memory.push_back(bytes.substr(at, spans.back().kept));
    }
    ASSERT_EQ(from_memory.size(), from_file.size()) << bytes.substr(0, 20);
    for (size_t i = 0; i < from_file.size(); ++i) {
      EXPECT_EQ(spans[i].skipped, skipped[i]) << i;
      if (!spans[i].cut) {
        EXPECT_EQ(from_memory[i], from_file[i]) << i;
      } else {
        // A cut record is its text alone; the file reader keeps the line end after it.
        EXPECT_EQ(from_file[i].substr(0, from_memory[i].size()), from_memory[i]) << i;
        EXPECT_TRUE(only_end_padding(from_file[i].data() + from_memory[i].size(),
                                     static_cast<int>(from_file[i].size() - from_memory[i].size())));
      }
    }
  }
}

struct CellCase {
  const char* what;
  std::string record;
  int width;
  std::string cells;
  RecordLoss::Kind first;
  int first_col;
  long count;
  int eof;
};

TEST(Records, CellsAndWhatCouldNotBeKept) {
  const CellCase cases[] = {
      {"plain", "AB#\r\n", 32, "AB#", RecordLoss::none, 0, 0, 0},
      {"lower case folds", "hello `{|}~\r\n", 32, "HELLO @[\\]^", RecordLoss::none, 0, 0, 0},
      {"a control byte", "A\tB\n", 32, "A B", RecordLoss::not_a_cell, 2, 1, 0},
      {"NUL does not end the line", std::string("A\0BC\r", 5), 32, "A BC", RecordLoss::not_a_cell, 2, 1, 0},
      {"bytes 0x80 and up", "\x82\xA0Z\r\n", 32, "  Z", RecordLoss::not_a_cell, 1, 2, 0},
      {"past the width", "ABCDEFGHIJKL\r\n", 10, "ABCDEFGHIJ", RecordLoss::past_width, 11, 2, 0},
      {"blanks past the width are nothing", "ABCDEFGHIJ    \r\n", 10, "ABCDEFGHIJ", RecordLoss::none, 0, 0, 0},
      {"the end byte", "AB\x1A", 32, "AB", RecordLoss::none, 0, 0, 1},
      {"end bytes as padding", "AB\x1A\x1A\x1A\r\n", 32, "AB", RecordLoss::none, 0, 0, 1},
      {"text after the end byte", "AB\x1A" "CD\r\n", 32, "AB", RecordLoss::after_end, 4, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    unsigned char dst[70];
    RecordLoss loss;
    int eof = del_lf(dst, c.record.data(), static_cast<int>(c.record.size()), 0, c.width, &loss);
    EXPECT_EQ(reinterpret_cast<const char*>(dst), c.cells);
    EXPECT_EQ(eof, c.eof);
    EXPECT_EQ(loss.first, c.first);
    EXPECT_EQ(loss.first_col, c.first_col);
    EXPECT_EQ(loss.count, c.count);
  }
}

}  // namespace
}  // namespace tavo
