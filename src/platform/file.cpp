/*
 * Gives a host descriptor a single owner and turns the partial results and interruptions of the
 * system calls into plain outcomes. Read, the writes and Seek share the descriptor's file
 * position, while the reads at an offset leave it alone. Writing, reserving and syncing ask the
 * fault seam first, and a planned failure sets errno to ENOSPC as a full disk would. A closed file
 * holds -1, which is tested before the system is called.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "platform/dos_files.h"

namespace tolvar {
namespace {

// One read(2) or write(2) never moves more than this; larger requests are cut.
constexpr size_t kMaxTransfer = static_cast<size_t>(SSIZE_MAX);

}  // namespace

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

// Leaves -1 in the source, so its destructor does not close the descriptor that moved here.
File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), faults_(std::move(other.faults_)) {}

File& File::operator=(File&& other) noexcept {
  // Without this test a self-move would close the descriptor and then keep its number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    faults_ = std::move(other.faults_);
  }
  return *this;
}

int64_t File::Read(void* buffer, size_t size) {
  if (fd_ < 0) return -1;
  for (;;) {
    ssize_t got = ::read(fd_, buffer, std::min(size, kMaxTransfer));
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

int64_t File::ReadAt(int64_t offset, void* buffer, size_t size) {
  if (fd_ < 0 || offset < 0) return -1;
  for (;;) {
    ssize_t got = ::pread(fd_, buffer, std::min(size, kMaxTransfer), static_cast<off_t>(offset));
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

int64_t File::ReadFullyAt(int64_t offset, void* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    // A short read is carried on from where it stopped: of 100 bytes wanted at 1000, 60 read leave
    // 40 to ask for at 1060. An error after that still gives -1, though the buffer is already
    // partly filled.
    const int64_t got =
        ReadAt(offset + static_cast<int64_t>(done), static_cast<char*>(buffer) + done, size - done);
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<int64_t>(done);
}

bool File::WriteAll(std::string_view data) {
  if (fd_ < 0) return false;
  if (Faulted(WriteFaults::Call::Write)) {
    // Half of the data really goes out, so 10 bytes leave 5 in the file, as when a disk fills
    // midway. errno is set afterwards because the write itself may change it.
    WriteRaw(data.substr(0, data.size() / 2));
    errno = ENOSPC;
    return false;
  }
  return WriteRaw(data);
}

bool File::WriteRaw(std::string_view data) {
  while (!data.empty()) {
    ssize_t put = ::write(fd_, data.data(), std::min(data.size(), kMaxTransfer));
    if (put < 0 && errno == EINTR) continue;
    // Zero for a non-empty request counts as a failure; going on would loop without progress.
    if (put <= 0) return false;
    data.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

bool File::Seek(int64_t offset) {
  return fd_ >= 0 && offset >= 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

int64_t File::Position() const { return fd_ >= 0 ? ::lseek(fd_, 0, SEEK_CUR) : -1; }

int64_t File::Size() const {
  struct stat info;
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return -1;
  return info.st_size;
}

bool File::Truncate(int64_t length) {
  if (fd_ < 0 || length < 0) return false;
  while (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool File::Reserve(int64_t length) {
  if (fd_ < 0 || length < 0) return false;
  if (Faulted(WriteFaults::Call::Write)) {
    errno = ENOSPC;
    return false;
  }
  while (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) != 0) {
    if (errno == EOPNOTSUPP || errno == ENOSYS) return true;
    if (errno != EINTR) return false;
  }
  return true;
}

bool File::Sync() {
  if (fd_ < 0) return false;
  if (Faulted(WriteFaults::Call::Sync)) {
    errno = ENOSPC;
    return false;
  }
  while (::fsync(fd_) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

int File::Close() {
  if (fd_ < 0) return dos_error::kNone;
  // The member is -1 before the close, so neither a second Close nor the destructor can close a
  // number the system has since given to another file.
  int fd = std::exchange(fd_, -1);
  // Linux releases the descriptor even when close fails, so it is never retried; an
  // interrupted close may have lost a write-back error and so counts as a failure too.
  if (::close(fd) == 0) return dos_error::kNone;
  return DosErrorFromErrno(errno);
}

}  // namespace tolvar
