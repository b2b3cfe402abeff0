/*
 * Answers questions about files by DOS name, and finishes files and directory changes on disk.
 * Functions given a name first turn it into a host path through the file view, and a name that has
 * none ends in that function's failure value. A file is known by its device and inode numbers, so
 * KeepOrRemove can tell its own file from one that took over the name.
 */
#include "platform/safe_writing.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace tolvar {
namespace {

bool Faulted(const DosFiles& files, WriteFaults::Call call) {
  return files.Faults() && files.Faults()->Fails(call);
}

// The name still leads to the file `made` describes, not through a link.
bool StillAt(const DosFiles& files, std::string_view name, const struct stat& made) {
  const HostName host = files.ToHost(name);
  struct stat now;
  // lstat looks at the link itself, whose inode differs from the file's, so a link back to the
  // made file doesn't match either.
  return host.error == dos_error::kNone && lstat(host.path.c_str(), &now) == 0 &&
         now.st_dev == made.st_dev && now.st_ino == made.st_ino;
}

}  // namespace

int KeepOrRemove(const DosFiles& files, std::string_view name, File& file, bool written) {
  struct stat made;
  // Taken before any close, since the descriptor is needed to learn the identity.
  const bool known = fstat(file.Descriptor(), &made) == 0;
  // A failed close counts as a failed write, so even a file written in full is then removed.
  if (written && file.Close() == dos_error::kNone) return dos_error::kNone;
  file.Close();
  // With no identity known the file stays, as nothing proves that the name still leads to it.
  if (known && StillAt(files, name, made)) files.Remove(name);
  return dos_error::kDiskFull;
}

bool NameExists(const DosFiles& files, std::string_view name) {
  const HostName host = files.ToHost(name);
  struct stat info;
  return host.error == dos_error::kNone && lstat(host.path.c_str(), &info) == 0;
}

bool SyncDirectory(const DosFiles& files, std::string_view directory) {
  const HostName host = files.ToHost(directory);
  if (host.error != dos_error::kNone) return false;
  // O_DIRECTORY makes the open fail on anything but a directory.
  File opened(open(host.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The seam is asked here, as File::Sync asks it for a file.
  if (!opened.IsOpen() || Faulted(files, WriteFaults::Call::Sync)) return false;
  return fsync(opened.Descriptor()) == 0;
}

namespace {

// The time becomes one count of nanoseconds: 2 seconds and 5 nanoseconds give 2000000005.
FileStamp StampOfInfo(const struct stat& info) {
  return FileStamp{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                   static_cast<int64_t>(info.st_size),
                   static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileStamp> StampOf(const DosFiles& files, std::string_view name) {
  const HostName host = files.ToHost(name);
  struct stat info;
  if (host.error != dos_error::kNone || stat(host.path.c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode))
    return std::nullopt;
  return StampOfInfo(info);
}

std::optional<FileStamp> StampOf(const File& file) {
  struct stat info;
  if (!file.IsOpen() || fstat(file.Descriptor(), &info) != 0) return std::nullopt;
  return StampOfInfo(info);
}

bool SameFile(const FileStamp& a, const FileStamp& b) {
  // Inode numbers are unique only within one device, so both must agree.
  return a.device == b.device && a.inode == b.inode;
}

std::string HostPathOf(const DosFiles& files, std::string_view name) {
  HostName host = files.ToHost(name);
  return host.error == dos_error::kNone ? host.path : std::string();
}

std::optional<std::string> ResolvedDosName(const DosFiles& files, std::string_view name) {
  const HostName host = files.ToHost(name);
  if (host.error != dos_error::kNone) return std::nullopt;
  // Given a null buffer, realpath allocates the result with malloc, hence free as the deleter.
  std::unique_ptr<char, decltype(&free)> real(realpath(host.path.c_str(), nullptr), &free);
  if (!real) return std::nullopt;
  return files.ToDos(real.get());
}

}  // namespace tolvar
