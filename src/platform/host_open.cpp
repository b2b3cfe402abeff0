#include "platform/host_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_path.h"

namespace tolvar {
namespace {

constexpr int kCommonFlags = O_CLOEXEC | O_NOCTTY;

OpenedFile Failure(int error) { return OpenedFile{File(), error}; }

// O_NONBLOCK keeps the open itself from waiting should the name have turned into a FIFO
// since it was checked; once it is known to be a regular file the flag is dropped again.
OpenedFile OpenCheckedRegular(const std::string& path, int flags, mode_t mode) {
  int fd = open(path.c_str(), flags | kCommonFlags | O_NONBLOCK, mode);
  if (fd < 0) return Failure(LastErrorFor(path));
  File file(fd);
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return Failure(dos_error::kPathFileAccess);
  int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0)
    return Failure(DosErrorFromErrno(errno));
  return OpenedFile{std::move(file), dos_error::kNone};
}

}  // namespace

int MissingNameError(const std::string& path) {
  struct stat info;
  std::string parent(HostParent(path));
  bool directoryExists = stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  return directoryExists ? dos_error::kFileNotFound : dos_error::kPathNotFound;
}

int LastErrorFor(const std::string& path) {
  return errno == ENOENT ? MissingNameError(path) : DosErrorFromErrno(errno);
}

OpenedFile OpenRegularFile(const std::string& path, int flags, AtLink atLink) {
  const bool follow = atLink == AtLink::Follow;
  struct stat info;
  if ((follow ? stat(path.c_str(), &info) : lstat(path.c_str(), &info)) != 0)
    return Failure(LastErrorFor(path));
  if (!S_ISREG(info.st_mode)) return Failure(dos_error::kPathFileAccess);
  // O_NOFOLLOW as well: a link put in the file's place after the check is refused too.
  return OpenCheckedRegular(path, flags | (follow ? 0 : O_NOFOLLOW), 0);
}

OpenedFile CreateRegularFile(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return Failure(dos_error::kPathFileAccess);
  return OpenCheckedRegular(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
}

OpenedFile AppendRegularFile(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return Failure(dos_error::kPathFileAccess);
    return OpenCheckedRegular(path, O_WRONLY | O_APPEND | O_NOFOLLOW, 0);
  }
  // O_EXCL: a link that appeared since the check is not followed either.
  return OpenCheckedRegular(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL, 0666);
}

OpenedFile CreateNewRegularFile(const std::string& path) {
  return OpenCheckedRegular(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
}

}  // namespace tolvar
