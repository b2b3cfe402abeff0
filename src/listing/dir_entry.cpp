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

constexpr size_t kRootWidth = 8;
constexpr size_t kExtensionWidth = 3;

// A part cut to `width` columns, its last one "~" when something was dropped, and whether
// it was left whole. A host name is measured as the screen shows it (UTF-8).
struct FittedPart {
  std::string text;
  bool whole;
};

FittedPart Fit(std::string_view part, size_t width) {
  if (ScreenColumns(part) <= width) return {std::string(part), true};
  return {CutScreenText(part, width - 1) + "~", false};
}

std::string DateText(const std::optional<DosDateTime>& date) {
  if (!date) return "??????";
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", date->year % 100, date->month % 100,
                date->day % 100);
  return text;
}

// The sort keys of an entry, made once for each entry before the entries are sorted: the
// bytes of its name field (its first 12 columns), the field in upper case, and where the
// field's last 3 columns (the extension) begin.
struct SortKeys {
  size_t fieldBytes;
  std::string upper;
  size_t extension;
};

SortKeys KeysOf(const DirEntry& entry) {
  const std::string_view field = NameFieldOf(entry);
  return {field.size(), ToUpper(field), CutScreenText(field, kNameWidth - kExtensionWidth).size()};
}

// The order of names: the name field without regard to letter case, then as written, then
// the real name, so that equal shortened fields keep a fixed order.
class NameOrder {
 public:
  NameOrder(const std::vector<DirEntry>& entries, const std::vector<SortKeys>& keys)
      : entries_(entries), keys_(keys) {}
  bool operator()(size_t a, size_t b) const {
    if (const int c = keys_[a].upper.compare(keys_[b].upper)) return c < 0;
    if (const int c = Field(a).compare(Field(b))) return c < 0;
    return entries_[a].name < entries_[b].name;
  }
  // The last 3 columns of the name field, in upper case.
  std::string_view Extension(size_t i) const {
    return std::string_view(keys_[i].upper).substr(keys_[i].extension);
  }
  int64_t Date(size_t i) const { return entries_[i].sortDate; }

 private:
  std::string_view Field(size_t i) const {
    return std::string_view(entries_[i].text).substr(0, keys_[i].fieldBytes);
  }

  const std::vector<DirEntry>& entries_;
  const std::vector<SortKeys>& keys_;
};

}  // namespace

NameShape::NameShape(std::string_view name, bool isDirectory) {
  const size_t dot = name.find('.');
  const bool extensionApart = dot != std::string_view::npos && !isDirectory;
  head_ = extensionApart ? name.substr(0, dot) : name;
  headWidth_ = extensionApart ? kRootWidth : kNameWidth;
  padded_ = dot == std::string_view::npos || !isDirectory;
  FittedPart head = Fit(head_, headWidth_);
  holdsName_ = head.whole;
  if (extensionApart) {
    const FittedPart extension = Fit(name.substr(dot + 1), kExtensionWidth);
    extension_ = "." + ScreenField(extension.text, kExtensionWidth);
    holdsName_ = holdsName_ && extension.whole;
  }
  field_ = WithHead(std::move(head.text));
}

std::string NameShape::ShownField() const {
  return padded_ ? field_ : ScreenField(field_, kNameWidth);
}

std::optional<std::string> NameShape::Numbered(int number) const {
  const std::string tail = "~" + std::to_string(number);
  if (tail.size() > headWidth_) return std::nullopt;
  // Padded to the whole field: WithHead leaves a directory name with a dot as it is.
  return ScreenField(WithHead(CutScreenText(head_, headWidth_ - tail.size()) + tail), kNameWidth);
}

std::string NameShape::WithHead(std::string head) const {
  return (padded_ ? ScreenField(head, headWidth_) : std::move(head)) + extension_;
}

std::string NameField(std::string_view name, bool isDirectory) {
  return NameShape(name, isDirectory).Field();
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
  return MakeEntry(name, NameField(name, isDirectory), isDirectory, size, date);
}

DirEntry MakeEntry(std::string_view name, std::string_view field, bool isDirectory, int64_t size,
                   const std::optional<DosDateTime>& date) {
  std::string text = ShownName(field);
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
  // The entries are sorted by their indices, with keys made once, and then moved in place.
  std::vector<SortKeys> keys;
  keys.reserve(entries.size());
  for (const DirEntry& entry : entries) keys.push_back(KeysOf(entry));
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto files = order.begin() + (directoriesEnd - entries.begin());
  const auto blanks = order.begin() + (filesEnd - entries.begin());
  const NameOrder byName(entries, keys);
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
