// The DOS file view over a scratch directory as drive C:, which is also the current directory.
#pragma once

#include "platform/dos_files.h"
#include "support/scratch_directory.h"

namespace tolvar::testing {

inline DosFiles FilesOnDriveC(const ScratchDirectory& scratch) {
  DriveMap drives;
  drives.Map('C', scratch.Root());
  return DosFiles(drives, scratch.Root());
}

}  // namespace tolvar::testing
