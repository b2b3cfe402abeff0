// A small tmpfs on a directory of a scratch tree: a real disk that fills up. Mounting needs
// root; a test asks Mounted() and skips without it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/scratch_directory.h"

namespace tolvar::testing {

class SmallDisk {
 public:
  // Makes the directory `relative` of `tree` and mounts a tmpfs of `size` on it.
  SmallDisk(const ScratchDirectory& tree, std::string_view relative,
            std::string_view size = "128k");
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  // Why it is not mounted.
  const std::string& Refusal() const { return refusal_; }
  // Writes a filler file that leaves `room` bytes free (0: every write fails).
  void LeaveRoom(int64_t room) const;

 private:
  const ScratchDirectory& tree_;
  std::string relative_;
  bool mounted_ = false;
  std::string refusal_;
};

}  // namespace tolvar::testing
