#include "settings/configuration.h"

#include "platform/line_reader.h"
#include "program/program.h"
#include "settings/configuration_reader.h"

namespace tolvar {
namespace {

// The file opened, its first line read and the file back at its start; none when any of
// that fails.
std::optional<File> OpenReadable(const DosFiles& files, const std::string& name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone || !opened.file.IsOpen()) return std::nullopt;
  std::string firstLine;
  if (!LineReader(opened.file).Next(firstLine)) return std::nullopt;
  if (!opened.file.Seek(0)) return std::nullopt;
  return std::move(opened.file);
}

// The text up to the first ";", taken off the front of `searchPath` with its ";".
std::string TakeDirectory(std::string& searchPath) {
  size_t separator = searchPath.find(';');
  std::string directory = searchPath.substr(0, separator);
  searchPath.erase(0, separator == std::string::npos ? searchPath.size() : separator + 1);
  return directory;
}

}  // namespace

std::optional<File> FindConfigurationFile(const DosFiles& files, std::string& searchPath) {
  const std::string name(kConfigurationFileName);
  if (std::optional<File> file = OpenReadable(files, name)) return file;
  while (!searchPath.empty()) {
    std::string directory = TakeDirectory(searchPath);
    if (!directory.ends_with('\\')) directory += '\\';
    if (std::optional<File> file = OpenReadable(files, directory + name)) return file;
  }
  return std::nullopt;
}

void ReadConfiguration(Program& program) {
  std::optional<File> file = FindConfigurationFile(program.files, program.state.PathEnv);
  if (!file) return;
  ConfigurationReader reader(program.state);
  LineReader lines(*file);
  std::string line;
  // A line cut short by a read error is not applied; the lines before it are kept.
  while (lines.Next(line) && !lines.Failed()) reader.Apply(line);
  reader.Finish();
}

}  // namespace tolvar
