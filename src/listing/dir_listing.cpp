#include "listing/dir_listing.h"

#include <algorithm>
#include <cstdio>

#include "program/frame.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr size_t kNameWidth = 12;
constexpr size_t kSizeEnd = 19;
constexpr int kListingMask = dos_attr::kDirectory | dos_attr::kArchive;

// A part cut to `width` characters, its last one "~" when something was dropped.
std::string Fit(std::string_view part, size_t width) {
  if (part.size() <= width) return std::string(part);
  return std::string(part.substr(0, width - 1)) + "~";
}

std::string DateText(const std::optional<DosDateTime>& date) {
  if (!date) return "??????";
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", date->year % 100, date->month % 100,
                date->day % 100);
  return text;
}

std::string ExtensionOf(std::string_view name) {
  size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

// The sort key of an entry's name: the name field without regard to letter case, then as
// written, then the real name, so that equal shortened fields keep a fixed order.
bool NameLess(const DirEntry& a, const DirEntry& b) {
  std::string_view fa = std::string_view(a.text).substr(0, kNameWidth);
  std::string_view fb = std::string_view(b.text).substr(0, kNameWidth);
  std::string ua = ToUpper(fa), ub = ToUpper(fb);
  if (ua != ub) return ua < ub;
  if (fa != fb) return fa < fb;
  return a.name < b.name;
}

std::string EntryExtension(const DirEntry& entry) {
  return ToUpper(std::string_view(entry.text).substr(9, 3));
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

std::string NameField(std::string_view name, bool isDirectory) {
  size_t dot = name.find('.');
  if (isDirectory && dot != std::string_view::npos) return Fit(name, kNameWidth);
  if (dot == std::string_view::npos) return FixedField(Fit(name, kNameWidth), kNameWidth);
  return FixedField(Fit(name.substr(0, dot), 8), 8) + "." +
         FixedField(Fit(name.substr(dot + 1), 3), 3);
}

std::string SizeText(int64_t size, bool isDirectory) {
  if (isDirectory) return "[DIR]";
  static constexpr const char* kUnits[] = {"", "k", "M", "G", "T"};
  int unit = 0;
  while (size > 999999 && unit < 4) {
    size /= 1024;
    ++unit;
  }
  return std::to_string(size) + kUnits[unit];
}

DirEntry MakeEntry(std::string_view name, bool isDirectory, int64_t size,
                   const std::optional<DosDateTime>& date) {
  std::string text = NameField(name, isDirectory);
  std::string sizeText = SizeText(size, isDirectory);
  if (text.size() + sizeText.size() < kSizeEnd) text.resize(kSizeEnd - sizeText.size(), ' ');
  text += sizeText + " " + (isDirectory ? std::string(6, ' ') : DateText(date));
  DirEntry entry;
  entry.text = FixedField(ShownName(text), 26);
  entry.name = std::string(name);
  entry.isDirectory = isDirectory;
  if (date) entry.sortDate = int64_t{date->year} * 10000 + date->month * 100 + date->day;
  return entry;
}

bool IsBlankEntry(const DirEntry& entry) { return Trim(entry.text).empty(); }

void SortListing(std::vector<DirEntry>& entries, std::string_view sortKey) {
  auto directoriesEnd = std::stable_partition(entries.begin(), entries.end(),
                                              [](const DirEntry& e) { return e.isDirectory; });
  auto filesEnd = std::stable_partition(directoriesEnd, entries.end(),
                                        [](const DirEntry& e) { return !IsBlankEntry(e); });
  std::sort(entries.begin(), directoriesEnd, NameLess);
  if (sortKey == "d") {
    std::sort(directoriesEnd, filesEnd, [](const DirEntry& a, const DirEntry& b) {
      if (a.sortDate != b.sortDate) return a.sortDate > b.sortDate;
      return NameLess(a, b);
    });
  } else if (sortKey == "e") {
    std::sort(directoriesEnd, filesEnd, [](const DirEntry& a, const DirEntry& b) {
      std::string ea = EntryExtension(a), eb = EntryExtension(b);
      if (ea != eb) return ea < eb;
      return NameLess(a, b);
    });
  } else {
    std::sort(directoriesEnd, filesEnd, NameLess);
  }
}

void ListDirectory(Program& program) {
  State& s = program.state;
  s.DirCount = 0;
  s.SeriesCount = 0;
  s.DirEntries.clear();
  s.DirUsedBytes = 0;
  SplitFileSpec(program, Trim(s.FileSpec));
  s.FileSpec = s.CurrentDir + "*.*";

  std::vector<FoundFile> found;
  int error = program.files.Find(s.FileSpec, kListingMask, found);
  if (error != dos_error::kNone && error != dos_error::kFileNotFound)
    ReportDiskError(program, error, "[Press any key] ");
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
