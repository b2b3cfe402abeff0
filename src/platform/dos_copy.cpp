// The time-keeping file copy. The copy is written beside the destination under a passing
// name and moved over it only when complete, so a failure (disk full, read error) leaves an
// existing destination as it was.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos_files.h"
#include "platform/host_path.h"

namespace tolvar {
namespace {

constexpr int kCopyFailed = -1;
constexpr size_t kCopyChunk = 64 * 1024;
constexpr int kTemporaryNameAttempts = 100;

// The passing file: a hidden name in the destination's directory, created exclusively (a
// fixed short name, so that a destination name of any length leaves room for it).
struct TemporaryCopy {
  File file;
  std::string path;
};

std::optional<TemporaryCopy> CreateTemporaryBeside(const std::string& destination) {
  std::string directory(HostParent(destination));
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    std::string path = JoinHostPath(
        directory, ".tolvar-copy-" + std::to_string(getpid()) + "-" + std::to_string(attempt));
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return TemporaryCopy{File(fd), path};
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// An existing destination may be replaced only when it is a regular file of its own that
// we could have written to; its permission bits go to the copy.
bool DestinationReplaceable(const std::string& destination, const struct stat& source,
                            std::optional<mode_t>& keptMode) {
  struct stat info;
  if (lstat(destination.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;  // a directory, a device or a symbolic link
  if (info.st_dev == source.st_dev && info.st_ino == source.st_ino) return false;
  if (faccessat(AT_FDCWD, destination.c_str(), W_OK, AT_EACCESS) != 0) return false;
  keptMode = info.st_mode & 0777;
  return true;
}

bool CopyContents(File& from, File& to, int64_t size, const ByteProgress& progress) {
  std::vector<char> buffer(kCopyChunk);
  for (int64_t copied = 0;;) {
    int64_t got = from.Read(buffer.data(), buffer.size());
    if (got < 0) return false;
    if (got == 0) return true;
    if (!to.WriteAll(std::string_view(buffer.data(), static_cast<size_t>(got)))) return false;
    copied += got;
    if (progress) progress(copied, size);
  }
}

bool FinishCopy(TemporaryCopy& copy, const struct stat& source, std::optional<mode_t> keptMode) {
  int fd = copy.file.Descriptor();
  if (keptMode && fchmod(fd, *keptMode) != 0) return false;
  // Set on the open file after the last write, so that nothing changes the date later.
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  if (futimens(fd, times) != 0) return false;
  return copy.file.Sync() && copy.file.Close() == dos_error::kNone;
}

}  // namespace

int DosFiles::CopyFile(std::string_view from, std::string_view to,
                       const ByteProgress& progress) const {
  OpenedFile source = OpenRead(from);
  if (!source.file.IsOpen()) return source.error;
  struct stat sourceInfo;
  if (fstat(source.file.Descriptor(), &sourceInfo) != 0) return kCopyFailed;
  HostName sourceName = ToHost(from);
  HostName target = ToHost(to);
  if (target.error != dos_error::kNone || target.path == sourceName.path) return kCopyFailed;
  std::optional<mode_t> keptMode;
  if (!DestinationReplaceable(target.path, sourceInfo, keptMode)) return kCopyFailed;

  std::optional<TemporaryCopy> copy = CreateTemporaryBeside(target.path);
  if (!copy) return kCopyFailed;
  copy->file.WatchFaults(faults_);
  bool copied = CopyContents(source.file, copy->file, sourceInfo.st_size, progress) &&
                FinishCopy(*copy, sourceInfo, keptMode) && !RenameFaulted() &&
                rename(copy->path.c_str(), target.path.c_str()) == 0;
  if (!copied) {
    copy->file.Close();
    unlink(copy->path.c_str());
    return kCopyFailed;
  }
  return dos_error::kNone;
}

}  // namespace tolvar
