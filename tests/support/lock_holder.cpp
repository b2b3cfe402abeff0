/*
 * Forks a child that takes one of four kinds of file lock and keeps it while the test goes on. The
 * child answers 'y' or 'n' over one pipe, and the constructor blocks on that byte. The child then
 * waits on a second pipe until Release closes the parent's end and reaps it.
 */
#include "support/lock_holder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvar::testing {
namespace {

bool TakeLock(LockKind kind, const std::string& path, const std::string& dotLockText) {
  if (kind == LockKind::DotLock) {
    const int fd = open((path + ".lock").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    return fd >= 0 &&
           write(fd, dotLockText.data(), dotLockText.size()) ==
               static_cast<ssize_t>(dotLockText.size()) &&
           close(fd) == 0;
  }
  // On success the descriptor stays open until the child exits, since closing it would drop the
  // lock.
  const int fd = open(path.c_str(), O_RDWR);
  if (fd < 0) return false;
  if (kind == LockKind::Flock) return flock(fd, LOCK_EX | LOCK_NB) == 0;
  // Zeroed l_start and l_len cover the whole file however it grows, and F_OFD_SETLK requires l_pid
  // to be 0.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, kind == LockKind::Ofd ? F_OFD_SETLK : F_SETLK, &lock) == 0;
}

// The child's life: take the lock, say so, wait to be told, let go. Its locks on the file go
// with it; its dot-lock it removes.
[[noreturn]] void HoldLock(LockKind kind, const std::string& path, const std::string& text,
                           int taken, int release) {
  const char said = TakeLock(kind, path, text) ? 'y' : 'n';
  char told = 0;
  if (write(taken, &said, 1) != 1 || said != 'y') _exit(1);
  if (read(release, &told, 1) < 0) _exit(1);
  if (kind == LockKind::DotLock) unlink((path + ".lock").c_str());
  _exit(0);
}

}  // namespace

const char* KindName(LockKind kind) {
  switch (kind) {
    case LockKind::Fcntl:
      return "fcntl";
    case LockKind::Ofd:
      return "OFD";
    case LockKind::Flock:
      return "flock";
    case LockKind::DotLock:
      return "dot-lock";
  }
  return "?";
}

LockHolder::LockHolder(LockKind kind, const std::string& path) {
  int taken[2], release[2];
  if (pipe(taken) != 0 || pipe(release) != 0) {
    ADD_FAILURE() << "no pipe for the lock holder";
    return;
  }
  child_ = fork();
  if (child_ == 0) {
    close(taken[0]);
    // If the child kept this write end, its read of the release pipe would not see the end when
    // the parent closes its own.
    close(release[1]);
    HoldLock(kind, path, std::to_string(getpid()) + "\n", taken[1], release[0]);
  }
  // With this copy closed, a child that dies without answering makes the read below return 0
  // instead of blocking.
  close(taken[1]);
  close(release[0]);
  release_ = release[1];
  char said = 0;
  if (child_ < 0 || read(taken[0], &said, 1) != 1 || said != 'y')
    ADD_FAILURE() << "the child could not take its " << KindName(kind) << " lock on " << path;
  close(taken[0]);
}

void LockHolder::Release() {
  if (release_ >= 0) close(release_);  // the child reads the end of the pipe
  // Resetting both fields lets the destructor call Release again harmlessly.
  release_ = -1;
  if (child_ > 0) waitpid(child_, nullptr, 0);
  child_ = -1;
}

pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

}  // namespace tolvar::testing
