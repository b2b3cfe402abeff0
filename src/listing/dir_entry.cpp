#include "listing/dir_entry.h"

#include <algorithm>
#include <cstdio>

#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr size_t kNameWidth = 12;
constexpr size_t kSizeEnd = 19;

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

}  // namespace tolvar
