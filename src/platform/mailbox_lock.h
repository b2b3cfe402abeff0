// Mailbox locking as the mail programs of this host expect it: a "NAME.lock" file beside the
// mailbox, made exclusively, and an fcntl write lock on the mailbox itself. Whoever rewrites
// or appends to a mailbox holds both, and nobody else may meanwhile.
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

// The dot-lock of a mailbox: the host name of the mailbox + ".lock". One older than
// kStaleSeconds is left by a program that died and is taken over. Removed when the object
// goes, if it is ours.
class DotLock {
 public:
  static constexpr int kStaleSeconds = 300;

  DotLock() = default;
  ~DotLock() { Release(); }
  DotLock(DotLock&& other) noexcept;
  DotLock& operator=(DotLock&& other) noexcept;
  DotLock(const DotLock&) = delete;
  DotLock& operator=(const DotLock&) = delete;

  LockStatus Take(const DosFiles& files, std::string_view mailbox);
  void Release();

 private:
  std::string path_;  // the host path of the lock file we made; empty when none
};

// A write lock on the whole of an open file (which must be open for writing). It is an
// open-file-description lock: closing another descriptor of the same file does not drop it,
// and it conflicts with the traditional fcntl locks of other programs. It lasts until the
// file is closed.
LockStatus LockForWriting(File& file);

}  // namespace tolvar
