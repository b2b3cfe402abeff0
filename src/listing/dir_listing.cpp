/*
 * Searches a directory and turns the results into shared State, either as the sorted listing or as
 * the members of a file series. ListDirectoryTelling wraps ListDirectory and shows its failure or
 * its cut, while StartFileSeries fills the series fields from FileSpec and lets ListSeries collect
 * the matches. Both kinds of listing overwrite FileSpec with a "*.*" pattern and reset DirCount
 * and SeriesCount, so a caller that needs the old values must take them first.
 */
#include "listing/dir_listing.h"

#include <algorithm>

#include "listing/dir_entry.h"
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

// Splits at the first dot, as NameField does: "A.B.C" gives "B.C".
std::string ExtensionOf(std::string_view name) {
  size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

// Mode 1 compares the start of the padded, maybe shortened name field, so the root "NEWS" also
// takes NEWS01.TXT. Mode 2 compares the real extension, and mode 3 takes each file whose name does
// not begin with a dot.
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
  s.DirListingCut = 0;
  s.DirCount = 0;
  s.SeriesCount = 0;
  s.DirEntries.clear();
  s.DirUsedBytes = 0;
  // The split must come before FileSpec is overwritten, as the new pattern is built from
  // CurrentDir.
  SplitFileSpec(program, Trim(s.FileSpec));
  s.FileSpec = s.CurrentDir + "*.*";

  // One entry more than the budget holds tells that the directory has more.
  const size_t budget = EntriesInBudget(program);
  std::vector<FoundFile> found;
  const int error = program.files.Find(s.FileSpec, kListingMask, found, budget + 1);
  s.DirListingCut = found.size() > budget ? 1 : 0;
  // With a budget of 1000, a result of 1001 sets the flag and the extra entry goes before its size
  // is counted.
  if (s.DirListingCut) found.pop_back();
  s.DirEntries.reserve(found.size());
  for (const FoundFile& file : found) {
    int attribute = file.attribute;
    // Sizes are added before the skip below, so a file passed over for its attribute still counts
    // as used space.
    if (attribute != dos_attr::kDirectory) s.DirUsedBytes += file.size;
    if (attribute == dos_attr::kHidden || attribute == dos_attr::kSystem ||
        attribute == dos_attr::kVolume)
      continue;
    s.DirEntries.push_back(
        MakeEntry(file.name, attribute == dos_attr::kDirectory, file.size, file.date));
  }
  // The blank row keeps DirCount at 1 or more, even for an empty directory.
  if (s.DirEntries.empty()) s.DirEntries.push_back(DirEntry{std::string(26, ' '), {}, false, 0});
  s.DirCount = static_cast<int>(s.DirEntries.size());
  SortListing(s.DirEntries, s.DirSortKey);
  s.DirFreeBytes = program.files.FreeBytes(s.SpecDrive.front()).value_or(0);
  return error == dos_error::kFileNotFound ? dos_error::kNone : error;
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
  // Element 0 is an empty placeholder, so the members are numbered from 1 to SeriesCount.
  s.SeriesFiles.assign(1, SeriesMember{});

  std::vector<FoundFile> found;
  // The error is not kept: a search that returns nothing, failed or not, ends with SeriesCount 0.
  program.files.Find(s.FileSpec, kListingMask, found, EntriesInBudget(program));
  for (const FoundFile& file : found) {
    if (!SeriesMatch(s, file)) continue;
    s.SeriesFiles.push_back(SeriesMember{ShownName(NameField(file.name, false)), file.name});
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
