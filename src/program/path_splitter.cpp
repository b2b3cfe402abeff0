#include "program/path_splitter.h"

#include <algorithm>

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

}  // namespace

void SplitFileSpec(Program& program) {
  State& s = program.state;
  s.SpecDrive.clear();
  s.SpecPath.clear();
  s.SpecRoot.clear();
  s.SpecExt.clear();
  std::string rest = s.FileSpec;

  if (size_t colon = rest.find(':'); colon != std::string::npos) {
    s.SpecDrive = rest.substr(0, colon + 1);
    rest.erase(0, colon + 1);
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
  if (s.SpecPath.empty()) {
    s.SpecPath = DriveDirectory(program.files, s.SpecDrive.front());
  } else if (s.SpecPath.front() != '\\') {
    s.SpecPath.insert(s.SpecPath.begin(), '\\');
  }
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
  if (slash == std::string_view::npos) {
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
  }
  return std::string(name.substr(0, slash + 1));
}

}  // namespace tolvar
