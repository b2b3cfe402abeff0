/*
 * Checks ReadTextLines against real files in a scratch directory seen as drive C. The fixture
 * prepares an empty file and a FIFO, each test writes its own lists, and the results separate an
 * empty list from a file that can't be read.
 */
#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using testing::ScratchDirectory;
using Lines = std::optional<std::vector<std::string>>;

class TextLines : public ::testing::Test {
 protected:
  TextLines() : files(MakeFiles()) {}

  DosFiles MakeFiles() {
    scratch.WriteFile("Mail/empty.tol", "");
    scratch.MakeFifo("Mail/fifo");
    return testing::FilesOnDriveC(scratch);
  }

  // Must stay declared before files, whose initialiser calls MakeFiles and uses this directory.
  ScratchDirectory scratch;
  DosFiles files;
};

TEST_F(TextLines, ListLinesEndAtAnyLineEndAndTheFileAtCtrlZ) {
  scratch.WriteFile("list.tol", "C:\\ONE\r\nC:\\TWO\nC:\\THREE\r\r  blanks kept  \nlast");
  EXPECT_EQ(ReadTextLines(files, "C:\\LIST.TOL", 1 << 20),
            Lines({"C:\\ONE", "C:\\TWO", "C:\\THREE", "", "  blanks kept  ", "last"}));
  // 1A is Ctrl-Z; the literal is split there so that the hex escape doesn't take in the "C".
  scratch.WriteFile("cut.tol",
                    "A\r\nB\r\n\x1a"
                    "C\r\n");
  EXPECT_EQ(ReadTextLines(files, "C:\\CUT.TOL", 1 << 20), Lines({"A", "B"}));
  EXPECT_EQ(ReadTextLines(files, "C:\\MAIL\\EMPTY.TOL", 1 << 20),
            Lines(std::vector<std::string>{}));
  EXPECT_EQ(ReadTextLines(files, "C:\\MISSING.TOL", 1 << 20), std::nullopt);
  EXPECT_EQ(ReadTextLines(files, "C:\\MAIL\\FIFO", 1 << 20), std::nullopt);
}

TEST_F(TextLines, ListLinesStopOnceTheBudgetIsPassed) {
  scratch.WriteFile("big.tol", "AAAA\nBBBB\nCCCC\nDDDD\n");
  // The first line fits within 6; the second passes it, yet is kept whole before reading stops.
  EXPECT_EQ(ReadTextLines(files, "C:\\BIG.TOL", 6), Lines({"AAAA", "BBBB"}));
}

}  // namespace
}  // namespace tolvar
