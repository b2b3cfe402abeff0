/*
 * Writes small files, lets BlankStrayCtrlZInFile replace Ctrl+Z characters by blanks in place, and
 * compares the contents afterwards. The last three bytes of a file are exempt, so a closing Ctrl+Z
 * survives. The failure tests use descriptors that cannot be written to, which shows both how a
 * failed write is reported and when no write is made.
 */
#include "start/ctrl_z_purge.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>

#include "support/fake_programs.h"
#include "support/scratch_directory.h"

namespace tolvar {
namespace {

using testing::ReadFile;
using testing::ScratchDirectory;

// Kept apart from the texts because a hexadecimal escape takes in any hex digits that follow:
// "\x1acd" would be a single escape.
const std::string Z(1, '\x1a');

struct PurgeCase {
  const char* what;
  std::string before;
  std::string after;
};

class CtrlZPurge : public ::testing::TestWithParam<PurgeCase> {};

TEST_P(CtrlZPurge, BlanksStrayCtrlZInPlace) {
  ScratchDirectory dir;
  dir.WriteFile("SOURCE", GetParam().before);
  // Blocks of three bytes, so that Ctrl+Z characters fall on block edges.
  File file(open(dir.Path("SOURCE").c_str(), O_RDWR));
  EXPECT_EQ(BlankStrayCtrlZInFile(file, 3), PurgeOutcome::Done);
  EXPECT_EQ(ReadFile(dir.Path("SOURCE")), GetParam().after) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CtrlZPurge,
    ::testing::Values(PurgeCase{"inside the text", "ab" + Z + "cd" + Z + Z + "ef\r\n",
                                "ab cd  ef\r\n"},
                      PurgeCase{"the closing one stays", "text" + Z + "\r\n" + Z, "text \r\n" + Z},
                      PurgeCase{"the last three bytes stay", Z + Z + Z + Z + Z, "  " + Z + Z + Z},
                      PurgeCase{"a file of three bytes", Z + Z + Z, Z + Z + Z},
                      PurgeCase{"an empty file", "", ""},
                      PurgeCase{"no Ctrl+Z", "plain\r\n", "plain\r\n"}));

// The first needed write fails on this read-only descriptor, which gives Stopped.
TEST(CtrlZPurgeFailure, AFileThatCannotBeWrittenIsLeftAsItWas) {
  ScratchDirectory dir;
  const std::string text = "one" + Z + "two\r\n";
  dir.WriteFile("SOURCE", text);
  File file(open(dir.Path("SOURCE").c_str(), O_RDONLY));
  EXPECT_EQ(BlankStrayCtrlZInFile(file), PurgeOutcome::Stopped);
  EXPECT_EQ(ReadFile(dir.Path("SOURCE")), text);
}

TEST(CtrlZPurgeFailure, BlocksWithoutCtrlZAreNotWritten) {
  // A descriptor open for reading only: any write would fail the purge.
  ScratchDirectory dir;
  // The closing Ctrl+Z lies within the last three bytes and needs no change.
  dir.WriteFile("SOURCE", std::string(200000, 'x') + "\r\n" + Z);
  File file(open(dir.Path("SOURCE").c_str(), O_RDONLY));
  EXPECT_EQ(BlankStrayCtrlZInFile(file, 4096), PurgeOutcome::Done);
}

}  // namespace
}  // namespace tolvar
