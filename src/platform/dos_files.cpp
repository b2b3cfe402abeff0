#include "platform/dos_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <ctime>
#include <memory>

#include "platform/dos_names.h"

namespace tolvar {
namespace {

// Where the working directory lies on no drive: C: when it is mapped, else the first
// mapped letter, each at its root.
char FallbackDrive(const DriveMap& drives) {
  if (drives.Root('C')) return 'C';
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (drives.Root(letter)) return letter;
  // With no letter mapped, C still serves as the current drive, though it has no root.
  return 'C';
}

std::string WorkingDirectory() {
  // getcwd allocates the buffer itself here, so free must release it; a failure gives an empty
  // name.
  std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
  return cwd ? std::string(cwd.get()) : std::string();
}

}  // namespace

DosFiles::DosFiles(DriveMap drives, std::string hostCwd) : drives_(std::move(drives)) {
  if (auto located = drives_.Locate(hostCwd)) {
    currentDrive_ = located->first;
    currentDir_ = DosPathOfHost(located->second);
  } else {
    currentDrive_ = FallbackDrive(drives_);
  }
}

DosFiles DosFiles::FromProcess(const Environment& env) {
  return DosFiles(DriveMap::FromEnvironment(env), WorkingDirectory());
}

HostName DosFiles::ToHost(std::string_view dosName) const {
  if (dosName.empty()) return HostName{{}, dos_error::kBadFileName};
  ResolvedName resolved = ResolveDosName(*this, dosName);
  if (resolved.error != dos_error::kNone) return HostName{{}, resolved.error};
  return HostName{std::move(resolved.path), dos_error::kNone};
}

std::string DosFiles::FullName(std::string_view dosName) const {
  const HostName host = ToHost(dosName);
  // A name that cannot be resolved, or whose path lies on no drive, comes back as it was given.
  if (host.error != dos_error::kNone) return std::string(dosName);
  return ToDos(host.path).value_or(std::string(dosName));
}

std::optional<std::string> DosFiles::ToDos(std::string_view hostPath) const {
  auto located = drives_.Locate(hostPath);
  if (!located) return std::nullopt;
  return std::string{located->first, ':', '\\'} + DosPathOfHost(located->second);
}

std::string DosFiles::CurrentDirectory(char drive) const {
  // Only the current drive has a remembered directory; another letter gives an empty string.
  return UpperDriveLetter(drive) == currentDrive_ ? currentDir_ : std::string();
}

// A file that exists but cannot be opened for reading counts as missing.
bool DosFiles::FileExists(std::string_view name) const { return OpenRead(name).file.IsOpen(); }

bool DosFiles::DirectoryExists(std::string_view path) const {
  HostName host = ToHost(path);
  struct stat info;
  return host.error == dos_error::kNone && stat(host.path.c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode);
}

bool DosFiles::DriveReady(char drive) const {
  std::optional<std::string> root = drives_.Root(drive);
  if (!root) return false;
  File directory(open(root->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return directory.IsOpen();
}

bool DosFiles::DriveWritable(char drive) const {
  // Checked first so that the root dereferenced below is there. The flag tells of a read-only
  // mount, not of the directory's permissions.
  if (!DriveReady(drive)) return false;
  struct statvfs info {};
  return statvfs(drives_.Root(drive)->c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) == 0;
}

std::optional<DosDateTime> DosDateOf(int64_t hostTime) {
  const auto stamp = static_cast<time_t>(hostTime);
  struct tm local;
  if (!localtime_r(&stamp, &local)) return std::nullopt;
  // tm counts years from 1900 and months from 0: 95 and 0 become January 1995.
  return DosDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<DosDateTime> DosFiles::FileDate(std::string_view name) const {
  OpenedFile opened = OpenRead(name);
  if (!opened.file.IsOpen()) return std::nullopt;
  struct stat info;
  if (fstat(opened.file.Descriptor(), &info) != 0) return std::nullopt;
  return DosDateOf(info.st_mtime);
}

std::optional<int64_t> DosFiles::FreeBytes(char drive) const {
  std::optional<std::string> root = drives_.Root(drive);
  struct statvfs info;
  if (!root || statvfs(root->c_str(), &info) != 0) return std::nullopt;
  // Counts the blocks open to unprivileged users, widened to 64 bits before multiplying: 1000
  // blocks of 4096 bytes give 4096000.
  return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
}

}  // namespace tolvar
