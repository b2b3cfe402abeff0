#include <stdlib.h>

#include <memory>

#include "platform/dos_files.h"
#include "platform/host_path.h"

namespace tolvar {
namespace {

std::optional<size_t> DriveIndex(char drive) {
  if (drive >= 'A' && drive <= 'Z') return static_cast<size_t>(drive - 'A');
  if (drive >= 'a' && drive <= 'z') return static_cast<size_t>(drive - 'a');
  return std::nullopt;
}

// A drive directory with symbolic links resolved, so that the working directory (which the
// system reports resolved) is found on it; a directory that does not exist yet is kept as
// written and makes a drive that is not ready.
std::string ResolvedDirectory(const std::string& directory) {
  std::unique_ptr<char, decltype(&free)> real(realpath(directory.c_str(), nullptr), &free);
  return real ? std::string(real.get()) : directory;
}

bool IsBelowOrAt(std::string_view path, std::string_view root) {
  if (root == "/") return true;
  return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace

DriveMap DriveMap::FromEnvironment(const Environment& env) {
  DriveMap drives;
  drives.Map('C', "/");
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::optional<std::string> value = env.Get(std::string("TOLVAR_DRIVE_") + letter);
    if (!value) continue;
    // Only an absolute directory can be meant; anything else leaves the drive not ready
    // rather than guessing (for C: too, so that it never falls back to "/" unasked).
    drives.Map(letter, value->starts_with('/') ? ResolvedDirectory(*value) : std::string());
  }
  return drives;
}

void DriveMap::Map(char drive, std::string hostDirectory) {
  std::optional<size_t> index = DriveIndex(drive);
  if (!index) return;
  if (!hostDirectory.starts_with('/')) {
    roots_[*index].reset();
    return;
  }
  roots_[*index] = NormalizeHostPath(hostDirectory);
}

std::optional<std::string> DriveMap::Root(char drive) const {
  std::optional<size_t> index = DriveIndex(drive);
  if (!index) return std::nullopt;
  return roots_[*index];
}

std::optional<std::pair<char, std::string>> DriveMap::Locate(std::string_view hostPath) const {
  if (!hostPath.starts_with('/')) return std::nullopt;
  std::string path = NormalizeHostPath(hostPath);
  std::optional<size_t> best;
  for (size_t i = 0; i < roots_.size(); ++i) {
    if (!roots_[i] || !IsBelowOrAt(path, *roots_[i])) continue;
    // The longest directory wins; of two drives on the same directory, the first letter.
    if (!best || roots_[i]->size() > roots_[*best]->size()) best = i;
  }
  if (!best) return std::nullopt;
  const std::string& root = *roots_[*best];
  std::string rest = root == "/" ? path.substr(1) : path.substr(root.size());
  if (rest.starts_with('/')) rest.erase(0, 1);
  return std::pair{static_cast<char>('A' + *best), rest};
}

}  // namespace tolvar
