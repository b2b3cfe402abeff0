/*
 * Checks what a pick list can draw on: files that can be read, directories turned into a search
 * pattern, and the names in a directory listing. The first two tests look up DOS names in a
 * scratch directory that serves as drive C, while the last builds a State in memory.
 */
#include "viewtools/pick_list_sources.h"

#include <gtest/gtest.h>

#include "listing/dir_entry.h"
#include "support/scratch_directory.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using testing::ScratchDirectory;

class PickListSources : public ::testing::Test {
 protected:
  PickListSources() : files(MakeFiles()) {}

  DosFiles MakeFiles() {
    scratch.WriteFile("Mail/Inbox.txt", "inbox");
    scratch.WriteFile("Mail/empty.tol", "");
    scratch.MakeDirectory("Mail/Old");
    // A name that exists but is no regular file; opening a FIFO for reading normally waits for a
    // writer.
    scratch.MakeFifo("Mail/fifo");
    return testing::FilesOnDriveC(scratch);
  }

  // Must stay declared before files: members are initialized in this order, and MakeFiles writes
  // into scratch while files is being set up.
  ScratchDirectory scratch;
  DosFiles files;
};

TEST_F(PickListSources, OnlyRegularFilesAreReadable) {
  EXPECT_TRUE(IsReadableFile(files, "C:\\MAIL\\INBOX.TXT"));
  EXPECT_TRUE(IsReadableFile(files, "C:\\MAIL\\EMPTY.TOL"));
  EXPECT_FALSE(IsReadableFile(files, "C:\\MAIL\\OLD"));
  EXPECT_FALSE(IsReadableFile(files, "C:\\MAIL\\FIFO"));
  EXPECT_FALSE(IsReadableFile(files, "C:\\MAIL\\NONE.TXT"));
  EXPECT_FALSE(IsReadableFile(files, "Q:\\X"));
}

TEST_F(PickListSources, DirectoryPatternTakesDotsApartAndNeverLeavesTheRoot) {
  struct Case {
    std::string name;
    std::optional<std::string> pattern;
  };
  // Patterns carry the spelling on disk, Mail for MAIL. A ".." takes away the component before it,
  // so MAIL\OLD\.. ends at Mail, and at the root it has nothing to take.
  const Case cases[] = {
      {"C:\\MAIL", "C:\\Mail\\*.*"},
      {"C:\\MAIL\\", "C:\\Mail\\*.*"},
      {"C:\\MAIL\\OLD\\..", "C:\\Mail\\*.*"},
      {"C:\\MAIL\\..", "C:\\*.*"},
      {"C:\\MAIL\\.", "C:\\Mail\\*.*"},
      {"C:\\..", "C:\\*.*"},
      {"C:\\", "C:\\*.*"},
      {"MAIL\\OLD", "C:\\Mail\\Old\\*.*"},
      {"C:\\MAIL\\INBOX.TXT", std::nullopt},
      {"C:\\NOPE", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DirectoryPattern(files, c.name), c.pattern);
  }
}

TEST(PickListNames, DirectoryNamesSkipDotBlankAndDeletedEntries) {
  State state;
  state.CurrentDir = "C:\\MAIL\\";
  // Six entries give three names, each appended to CurrentDir, which ends in a backslash; ".." is
  // kept while "." is not.
  state.DirEntries = {MakeEntry(".", true, 0, std::nullopt),
                      MakeEntry("..", true, 0, std::nullopt),
                      MakeEntry("Old Letters", true, 0, std::nullopt),
                      MakeEntry("a-very-long-name.text", false, 5, std::nullopt),
                      DirEntry{std::string(kDeletedEntry), "gone.txt", false, 0},
                      DirEntry{std::string(26, ' '), {}, false, 0}};
  EXPECT_EQ(DirectoryListNames(state),
            (std::vector<std::string>{"C:\\MAIL\\..", "C:\\MAIL\\Old Letters",
                                      "C:\\MAIL\\a-very-long-name.text"}));

  // A root has no "." entry: its first entry is a name like the others.
  state.CurrentDir = "C:\\";
  // Skipping the first entry by its position would lose BIN here.
  state.DirEntries = {MakeEntry("BIN", true, 0, std::nullopt),
                      MakeEntry("A.TXT", false, 1, std::nullopt)};
  EXPECT_EQ(DirectoryListNames(state), (std::vector<std::string>{"C:\\BIN", "C:\\A.TXT"}));
}

}  // namespace
}  // namespace tolvar
