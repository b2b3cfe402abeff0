#include "platform/mailbox_lock.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <optional>
#include <utility>

namespace tolvar {
namespace {

// A lock that comes and goes while it is looked at is looked at again, this often at most.
constexpr int kAttempts = 4;

// File systems shared between hosts: a process number in a lock there may be another host's.
constexpr std::array<uint32_t, 11> kSharedFileSystems{
    NFS_SUPER_MAGIC,  SMB_SUPER_MAGIC, CIFS_SUPER_MAGIC, SMB2_SUPER_MAGIC,
    CODA_SUPER_MAGIC, AFS_SUPER_MAGIC, AFS_FS_MAGIC,     CEPH_SUPER_MAGIC,
    FUSE_SUPER_MAGIC, V9FS_MAGIC,      OCFS2_SUPER_MAGIC};

// O_EXCL: a lock file that is there, or a link at its name, is never written through.
int CreateLockFile(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
}

// The process number a lock file holds: decimal digits, blanks around them allowed (some
// programs pad it to ten columns), a line end after. Anything else holds none.
std::optional<pid_t> ProcessNumberIn(std::string_view content) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!content.empty() && blank(content.front())) content.remove_prefix(1);
  while (!content.empty() && blank(content.back())) content.remove_suffix(1);
  // Zero and negative numbers name process groups, never one process.
  if (content.empty() || content.front() == '-') return std::nullopt;
  int number = 0;
  const char* end = content.data() + content.size();
  const auto [stop, error] = std::from_chars(content.data(), end, number);
  if (error != std::errc() || stop != end || number == 0) return std::nullopt;
  return number;
}

bool OnSharedFileSystem(int fd) {
  struct statfs info;
  if (fstatfs(fd, &info) != 0) return true;  // not known to be this host's alone
  const auto type = static_cast<uint32_t>(info.f_type);
  return std::find(kSharedFileSystems.begin(), kSharedFileSystems.end(), type) !=
         kSharedFileSystems.end();
}

// The same file, unchanged in content: a rename keeps both, a new file at the name has
// another inode or another modification time.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// What lies at the lock's name.
struct FoundLock {
  struct stat seen {};
  File opened;  // a regular lock file stays open while it is judged: its inode is nobody else's
  std::optional<pid_t> holder;  // the process of this host it names
};

// False when nothing is there any more, or it changed while it was read.
bool FindLock(const std::string& path, FoundLock& found) {
  if (lstat(path.c_str(), &found.seen) != 0) return false;
  if (!S_ISREG(found.seen.st_mode)) return true;  // no lock file: never taken over
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno != ENOENT && errno != ELOOP;  // one we may not read: its age tells
  found.opened = File(fd);
  struct stat opened;
  if (fstat(fd, &opened) != 0 || !SameFile(opened, found.seen)) return false;
  std::array<char, 64> content;
  const int64_t length = found.opened.Read(content.data(), content.size());
  if (length > 0 && static_cast<size_t>(length) < content.size() && !OnSharedFileSystem(fd))
    found.holder = ProcessNumberIn({content.data(), static_cast<size_t>(length)});
  return true;
}

bool IsStale(const FoundLock& found) {
  if (!S_ISREG(found.seen.st_mode)) return false;
  if (found.holder) return kill(*found.holder, 0) == -1 && errno == ESRCH;
  return std::time(nullptr) - found.seen.st_mtime > DotLock::kStaleSeconds;
}

// A stale lock goes only if it is still the file judged: it is renamed aside in one step and
// looked at there, so that of two programs taking over the same stale lock at once the later
// never removes the lock the earlier has made meanwhile; such a lock, moved by mistake, is
// linked back at once. False when it could not be moved: it keeps the mailbox locked.
bool MoveStaleLockAside(const DosFiles& files, const std::string& path, const FoundLock& found) {
  if (files.Faults() && files.Faults()->Fails(WriteFaults::Call::Rename)) return false;
  const std::string aside = path + ".stale." + std::to_string(getpid());
  if (rename(path.c_str(), aside.c_str()) != 0) return errno == ENOENT;
  struct stat moved;
  if (lstat(aside.c_str(), &moved) != 0 || !SameFile(moved, found.seen))
    link(aside.c_str(), path.c_str());  // never over a lock made in the meantime
  unlink(aside.c_str());
  return true;
}

// True when the lock is to be looked at again (gone, moved aside or changed); false when it
// is held.
bool ClearedIfStale(const DosFiles& files, const std::string& path) {
  FoundLock found;
  if (!FindLock(path, found)) return true;
  return IsStale(found) && MoveStaleLockAside(files, path, found);
}

}  // namespace

DotLock::DotLock(DotLock&& other) noexcept
    : path_(std::exchange(other.path_, {})), file_(std::move(other.file_)) {}

DotLock& DotLock::operator=(DotLock&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::exchange(other.path_, {});
    file_ = std::move(other.file_);
  }
  return *this;
}

LockStatus DotLock::Take(const DosFiles& files, std::string_view mailbox) {
  Release();
  const HostName host = files.ToHost(mailbox);
  if (host.error != dos_error::kNone) return LockStatus::Failed;
  const std::string path = host.path + ".lock";
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = CreateLockFile(path);
    if (fd >= 0) return Hold(path, File(fd));
    if (errno != EEXIST) return LockStatus::Failed;
    if (!ClearedIfStale(files, path)) return LockStatus::Held;
  }
  return LockStatus::Held;
}

LockStatus DotLock::Hold(const std::string& path, File lock) {
  // The holder's process number, as other programs write it; the lock holds without it.
  lock.WriteAll(std::to_string(getpid()) + "\n");
  path_ = path;
  file_ = std::move(lock);
  return LockStatus::Taken;
}

void DotLock::Release() {
  if (path_.empty()) return;
  // A lock another program has taken over since (by its own age rule) is that program's.
  struct stat atName, ours;
  if (lstat(path_.c_str(), &atName) == 0 && fstat(file_.Descriptor(), &ours) == 0 &&
      atName.st_dev == ours.st_dev && atName.st_ino == ours.st_ino)
    unlink(path_.c_str());
  path_.clear();
  file_.Close();
}

LockStatus LockForWriting(File& file) {
  const auto refusal = [](int error) {
    return error == EAGAIN || error == EACCES || error == EWOULDBLOCK ? LockStatus::Held
                                                                      : LockStatus::Failed;
  };
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(file.Descriptor(), F_OFD_SETLK, &lock) != 0) return refusal(errno);
  if (flock(file.Descriptor(), LOCK_EX | LOCK_NB) == 0) return LockStatus::Taken;
  const LockStatus status = refusal(errno);
  lock.l_type = F_UNLCK;
  fcntl(file.Descriptor(), F_OFD_SETLK, &lock);
  return status;
}

}  // namespace tolvar
