/*
 * Takes the two locks that guard a mailbox: a lock file created beside it and a write lock on the
 * open mailbox itself. Neither waits; a lock in the way is reported as Held at once. In a DotLock,
 * a non-empty path_ means that the object made a lock file and still has to remove it.
 */
#include "platform/mailbox_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

namespace tolvar {
namespace {

// O_EXCL: a lock file that is there, or a link at its name, is never written through.
int CreateLockFile(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
}

bool IsStale(const std::string& path) {
  struct stat info;
  // The age must exceed the limit: at 300 seconds the lock still counts as live, at 301 it is
  // stale.
  return lstat(path.c_str(), &info) == 0 &&
         std::time(nullptr) - info.st_mtime > DotLock::kStaleSeconds;
}

}  // namespace

// The source is left with an empty path, so only one of the two objects removes the file.
DotLock::DotLock(DotLock&& other) noexcept : path_(std::exchange(other.path_, {})) {}

DotLock& DotLock::operator=(DotLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far goes first; once path_ is overwritten, nothing would remove its file.
    Release();
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

LockStatus DotLock::Take(const DosFiles& files, std::string_view mailbox) {
  // Without this, taking the same mailbox again would run into our own lock file.
  Release();
  const HostName host = files.ToHost(mailbox);
  if (host.error != dos_error::kNone) return LockStatus::Failed;
  const std::string path = host.path + ".lock";
  int fd = CreateLockFile(path);
  if (fd < 0 && errno == EEXIST && IsStale(path)) {
    unlink(path.c_str());
    // Still exclusive: if another program makes its lock after the unlink, this fails and Held is
    // returned.
    fd = CreateLockFile(path);
  }
  if (fd < 0) return errno == EEXIST ? LockStatus::Held : LockStatus::Failed;
  File lock(fd);
  // The holder's process number, as other programs write it; the lock holds without it.
  lock.WriteAll(std::to_string(getpid()) + "\n");
  lock.Close();
  path_ = path;
  return LockStatus::Taken;
}

void DotLock::Release() {
  if (path_.empty()) return;
  unlink(path_.c_str());
  path_.clear();
}

LockStatus LockForWriting(File& file) {
  // Zero l_start and l_len cover the file from its first byte to its end, however far it grows.
  // Open-file-description locks also require l_pid to be 0.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(file.Descriptor(), F_OFD_SETLK, &lock) == 0) return LockStatus::Taken;
  // POSIX lets a system report a conflicting lock with either error.
  if (errno == EAGAIN || errno == EACCES) return LockStatus::Held;
  return LockStatus::Failed;
}

}  // namespace tolvar
