// Another program holding a mailbox lock: a child process that takes the lock, says so
// through a pipe and lets go when told through another, so that a test knows at each moment
// whether the lock is held, without waiting for a time.
#pragma once

#include <sys/types.h>

#include <string>

namespace tolvar::testing {

enum class LockKind {
  Fcntl,    // a traditional fcntl write lock on the whole file
  Ofd,      // an open-file-description fcntl write lock
  Flock,    // flock, exclusive
  DotLock,  // PATH.lock holding the holder's process number
};

const char* KindName(LockKind kind);

class LockHolder {
 public:
  // Returns once the child holds the lock on the host file `path` (a failure to take it fails
  // the test).
  LockHolder(LockKind kind, const std::string& path);
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // Returns once the child has let the lock go and ended.
  void Release();

 private:
  pid_t child_ = -1;
  int release_ = -1;  // the end of the pipe that tells the child to let go
};

// The process number of a process that has ended (and been reaped): no process has it.
pid_t EndedProcess();

}  // namespace tolvar::testing
