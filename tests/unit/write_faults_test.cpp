#include "platform/write_faults.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/dos_files.h"
#include "support/scratch_directory.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using Call = WriteFaults::Call;

// The seam fails exactly the calls it is told to, through every file the view opens.
TEST(WriteFaults, FailsTheCallsItIsToldTo) {
  testing::ScratchDirectory scratch;
  DosFiles files = testing::FilesOnDriveC(scratch);
  auto faults = std::make_shared<WriteFaults>();
  files.InjectFaults(faults);

  faults->FailAt(Call::Write, 2);
  OpenedFile created = files.Create("A");
  EXPECT_TRUE(created.file.WriteAll("aaaa"));
  EXPECT_FALSE(created.file.WriteAll("bbbb"));  // half of it reaches the file
  EXPECT_TRUE(created.file.WriteAll("cc"));
  EXPECT_EQ(faults->Count(Call::Write), 3);

  faults->FailAt(Call::Sync, 1, WriteFaults::kEveryLater);
  EXPECT_FALSE(created.file.Sync());
  EXPECT_FALSE(created.file.Sync());
  faults->Heal();
  EXPECT_TRUE(created.file.Sync());
  created.file.Close();
  EXPECT_EQ(scratch.ReadFile("A"), "aaaabbcc");

  scratch.WriteFile("B", "b");
  faults->FailAt(Call::Rename, 1, 2);
  EXPECT_EQ(files.Replace("A", "B"), dos_error::kDiskFull);
  EXPECT_EQ(files.Rename("A", "C"), dos_error::kDiskFull);
  EXPECT_EQ(files.Replace("A", "B"), dos_error::kNone);
  EXPECT_EQ(scratch.ReadFile("B"), "aaaabbcc");
  EXPECT_EQ(files.CopyFile("B", "D"), dos_error::kNone);
  faults->FailAt(Call::Rename, 1);
  EXPECT_EQ(files.CopyFile("B", "E"), -1);
  EXPECT_FALSE(scratch.Exists("E"));

  faults->FailAt(Call::Remove, 1);
  EXPECT_NE(files.Remove("D"), dos_error::kNone);
  EXPECT_TRUE(scratch.Exists("D"));
  EXPECT_EQ(files.Remove("D"), dos_error::kNone);
}

// A step runs once, just before its call; the calls it makes itself count on, and the call
// it ran before fails or not as planned.
TEST(WriteFaults, RunsAnotherProgramsStepJustBeforeTheCall) {
  WriteFaults faults;
  int steps = 0;
  faults.FailAt(Call::Rename, 2);
  faults.RunBefore(Call::Rename, 2, [&] {
    ++steps;
    EXPECT_FALSE(faults.Fails(Call::Rename));  // the third
  });
  EXPECT_FALSE(faults.Fails(Call::Rename));
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(faults.Fails(Call::Rename));
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(faults.Count(Call::Rename), 3);
  EXPECT_FALSE(faults.Fails(Call::Rename));
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace tolvar
