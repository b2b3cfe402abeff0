#include "program/path_splitter.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "text/basic_text.h"
#include "text/cp437.h"

namespace tolvar {
namespace {

// The current directory of a drive as a path with a leading and a trailing backslash.
std::string DriveDirectory(const DosFiles& files, char drive) {
  std::string dir(Trim(files.CurrentDirectory(drive)));
  if (dir.empty() || dir.front() != '\\') dir.insert(dir.begin(), '\\');
  if (dir.back() != '\\') dir += '\\';
  return dir;
}

// "\a\.\b\..\c\" as "\a\c\": "." and ".." parts taken out, never above the root.
std::string WithoutDotParts(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t slash = path.find('\\');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string joined = "\\";
  for (std::string_view part : parts) {
    joined += part;
    joined += '\\';
  }
  return joined;
}

// Only a name's first two characters can be a drive ("C:"): a host name may hold a colon
// anywhere ("1700000000.M1P2.host:2,S").
bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

}  // namespace

void SplitFileSpec(Program& program) {
  State& s = program.state;
  s.SpecDrive.clear();
  s.SpecPath.clear();
  s.SpecRoot.clear();
  s.SpecExt.clear();
  std::string rest = s.FileSpec;

  if (HasDrive(rest)) {
    s.SpecDrive = rest.substr(0, 2);
    rest.erase(0, 2);
  }
  if (size_t slash = rest.rfind('\\'); slash != std::string::npos) {
    s.SpecPath = rest.substr(0, slash + 1);
    rest.erase(0, slash + 1);
  }
  if (size_t dot = rest.find('.'); dot != std::string::npos) {
    s.SpecRoot = rest.substr(0, dot);
    s.SpecExt = rest.substr(dot + 1);
  } else {
    s.SpecRoot = rest;
  }
  if (s.SpecRoot.empty()) s.SpecRoot = "*";
  if (s.SpecExt.empty() && s.SpecRoot == "*") s.SpecExt = "*";
  s.SpecName = s.SpecRoot + "." + s.SpecExt;

  if (s.SpecDrive.empty()) s.SpecDrive = std::string(1, program.files.CurrentDrive()) + ":";
  // A directory without a leading "\" lies in the drive's current directory, as the file
  // view reads every relative name: the source, its index and the listing are then one place.
  if (s.SpecPath.empty() || s.SpecPath.front() != '\\')
    s.SpecPath = DriveDirectory(program.files, s.SpecDrive.front()) + s.SpecPath;
  s.SpecPath = WithoutDotParts(s.SpecPath);
  s.CurrentDir = s.SpecDrive + s.SpecPath;
  s.FileSpec = rest;
}

void SplitFileSpec(Program& program, std::string_view name) {
  program.state.FileSpec = std::string(name);
  SplitFileSpec(program);
}

std::string TypedFileName(std::string_view typed) {
  // Typed characters are CP437; host names are UTF-8.
  std::string name = Cp437ToUtf8(Trim(typed));
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

std::string DirectoryOf(std::string_view name) {
  size_t slash = name.rfind('\\');
  if (slash == std::string_view::npos) return HasDrive(name) ? std::string(name.substr(0, 2)) : "";
  return std::string(name.substr(0, slash + 1));
}

}  // namespace tolvar
