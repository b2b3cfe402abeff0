#include "listing/dir_entry.h"

#include <algorithm>
#include <cstdio>

#include "text/basic_text.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

constexpr size_t kNameWidth = 12;
constexpr size_t kSizeEnd = 19;
constexpr size_t kEntryWidth = 26;

// A part cut to `width` columns, its last one "~" when something was dropped. A host name
// is measured as the screen shows it (UTF-8).
std::string Fit(std::string_view part, size_t width) {
  if (ScreenColumns(part) <= width) return std::string(part);
  return CutScreenText(part, width - 1) + "~";
}

std::string DateText(const std::optional<DosDateTime>& date) {
  if (!date) return "??????";
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", date->year % 100, date->month % 100,
                date->day % 100);
  return text;
}

// The sort key of an entry's name: the name field without regard to letter case, then as
// written, then the real name, so that equal shortened fields keep a fixed order.
bool NameLess(const DirEntry& a, const DirEntry& b) {
  std::string_view fa = NameFieldOf(a);
  std::string_view fb = NameFieldOf(b);
  std::string ua = ToUpper(fa), ub = ToUpper(fb);
  if (ua != ub) return ua < ub;
  if (fa != fb) return fa < fb;
  return a.name < b.name;
}

std::string EntryExtension(const DirEntry& entry) {
  const std::string_view field = NameFieldOf(entry);
  return ToUpper(field.substr(CutScreenText(field, kNameWidth - 3).size()));
}

}  // namespace

std::string NameField(std::string_view name, bool isDirectory) {
  size_t dot = name.find('.');
  if (isDirectory && dot != std::string_view::npos) return Fit(name, kNameWidth);
  if (dot == std::string_view::npos) return ScreenField(Fit(name, kNameWidth), kNameWidth);
  return ScreenField(Fit(name.substr(0, dot), 8), 8) + "." +
         ScreenField(Fit(name.substr(dot + 1), 3), 3);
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
  std::string text = ShownName(NameField(name, isDirectory));
  std::string sizeText = SizeText(size, isDirectory);
  const size_t nameColumns = ScreenColumns(text);
  if (nameColumns + sizeText.size() < kSizeEnd)
    text.append(kSizeEnd - sizeText.size() - nameColumns, ' ');
  text += sizeText + " " + (isDirectory ? std::string(6, ' ') : DateText(date));
  DirEntry entry;
  entry.text = ScreenField(text, kEntryWidth);
  entry.name = std::string(name);
  entry.isDirectory = isDirectory;
  if (date) entry.sortDate = int64_t{date->year} * 10000 + date->month * 100 + date->day;
  return entry;
}

bool IsBlankEntry(const DirEntry& entry) { return Trim(entry.text).empty(); }

std::string_view NameFieldOf(const DirEntry& entry) {
  return std::string_view(entry.text).substr(0, CutScreenText(entry.text, kNameWidth).size());
}

void SetNameField(DirEntry& entry, std::string_view name) {
  entry.text = ScreenField(name, kNameWidth) + entry.text.substr(NameFieldOf(entry).size());
}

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

}  // namespace tolvar
