// The directory search.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/host_directory.h"
#include "text/dos_pattern.h"

namespace tolvar {
namespace {

// An entry carrying one of these bits is found only when the search mask has that bit too.
// Read-only and archive are left out, so they never hide an entry.
constexpr int kMaskedBits = dos_attr::kHidden | dos_attr::kSystem | dos_attr::kDirectory;

struct SearchPattern {
  std::string_view directory;  // DOS name of the directory searched, "" for the current one
  std::string_view name;       // the wildcard pattern
};

// The separator stays with the directory half, because "\*.*" must search "\" (the root) and not
// "" (the current directory). "C:\MAIL\*.TXT" splits into "C:\MAIL\" and "*.TXT", "C:*.TXT" into
// "C:" and "*.TXT". Both halves are views into the caller's text.
SearchPattern SplitPattern(std::string_view pattern) {
  size_t sep = pattern.find_last_of("\\/");
  if (sep != std::string_view::npos) return {pattern.substr(0, sep + 1), pattern.substr(sep + 1)};
  if (pattern.size() >= 2 && pattern[1] == ':') return {pattern.substr(0, 2), pattern.substr(2)};
  return {{}, pattern};
}

// Entries are judged by what their name leads to (symbolic links followed); a link that
// leads nowhere, a FIFO, a socket or a device is a system entry.
FoundFile DescribeEntry(int directoryFd, const char* name) {
  // The system attribute holds until fstatat shows a directory or a regular file, so a failed
  // lookup needs no branch of its own.
  FoundFile entry{DosComponent(name), dos_attr::kSystem, 0, std::nullopt};
  struct stat info;
  if (fstatat(directoryFd, name, &info, 0) == 0) {
    if (S_ISDIR(info.st_mode)) {
      entry.attribute = dos_attr::kDirectory;
    } else if (S_ISREG(info.st_mode)) {
      entry.attribute = dos_attr::kArchive;
      entry.size = info.st_size;
      entry.date = DosDateOf(info.st_mtime);
      // AT_EACCESS asks with the effective user's rights, the ones an open for writing would be
      // judged by.
      if (faccessat(directoryFd, name, W_OK, AT_EACCESS) != 0)
        entry.attribute |= dos_attr::kReadOnly;
    }
  }
  if (name[0] == '.') entry.attribute |= dos_attr::kHidden;
  return entry;
}

// Each masked bit of the entry must be in the mask: a hidden directory searched for with
// kDirectory alone keeps its kHidden bit and is refused. A mask of 0 still admits ordinary files.
bool MaskAdmits(int attribute, int mask) { return (attribute & kMaskedBits & ~mask) == 0; }

int OpenDirectoryError(int err) {
  if (err == ENOENT || err == ENOTDIR) return dos_error::kPathNotFound;
  return DosErrorFromErrno(err);
}

// The matching entries of an open directory, "." and ".." left out, at most `limit`.
int ReadMatches(int directoryFd, std::string_view pattern, int mask, size_t limit,
                std::vector<FoundFile>& found) {
  // Once fdopendir succeeds the descriptor belongs to the stream and must not be closed
  // separately.
  DirectoryStream dir(fdopendir(directoryFd));
  if (!dir) {
    close(directoryFd);
    return DosErrorFromErrno(errno);
  }
  // The limit cuts in the order the system lists the directory; the sort comes afterwards and
  // orders only what was kept.
  while (found.size() < limit) {
    // readdir returns null both at the end and on an error, and leaves errno alone at the end, so
    // errno must be cleared before each call to tell the two apart.
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (!entry) {
      if (errno != 0) return DosErrorFromErrno(errno);
      break;
    }
    std::string_view name(entry->d_name);
    // The name is matched before DescribeEntry runs, so only matching entries cost a file status
    // call.
    if (name == "." || name == ".." || !MatchesDosPattern(name, pattern)) continue;
    FoundFile file = DescribeEntry(dirfd(dir.get()), entry->d_name);
    if (MaskAdmits(file.attribute, mask)) found.push_back(std::move(file));
  }
  std::sort(found.begin(), found.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return dos_error::kNone;
}

}  // namespace

int DosFiles::Find(std::string_view pattern, int mask, std::vector<FoundFile>& found,
                   size_t limit) const {
  found.clear();
  if (pattern.empty()) return dos_error::kBadFileName;
  SearchPattern search = SplitPattern(pattern);
  const std::string hostPattern = HostComponent(search.name);
  ResolvedName directory = ResolveDosName(*this, search.directory);
  if (directory.error != dos_error::kNone) return directory.error;
  // O_DIRECTORY makes a plain file fail with ENOTDIR, which OpenDirectoryError reports as a path
  // not found.
  int fd = open(directory.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return OpenDirectoryError(errno);
  // Tested only after the open, so that a missing directory is reported as such and not as a
  // missing file.
  if (search.name.empty()) {  // "C:\MAIL\" names no entry
    close(fd);
    return dos_error::kFileNotFound;
  }

  // Empty parts mean the drive's root, which has no dot entries. Elsewhere they go in ahead of the
  // sorted entries and count against the limit.
  if (!directory.parts.empty() && (mask & dos_attr::kDirectory)) {
    for (const char* dots : {".", ".."})
      if (found.size() < limit && MatchesDosPattern(dots, search.name))
        found.push_back(FoundFile{dots, dos_attr::kDirectory, 0, std::nullopt});
  }
  std::vector<FoundFile> entries;
  // The dots stop at the limit, so the subtraction cannot wrap below zero.
  int error = ReadMatches(fd, hostPattern, mask, limit - found.size(), entries);
  if (error != dos_error::kNone) {
    found.clear();
    return error;
  }
  found.insert(found.end(), std::make_move_iterator(entries.begin()),
               std::make_move_iterator(entries.end()));
  return found.empty() ? dos_error::kFileNotFound : dos_error::kNone;
}

}  // namespace tolvar
