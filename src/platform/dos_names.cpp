/*
 * Converts names between their DOS and host forms and finds the host spelling of a name given in
 * any letter case. A backslash inside a host name would read as a separator in DOS, so it travels
 * as kHostBackslash and is swapped back on the way to the host. ResolveDosName picks the drive,
 * gathers the components, puts them in host form and only then looks on the disk for their letter
 * case.
 */
#include "platform/dos_names.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/host_directory.h"
#include "platform/host_path.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// lstat does not follow links, so a link that leads nowhere still counts as an existing name.
bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Existing components take their host spelling; from the first one that exists in no
// letter case on, the rest is kept as written.
std::string ResolveLetterCase(const std::string& root, const std::vector<std::string>& parts) {
  // The exact spelling wins over other letter cases. With only "/srv/mail" on disk, root "/srv"
  // and parts "MAIL", "New" give "/srv/mail" and then "/srv/mail/New"; after the first miss no
  // directory is read any more.
  std::string path = root;
  bool existing = true;
  for (const std::string& part : parts) {
    std::string exact = JoinHostPath(path, part);
    if (existing && !Exists(exact)) {
      std::string match = FindNameIgnoringCase(path, part);
      if (!match.empty()) {
        path = JoinHostPath(path, match);
        continue;
      }
      existing = false;
    }
    path = std::move(exact);
  }
  return path;
}

}  // namespace

std::string ShownName(std::string_view dosName) {
  std::string shown(dosName);
  std::replace(shown.begin(), shown.end(), kHostBackslash, '\\');
  return shown;
}

std::string DosComponent(std::string_view hostName) {
  std::string component(hostName);
  std::replace(component.begin(), component.end(), '\\', kHostBackslash);
  return component;
}

std::string HostComponent(std::string_view dosComponent) { return ShownName(dosComponent); }

std::string DosPathOfHost(std::string_view hostPath) {
  // Backslashes within components must be replaced first; once "/" has become "\" the two could
  // not be told apart.
  std::string path = DosComponent(hostPath);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

char UpperDriveLetter(char drive) {
  return drive >= 'a' && drive <= 'z' ? static_cast<char>(drive - 'a' + 'A') : drive;
}

std::string FindNameIgnoringCase(const std::string& directory, std::string_view name) {
  // The forms names are mostly written in are tried first, so that a large directory is read
  // only for a name in neither. The upper-case form is also the first in byte order.
  for (const std::string& form : {ToUpper(name), ToLower(name)}) {
    if (form != name && Exists(JoinHostPath(directory, form))) return form;
  }
  DirectoryStream dir(opendir(directory.c_str()));
  if (!dir) return {};
  std::string best;
  while (const dirent* entry = readdir(dir.get())) {
    std::string_view candidate(entry->d_name);
    if (candidate == "." || candidate == ".." || !EqualsNoCase(candidate, name)) continue;
    // Keeping the smallest name makes the result independent of the order the directory is read
    // in.
    if (best.empty() || candidate < best) best = candidate;
  }
  return best;
}

ResolvedName ResolveDosName(const DosFiles& files, std::string_view dosName) {
  ResolvedName result;
  result.drive = files.CurrentDrive();
  if (dosName.size() >= 2 && dosName[1] == ':' && IsDriveLetter(dosName[0])) {
    result.drive = UpperDriveLetter(dosName[0]);
    dosName.remove_prefix(2);
  }
  std::optional<std::string> root = files.Drives().Root(result.drive);
  // A drive without a directory ends here with parts and path still empty.
  if (!root) {
    result.error = dos_error::kDiskNotReady;
    return result;
  }
  result.root = *root;
  // "C:\FOO" starts at the root of C:, while "C:FOO" continues from that drive's own current
  // directory, even when another drive is current.
  bool fromRoot = !dosName.empty() && (dosName[0] == '\\' || dosName[0] == '/');
  if (!fromRoot) AppendPathParts(files.CurrentDirectory(result.drive), "\\/", result.parts);
  AppendPathParts(dosName, "\\/", result.parts);
  // This has to follow the splitting, or a kHostBackslash turned into "\" would be taken for a
  // separator.
  for (std::string& part : result.parts) part = HostComponent(part);
  result.path = ResolveLetterCase(result.root, result.parts);
  return result;
}

}  // namespace tolvar
