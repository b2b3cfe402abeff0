#include "platform/positioned_line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/scratch_directory.h"

namespace tolvar {
namespace {

using testing::ScratchDirectory;

constexpr size_t kBlock = PositionedLineReader::kBlockSize;

class PositionedLines : public ::testing::Test {
 protected:
  void Open(const std::string& content) {
    scratch.WriteFile("text", content);
    reader.Open("text", File(open(scratch.Path("text").c_str(), O_RDONLY | O_CLOEXEC)));
  }

  ScratchDirectory scratch;
  PositionedLineReader reader;
};

TEST_F(PositionedLines, ReadsTheLineAtEachPositionInAnyOrder) {
  // A line that crosses the first block's end, one behind it, and the line before.
  const std::string front(kBlock - 5, 'f');
  Open(front + "\r\nacross the edge\r\nbehind\nlast\f line\x1a" + "after");
  struct Case {
    int64_t position;
    size_t maxLength;
    std::string line;
  };
  const int64_t across = static_cast<int64_t>(kBlock) - 3;
  const Case cases[] = {
      {across, 80, "across the edge"},
      {across + 17, 80, "behind"},
      {0, 80, std::string(80, 'f')},  // back in the first block
      {across, 6, "across"},
      {across + 24, 80, "last line"},  // form feeds gone, Ctrl+Z ends the line
      {across + 14, 80, "e"},          // a position inside a line reads from there
      {across + 15, 80, ""},           // at a line end
      {static_cast<int64_t>(front.size() + 100), 80, ""},  // beyond the end
      {-1, 80, ""},
      {across, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reader.LineAt(c.position, c.maxLength), c.line) << c.position;
}

TEST_F(PositionedLines, TheFileStaysOpenUntilClosed) {
  Open("one\r\ntwo\r\n");
  EXPECT_TRUE(reader.ReadsFrom("text"));
  EXPECT_FALSE(reader.ReadsFrom("other"));
  ASSERT_EQ(unlink(scratch.Path("text").c_str()), 0);
  EXPECT_EQ(reader.LineAt(5, 80), "two");  // read from the file kept open

  reader.Close();
  EXPECT_FALSE(reader.ReadsFrom("text"));
  EXPECT_EQ(reader.LineAt(0, 80), "");
}

TEST_F(PositionedLines, AFileThatCannotBeReadGivesEmptyLines) {
  reader.Open("missing", File());
  EXPECT_FALSE(reader.ReadsFrom("missing"));
  EXPECT_EQ(reader.LineAt(0, 80), "");
}

}  // namespace
}  // namespace tolvar
