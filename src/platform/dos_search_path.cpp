#include "platform/dos_search_path.h"

#include <optional>

#include "platform/dos_names.h"

namespace tolvar {
namespace {

std::optional<std::string> DosDirectory(std::string_view hostEntry, const DosFiles& files) {
  if (hostEntry.find(';') != std::string_view::npos) return std::nullopt;
  if (hostEntry.starts_with('/')) return files.ToDos(hostEntry);
  return DosPathOfHost(hostEntry);
}

}  // namespace

std::string DosSearchPath(std::string_view hostPath, const DosFiles& files) {
  std::string dosPath;
  bool first = true;
  for (;;) {
    size_t colon = hostPath.find(':');
    if (std::optional<std::string> directory = DosDirectory(hostPath.substr(0, colon), files)) {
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
