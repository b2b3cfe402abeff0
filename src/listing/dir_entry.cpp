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

// The name field in upper case, made once for each entry before it is sorted.
std::string UpperField(const DirEntry& entry) {
  return ToUpper(std::string_view(entry.text).substr(0, kNameWidth));
}

// The order of names: the name field without regard to letter case, then as written, then
// the real name, so that equal shortened fields keep a fixed order.
class NameOrder {
 public:
  NameOrder(const std::vector<DirEntry>& entries, const std::vector<std::string>& upper)
      : entries_(entries), upper_(upper) {}
  bool operator()(size_t a, size_t b) const {
    if (const int c = upper_[a].compare(upper_[b])) return c < 0;
    std::string_view fa = std::string_view(entries_[a].text).substr(0, kNameWidth);
    std::string_view fb = std::string_view(entries_[b].text).substr(0, kNameWidth);
    if (fa != fb) return fa < fb;
    return entries_[a].name < entries_[b].name;
  }
  // Characters 10-12 of the entry, in upper case.
  std::string_view Extension(size_t i) const { return std::string_view(upper_[i]).substr(9, 3); }
  int64_t Date(size_t i) const { return entries_[i].sortDate; }

 private:
  const std::vector<DirEntry>& entries_;
  const std::vector<std::string>& upper_;
};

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
  // The entries are sorted by their indices, with keys made once, and then moved in place.
  std::vector<std::string> upper;
  upper.reserve(entries.size());
  for (const DirEntry& entry : entries) upper.push_back(UpperField(entry));
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto files = order.begin() + (directoriesEnd - entries.begin());
  const auto blanks = order.begin() + (filesEnd - entries.begin());
  const NameOrder byName(entries, upper);
  std::sort(order.begin(), files, byName);
  if (sortKey == "d") {
    std::sort(files, blanks, [&](size_t a, size_t b) {
      if (byName.Date(a) != byName.Date(b)) return byName.Date(a) > byName.Date(b);
      return byName(a, b);
    });
  } else if (sortKey == "e") {
    std::sort(files, blanks, [&](size_t a, size_t b) {
      if (byName.Extension(a) != byName.Extension(b))
        return byName.Extension(a) < byName.Extension(b);
      return byName(a, b);
    });
  } else {
    std::sort(files, blanks, byName);
  }
  std::vector<DirEntry> sorted;
  sorted.reserve(entries.size());
  for (size_t i : order) sorted.push_back(std::move(entries[i]));
  entries = std::move(sorted);
}

}  // namespace tolvar
