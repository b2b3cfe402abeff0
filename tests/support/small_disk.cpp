/*
 * Mounts a tmpfs on a scratch directory and fills it to a chosen level, so that tests meet a disk
 * that is really full. A failed mount does not throw but leaves a reason in refusal_. The scratch
 * tree is held by reference and must outlive the disk.
 */
#include "support/small_disk.h"

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <stdexcept>

namespace tolvar::testing {

SmallDisk::SmallDisk(const ScratchDirectory& tree, std::string_view relative, std::string_view size)
    : tree_(tree), relative_(relative) {
  tree.MakeDirectory(relative);
  if (geteuid() != 0) {
    refusal_ = "mounting a tmpfs needs root";
    return;
  }
  const std::string options = "size=" + std::string(size);
  mounted_ = mount("tmpfs", tree.Path(relative).c_str(), "tmpfs", 0, options.c_str()) == 0;
  if (!mounted_) refusal_ = "no tmpfs could be mounted here";
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH takes the mount away even while a file on it is still open.
  if (mounted_) umount2(tree_.Path(relative_).c_str(), MNT_DETACH);
}

void SmallDisk::LeaveRoom(int64_t room) const {
  struct statvfs info {};
  if (statvfs(tree_.Path(relative_).c_str(), &info) != 0)
    throw std::runtime_error("small disk: no statvfs");
  // With 131072 bytes free and a room of 4096, the filler gets 126976 bytes.
  const int64_t free = static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
  if (free < room) throw std::runtime_error("small disk: less room than asked for");
  tree_.WriteFile(relative_ + "/filler", std::string(static_cast<size_t>(free - room), 'f'));
}

}  // namespace tolvar::testing
