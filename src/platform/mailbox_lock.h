// Mailbox locking as the mail programs of this host expect it: a "NAME.lock" file beside the
// mailbox, made exclusively, and on the mailbox itself an fcntl write lock and an flock lock
// (Linux keeps these two apart: a program that takes one does not see the other). Whoever
// rewrites or appends to a mailbox holds all three, and nobody else may meanwhile.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/file.h"

namespace tolvar {

enum class LockStatus {
  Taken,   // the lock is ours
  Held,    // another program holds it
  Failed,  // it could not be made (a directory we may not write, a vanished folder)
};

// The dot-lock of a mailbox: the host name of the mailbox + ".lock", holding the process
// number of its holder. A lock left by a process of this host that is gone is taken over at
// once; one that holds no process number (or lies on a network file system, where the number
// may be another host's) is taken over once it is older than kStaleSeconds; a live process's
// lock, or anything at the name that is no file, is held however old. Removed when the object
// goes, if it is still ours.
class DotLock {
 public:
  static constexpr int kStaleSeconds = 300;

  DotLock() = default;
  ~DotLock() { Release(); }
  DotLock(DotLock&& other) noexcept;
  DotLock& operator=(DotLock&& other) noexcept;
  DotLock(const DotLock&) = delete;
  DotLock& operator=(const DotLock&) = delete;

  // The rename that moves a stale lock aside counts as a rename of the faults `files` carries.
  LockStatus Take(const DosFiles& files, std::string_view mailbox);
  void Release();

 private:
  LockStatus Hold(const std::string& path, File lock);

  std::string path_;  // the host path of the lock file we made; empty when none
  File file_;         // that file, open while it is ours, so that no other can take its inode
};

// The fcntl and the flock write lock on the whole of an open file. The fcntl lock is an
// open-file-description lock: closing another descriptor of the same file does not drop it,
// and it conflicts with the traditional fcntl locks of other programs. Both last until the
// file is closed; when either cannot be had, neither is kept.
LockStatus LockForWriting(File& file);

}  // namespace tolvar
