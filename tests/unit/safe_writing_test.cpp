/*
 * Checks the file primitives that guard existing data: creating without replacing, following a
 * link to its real file, telling by a stamp that a file changed, syncing a directory and taking a
 * dot-lock. Each test plants files by host path in its own scratch directory and reaches them by
 * DOS name, with that directory as drive C.
 */
#include "platform/safe_writing.h"

#include <gtest/gtest.h>

#include "platform/mailbox_lock.h"
#include "support/scratch_directory.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

// A new file is made only where nothing has the name; what is there is left as it was.
TEST(SafeWriting, NewFilesNeverReplaceWhatHasTheName) {
  testing::ScratchDirectory scratch;
  const DosFiles files = testing::FilesOnDriveC(scratch);
  scratch.WriteFile("OLD", "kept");
  // ELSEWHERE is never made, so the link dangles. The name still counts as taken, and creating
  // through it must not bring a file into being at the far end.
  scratch.MakeSymlink("LINK", scratch.Path("ELSEWHERE"));
  for (const char* name : {"OLD", "LINK"}) {
    EXPECT_TRUE(NameExists(files, name)) << name;
    EXPECT_EQ(files.CreateNew(name).error, dos_error::kFileExists) << name;
  }
  EXPECT_EQ(scratch.ReadFile("OLD"), "kept");
  EXPECT_FALSE(scratch.Exists("ELSEWHERE"));
  OpenedFile made = files.CreateNew("NEW");
  ASSERT_EQ(made.error, dos_error::kNone);
  EXPECT_TRUE(made.file.WriteAll("new"));
  EXPECT_FALSE(NameExists(files, "MISSING"));
}

TEST(SafeWriting, ALinkedNameResolvesToItsFileAndStampsTellChanges) {
  testing::ScratchDirectory scratch;
  const DosFiles files = testing::FilesOnDriveC(scratch);
  scratch.WriteFile("real/box", "mail");
  scratch.MakeSymlink("INBOX", scratch.Path("real/box"));
  // A bare name in the wrong case comes back absolute, with the link followed and the letter case
  // found on disk.
  EXPECT_EQ(ResolvedDosName(files, "inbox"), "C:\\real\\box");
  EXPECT_EQ(ResolvedDosName(files, "C:\\REAL\\BOX"), "C:\\real\\box");
  EXPECT_FALSE(ResolvedDosName(files, "MISSING"));

  const std::optional<FileStamp> before = StampOf(files, "INBOX");
  ASSERT_TRUE(before);
  EXPECT_EQ(StampOf(files, "INBOX"), before);
  // The length changes too, from 4 to 13 bytes, not just the time of writing.
  scratch.WriteFile("real/box", "mail and more");
  EXPECT_NE(StampOf(files, "INBOX"), before);
  EXPECT_FALSE(StampOf(files, "real"));  // a directory has none
  EXPECT_TRUE(SyncDirectory(files, "C:\\real"));
  EXPECT_FALSE(SyncDirectory(files, "C:\\gone"));
}

// A dot-lock that cannot be made (the folder is missing) fails rather than being taken.
TEST(SafeWriting, ADotLockThatCannotBeMadeFails) {
  testing::ScratchDirectory scratch;
  const DosFiles files = testing::FilesOnDriveC(scratch);
  DotLock lock;
  EXPECT_EQ(lock.Take(files, "C:\\gone\\BOX"), LockStatus::Failed);
  EXPECT_EQ(lock.Take(files, "C:\\BOX"), LockStatus::Taken);
  DotLock other;
  // Held means another owner has the lock, unlike Failed above. Release removes BOX.lock, and this
  // is what lets the second lock succeed.
  EXPECT_EQ(other.Take(files, "C:\\BOX"), LockStatus::Held);
  lock.Release();
  EXPECT_FALSE(scratch.Exists("BOX.lock"));
  EXPECT_EQ(other.Take(files, "C:\\BOX"), LockStatus::Taken);
}

}  // namespace
}  // namespace tolvar
