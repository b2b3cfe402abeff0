// The DOS file view over a scratch directory as drive C:, which is also the current directory.
#pragma once

#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "support/scratch_directory.h"

namespace tolvar::testing {

inline DosFiles FilesOnDriveC(const ScratchDirectory& scratch) {
  DriveMap drives;
  drives.Map('C', scratch.Root());
  return DosFiles(drives, scratch.Root());
}

// A test over a fresh scratch drive C:.
class ScratchDriveTest : public ::testing::Test {
 protected:
  ScratchDirectory scratch;
  DosFiles files = FilesOnDriveC(scratch);
};

}  // namespace tolvar::testing
