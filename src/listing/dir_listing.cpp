#include "listing/dir_listing.h"

#include <algorithm>

#include "listing/dir_entry.h"
#include "listing/distinct_names.h"
#include "program/frame.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr int kListingMask = dos_attr::kDirectory | dos_attr::kArchive;
// What an entry costs while a listing is made: its search result and its row, with their
// texts. The memory budget holds that many entries; the rest of a larger directory is left
// out, and the user is told.
constexpr int64_t kEntryBytes = 256;

// At least 1, so that a search can still return something when memory is short. 256000 free bytes
// allow 1000 entries.
size_t EntriesInBudget(const Program& program) {
  return static_cast<size_t>(std::max<int64_t>(program.freeMemory / kEntryBytes, 1));
}

// The entries of the directory `pattern` names that the listing holds, as many as the
// memory budget holds, and whether the directory has more. The browser and the series
// listing number shortened names over this same set, so that a file is shown alike in both.
struct ListedFiles {
  std::vector<FoundFile> files;
  int error = dos_error::kNone;
  bool cut = false;
};

ListedFiles FindListedFiles(const Program& program, std::string_view pattern) {
  // One entry more than the budget holds tells that the directory has more.
  const size_t budget = EntriesInBudget(program);
  ListedFiles listed;
  listed.error = program.files.Find(pattern, kListingMask, listed.files, budget + 1);
  listed.cut = listed.files.size() > budget;
  if (listed.cut) listed.files.pop_back();
  return listed;
}

// The name fields of the files found, told apart over them all.
std::vector<std::string> NameFieldsOf(const std::vector<FoundFile>& found) {
  std::vector<ListedName> names;
  names.reserve(found.size());
  for (const FoundFile& file : found)
    names.push_back({file.name, (file.attribute & dos_attr::kDirectory) != 0});
  return DistinctNameFields(names);
}

void AddEntries(State& s, const std::vector<FoundFile>& found) {
  const std::vector<std::string> fields = NameFieldsOf(found);
  s.DirEntries.reserve(found.size());
  for (size_t i = 0; i < found.size(); ++i) {
    const FoundFile& file = found[i];
    int attribute = file.attribute;
    if (attribute != dos_attr::kDirectory) s.DirUsedBytes += file.size;
    if (attribute == dos_attr::kHidden || attribute == dos_attr::kSystem ||
        attribute == dos_attr::kVolume)
      continue;
    s.DirEntries.push_back(
        MakeEntry(file.name, fields[i], attribute == dos_attr::kDirectory, file.size, file.date));
  }
}

// Splits at the first dot, as NameField does: "A.B.C" gives "B.C".
std::string ExtensionOf(std::string_view name) {
  size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

bool SeriesMatch(const State& s, const FoundFile& found) {
  bool isDirectory = found.attribute & dos_attr::kDirectory;
  if (isDirectory) return false;
  switch (s.SeriesMode) {
    case SeriesMode::SameRoot:
      return StartsWithNoCase(NameField(found.name, false), s.SeriesRoot);
    case SeriesMode::SameExtension:
      return EqualsNoCase(ExtensionOf(found.name), s.SeriesExt);
    case SeriesMode::AllFiles:
      return !found.name.starts_with('.');
    case SeriesMode::None:
      break;
  }
  return false;
}

}  // namespace

int ListDirectory(Program& program) {
  State& s = program.state;
  s.DirListingCut = 0;
  s.DirCount = 0;
  s.SeriesCount = 0;
  s.DirEntries.clear();
  s.DirUsedBytes = 0;
  SplitFileSpec(program, Trim(s.FileSpec));
  s.FileSpec = s.CurrentDir + "*.*";

  const ListedFiles listed = FindListedFiles(program, s.FileSpec);
  s.DirListingCut = listed.cut ? 1 : 0;
  AddEntries(s, listed.files);
  if (s.DirEntries.empty()) s.DirEntries.push_back(DirEntry{std::string(26, ' '), {}, false, 0});
  s.DirCount = static_cast<int>(s.DirEntries.size());
  SortListing(s.DirEntries, s.DirSortKey);
  s.DirFreeBytes = program.files.FreeBytes(s.SpecDrive.front()).value_or(0);
  return listed.error == dos_error::kFileNotFound ? dos_error::kNone : listed.error;
}

void ListDirectoryTelling(Program& program) {
  if (const int error = ListDirectory(program)) {
    ReportDiskError(program, error, "[Press any key] ");
  } else if (program.state.DirListingCut) {
    ClearMessageRow(program);
    // PrintedNumber brings the blanks on both sides of the number.
    program.console.Print("Too many entries for memory: only" +
                          PrintedNumber(program.state.DirCount) + "are listed [Press any key] ");
    program.console.WaitKey();
    ClearMessageRow(program);
  }
}

void ListSeries(Program& program) {
  State& s = program.state;
  s.DirCount = 0;
  s.SeriesCount = 0;
  s.SeriesRoot = ToUpper(s.SeriesRoot);
  s.SeriesExt = ToUpper(s.SeriesExt);
  s.FileSpec = s.SeriesDir + "*.*";
  s.SeriesFiles.assign(1, SeriesMember{});

  const std::vector<FoundFile> found = FindListedFiles(program, s.FileSpec).files;
  const std::vector<std::string> fields = NameFieldsOf(found);
  for (size_t i = 0; i < found.size(); ++i) {
    if (!SeriesMatch(s, found[i])) continue;
    const bool shortened = !NameShape(found[i].name, false).HoldsName();
    s.SeriesFiles.push_back(SeriesMember{ShownName(fields[i]), found[i].name, shortened});
    ++s.SeriesCount;
  }
  s.DirCount = s.SeriesCount;
}

void StartFileSeries(Program& program) {
  State& s = program.state;
  SplitFileSpec(program);
  // The split results are copied before ListSeries runs, since it searches by these fields and
  // replaces FileSpec.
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
