/*
 * Rewrites a colon-separated host list as a semicolon-separated DOS list, one entry at a time.
 * SeenBefore drops repeats by device and inode, then DosDirectory converts what is left or drops
 * it.
 */
#include "platform/dos_search_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/dos_names.h"

namespace tolvar {
namespace {

// No value means the entry is dropped; an empty string is a valid entry and is kept.
std::optional<std::string> DosDirectory(std::string_view hostEntry, const DosFiles& files) {
  if (hostEntry.find(';') != std::string_view::npos) return std::nullopt;
  if (hostEntry.starts_with('/')) return files.ToDos(hostEntry);
  return DosPathOfHost(hostEntry);
}

using DirectoryIdentity = std::pair<dev_t, ino_t>;

// An absolute directory already on the list under another name (/bin for /usr/bin); the
// list then remembers this one.
bool SeenBefore(std::string_view hostEntry, std::vector<DirectoryIdentity>& seen) {
  // stat follows links, so a link and its target give the same identity. Relative entries and
  // those that cannot be looked up are never counted as repeats.
  struct stat info;
  if (!hostEntry.starts_with('/') || stat(std::string(hostEntry).c_str(), &info) != 0 ||
      !S_ISDIR(info.st_mode))
    return false;
  const DirectoryIdentity identity{info.st_dev, info.st_ino};
  if (std::find(seen.begin(), seen.end(), identity) != seen.end()) return true;
  seen.push_back(identity);
  return false;
}

}  // namespace

std::string DosSearchPath(std::string_view hostPath, const DosFiles& files) {
  std::string dosPath;
  // An empty dosPath cannot stand for this flag: in ":/bin" the first entry is empty and still
  // needs a ";" after it.
  bool first = true;
  std::vector<DirectoryIdentity> seen;
  for (;;) {
    size_t colon = hostPath.find(':');
    // Without a colon this takes the whole rest, and a trailing colon yields one last empty entry.
    const std::string_view entry = hostPath.substr(0, colon);
    std::optional<std::string> directory;
    if (!SeenBefore(entry, seen)) directory = DosDirectory(entry, files);
    if (directory) {
      if (!first) dosPath += ';';
      dosPath += *directory;
      first = false;
    }
    if (colon == std::string_view::npos) break;
    hostPath.remove_prefix(colon + 1);
  }
  return dosPath;
}

}  // namespace tolvar
