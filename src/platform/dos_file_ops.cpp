// Opening, removing and renaming files by their DOS names.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/host_open.h"
#include "platform/host_path.h"

namespace tolvar {
namespace {

template <typename Open>
OpenedFile OpenByName(const DosFiles& files, std::string_view name, Open open) {
  HostName host = files.ToHost(name);
  if (host.error != dos_error::kNone) return OpenedFile{File(), host.error};
  OpenedFile opened = open(host.path);
  opened.file.WatchFaults(files.Faults());
  return opened;
}

// A failed rename's error; a missing name is told apart as the source's or the target's
// directory.
int RenameError(const std::string& from, const std::string& to) {
  if (errno != ENOENT) return DosErrorFromErrno(errno);
  struct stat info;
  if (lstat(from.c_str(), &info) != 0) return LastErrorFor(from);
  return MissingNameError(to);
}

// rename(2) that never replaces an existing name. Where the file system cannot do that in
// one step, the name is checked first; the short race left there is the file system's.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return dos_error::kNone;
  if (errno != EINVAL && errno != ENOSYS) return RenameError(from, to);
  struct stat info;
  if (lstat(to.c_str(), &info) == 0) return dos_error::kFileExists;
  return rename(from.c_str(), to.c_str()) == 0 ? dos_error::kNone : RenameError(from, to);
}

}  // namespace

OpenedFile DosFiles::OpenRead(std::string_view name) const {
  return OpenByName(*this, name, [](const std::string& path) {
    return OpenRegularFile(path, O_RDONLY, AtLink::Follow);
  });
}

OpenedFile DosFiles::Create(std::string_view name) const {
  return OpenByName(*this, name, CreateRegularFile);
}

OpenedFile DosFiles::OpenAppend(std::string_view name) const {
  return OpenByName(*this, name, AppendRegularFile);
}

OpenedFile DosFiles::CreateNew(std::string_view name) const {
  return OpenByName(*this, name, CreateNewRegularFile);
}

OpenedFile DosFiles::OpenUpdate(std::string_view name, AtLink atLink) const {
  return OpenByName(*this, name, [atLink](const std::string& path) {
    return OpenRegularFile(path, O_RDWR, atLink);
  });
}

int DosFiles::Remove(std::string_view name) const {
  HostName host = ToHost(name);
  if (host.error != dos_error::kNone) return host.error;
  return unlink(host.path.c_str()) == 0 ? dos_error::kNone : LastErrorFor(host.path);
}

int DosFiles::Rename(std::string_view from, std::string_view to) const {
  HostName source = ToHost(from);
  if (source.error != dos_error::kNone) return source.error;
  struct stat sourceInfo;
  if (lstat(source.path.c_str(), &sourceInfo) != 0) return LastErrorFor(source.path);
  if (to.empty()) return dos_error::kBadFileName;
  ResolvedName target = ResolveDosName(*this, to);
  if (target.error != dos_error::kNone) return target.error;
  if (target.parts.empty()) return dos_error::kPathFileAccess;  // a drive's root
  if (target.path == source.path) {
    // The new name finds the file itself: at most its letter case changes, as written.
    std::string asWritten = JoinHostPath(HostParent(target.path), target.parts.back());
    if (asWritten == source.path) return dos_error::kNone;
    if (RenameFaulted()) return dos_error::kDiskFull;
    return RenameNoReplace(source.path, asWritten);
  }
  struct stat targetInfo;
  if (lstat(target.path.c_str(), &targetInfo) == 0) return dos_error::kFileExists;
  if (RenameFaulted()) return dos_error::kDiskFull;
  return RenameNoReplace(source.path, target.path);
}

int DosFiles::Replace(std::string_view from, std::string_view to) const {
  HostName source = ToHost(from);
  if (source.error != dos_error::kNone) return source.error;
  HostName target = ToHost(to);
  if (target.error != dos_error::kNone) return target.error;
  if (RenameFaulted()) return dos_error::kDiskFull;
  if (rename(source.path.c_str(), target.path.c_str()) == 0) return dos_error::kNone;
  return RenameError(source.path, target.path);
}

}  // namespace tolvar
