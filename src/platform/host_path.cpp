/*
 * These helpers work on the text of a path alone and never ask the file system, so ".." after a
 * symbolic link drops the link's name rather than going to its target's parent.
 */
#include "platform/host_path.h"

namespace tolvar {

void AppendPathParts(std::string_view name, std::string_view separators,
                     std::vector<std::string>& parts) {
  while (!name.empty()) {
    size_t sep = name.find_first_of(separators);
    std::string_view part = name.substr(0, sep);
    // The last part needs its own case: npos + 1 wraps to 0, and substr(0) would give the same
    // name again without end.
    name = sep == std::string_view::npos ? std::string_view() : name.substr(sep + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.emplace_back(part);
  }
}

std::string NormalizeHostPath(std::string_view path) {
  std::vector<std::string> parts;
  AppendPathParts(path, "/", parts);
  if (parts.empty()) return "/";
  std::string result;
  for (const std::string& part : parts) {
    result += '/';
    result += part;
  }
  return result;
}

std::string JoinHostPath(std::string_view directory, std::string_view name) {
  std::string result(directory);
  if (result.empty() || result.back() != '/') result += '/';
  result += name;
  return result;
}

std::string_view HostParent(std::string_view path) {
  size_t slash = path.rfind('/');
  // "/a" has its slash at 0, where the cut below would leave an empty string. Other results are
  // views into `path`, which must outlive them.
  if (slash == std::string_view::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string_view HostBaseName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace tolvar
