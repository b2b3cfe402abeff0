#include "listing/dir_listing.h"

#include "listing/dir_entry.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr int kListingMask = dos_attr::kDirectory | dos_attr::kArchive;

std::string ExtensionOf(std::string_view name) {
  size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

bool SeriesMatch(const State& s, const FoundFile& found) {
  bool isDirectory = found.attribute & dos_attr::kDirectory;
  if (isDirectory) return false;
  switch (s.SeriesMode) {
    case 1:
      return StartsWithNoCase(NameField(found.name, false), s.SeriesRoot);
    case 2:
      return EqualsNoCase(ExtensionOf(found.name), s.SeriesExt);
    case 3:
      return !found.name.starts_with('.');
    default:
      return false;
  }
}

}  // namespace

int ListDirectory(Program& program) {
  State& s = program.state;
  s.DirCount = 0;
  s.SeriesCount = 0;
  s.DirEntries.clear();
  s.DirUsedBytes = 0;
  SplitFileSpec(program, Trim(s.FileSpec));
  s.FileSpec = s.CurrentDir + "*.*";

  std::vector<FoundFile> found;
  const int error = program.files.Find(s.FileSpec, kListingMask, found);
  for (const FoundFile& file : found) {
    if (s.DirEntries.size() >= kMaxDirEntries) break;
    int attribute = file.attribute;
    if (attribute != dos_attr::kDirectory) s.DirUsedBytes += file.size;
    if (attribute == dos_attr::kHidden || attribute == dos_attr::kSystem ||
        attribute == dos_attr::kVolume)
      continue;
    bool isDirectory = attribute == dos_attr::kDirectory;
    std::optional<DosDateTime> date =
        isDirectory ? std::nullopt : program.files.FileDate(s.CurrentDir + file.name);
    s.DirEntries.push_back(MakeEntry(file.name, isDirectory, file.size, date));
  }
  if (s.DirEntries.empty()) s.DirEntries.push_back(DirEntry{std::string(26, ' '), {}, false, 0});
  s.DirCount = static_cast<int>(s.DirEntries.size());
  SortListing(s.DirEntries, s.DirSortKey);
  s.DirFreeBytes = program.files.FreeBytes(s.SpecDrive.front()).value_or(0);
  return error == dos_error::kFileNotFound ? dos_error::kNone : error;
}

void ListSeries(Program& program) {
  State& s = program.state;
  s.DirCount = 0;
  s.SeriesCount = 0;
  s.SeriesRoot = ToUpper(s.SeriesRoot);
  s.SeriesExt = ToUpper(s.SeriesExt);
  s.FileSpec = s.SeriesDir + "*.*";
  s.SeriesFiles.assign(1, SeriesMember{});

  std::vector<FoundFile> found;
  program.files.Find(s.FileSpec, kListingMask, found);
  for (const FoundFile& file : found) {
    if (s.SeriesCount >= kMaxSeriesFiles) break;
    if (!SeriesMatch(s, file)) continue;
    s.SeriesFiles.push_back(SeriesMember{ShownName(NameField(file.name, false)), file.name});
    ++s.SeriesCount;
  }
  s.DirCount = s.SeriesCount;
}

void StartFileSeries(Program& program) {
  State& s = program.state;
  SplitFileSpec(program);
  s.SeriesDir = s.CurrentDir;
  s.SeriesRoot = s.SpecRoot;
  s.SeriesExt = s.SpecExt;
  ListSeries(program);
  if (s.SeriesCount == 0) {
    s.FileSpec = s.CurrentDir + "*.*";
    s.SeriesActive = 0;
    return;
  }
  s.FileSpec = s.SeriesDir + s.SeriesFiles[1].name;
}

}  // namespace tolvar
