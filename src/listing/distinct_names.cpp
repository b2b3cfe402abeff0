#include "listing/distinct_names.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "listing/dir_entry.h"
#include "platform/dos_files.h"

namespace tolvar {
namespace {

// Each name's plain field, and whether it holds the whole name. Fields are compared as the
// screen shows them, padded: a directory's unpadded "A.B" looks as a file's "A.B         ".
struct PlainFields {
  std::vector<std::string> fields;
  std::vector<bool> whole;
};

PlainFields PlainFieldsOf(std::span<const ListedName> names) {
  PlainFields plain;
  plain.fields.reserve(names.size());
  plain.whole.reserve(names.size());
  for (const ListedName& name : names) {
    const NameShape shape(name.name, name.isDirectory);
    plain.fields.push_back(shape.ShownField());
    plain.whole.push_back(shape.HoldsName());
  }
  return plain;
}

// The shortened names whose field another name has too, in the order they are numbered: by
// field, then by real name.
std::vector<size_t> NamesToNumber(std::span<const ListedName> names, const PlainFields& plain) {
  const std::vector<std::string>& fields = plain.fields;
  // Most directories hold short names alone.
  if (std::all_of(plain.whole.begin(), plain.whole.end(), std::identity())) return {};
  std::unordered_map<std::string_view, size_t> sharing;
  sharing.reserve(fields.size());
  for (const std::string& field : fields) ++sharing[field];
  std::vector<size_t> toNumber;
  for (size_t i = 0; i < names.size(); ++i)
    if (!plain.whole[i] && sharing[fields[i]] > 1) toNumber.push_back(i);
  std::sort(toNumber.begin(), toNumber.end(), [&](size_t a, size_t b) {
    if (const int c = fields[a].compare(fields[b])) return c < 0;
    return names[a].name < names[b].name;
  });
  return toNumber;
}

// The lowest number with as many digits as `number`.
int LowestOfItsDigits(int number) {
  int lowest = 1;
  while (lowest <= number / 10) lowest *= 10;
  return lowest;
}

// The fields that names show, and for each stem the next number to try. A stem is what the
// fields of numbers of so many digits have in common: names of one stem (a group, and groups
// whose roots begin alike) number into the same fields, so each number of a stem is tried
// once, not again for every group.
struct Numbering {
  std::unordered_set<std::string_view> taken;  // views of strings that stay in place
  std::unordered_map<std::string, int> nextOfStem;
};

// The field of the lowest number above `number` that no name shows, `number` left at it.
// None when the numbers outgrow the root.
std::optional<std::string> FreeNumberedField(const NameShape& shape, Numbering& numbering,
                                             int& number) {
  ++number;
  for (;;) {
    // The field of the lowest number of its digits stands for the stem.
    const std::optional<std::string> stem = shape.Numbered(LowestOfItsDigits(number));
    if (!stem) return std::nullopt;
    int& next = numbering.nextOfStem[*stem];
    if (number < next) {
      number = next;  // perhaps of more digits, so of another stem
      continue;
    }
    next = number + 1;
    std::string field = *shape.Numbered(number);
    if (!numbering.taken.contains(field)) return field;
    ++number;
  }
}

// The entries whose names their fields cannot hold get fields by DistinctNameFields.
void DistinguishShortenedNames(std::vector<DirEntry>& entries) {
  std::vector<ListedName> names;
  std::vector<DirEntry*> named;
  for (DirEntry& entry : entries) {
    if (entry.name.empty()) continue;
    names.push_back({entry.name, entry.isDirectory});
    named.push_back(&entry);
  }
  const std::vector<std::string> fields = DistinctNameFields(names);
  for (size_t i = 0; i < named.size(); ++i) {
    DirEntry& entry = *named[i];
    if (!NameShape(entry.name, entry.isDirectory).HoldsName())
      SetNameField(entry, ShownName(fields[i]));
  }
}

}  // namespace

std::vector<std::string> DistinctNameFields(std::span<const ListedName> names) {
  PlainFields plain = PlainFieldsOf(names);
  std::vector<std::string>& fields = plain.fields;
  const std::vector<size_t> toNumber = NamesToNumber(names, plain);
  std::vector<bool> kept(names.size(), true);
  for (size_t i : toNumber) kept[i] = false;

  // The fields taken are views of `fields` and `numbered`, whose strings stay in place
  // (neither grows beyond the room reserved for it) until the numbered ones are moved over.
  Numbering numbering;
  numbering.taken.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i)
    if (kept[i]) numbering.taken.insert(fields[i]);
  std::vector<std::string> numbered;
  numbered.reserve(toNumber.size());
  int number = 0;
  for (size_t k = 0; k < toNumber.size(); ++k) {
    const size_t i = toNumber[k];
    if (k == 0 || fields[i] != fields[toNumber[k - 1]]) number = 0;
    const NameShape shape(names[i].name, names[i].isDirectory);
    // Numbers outgrowing the root leave the plain field.
    numbered.push_back(FreeNumberedField(shape, numbering, number).value_or(fields[i]));
    numbering.taken.insert(numbered.back());
  }
  numbering = {};
  for (size_t k = 0; k < toNumber.size(); ++k) fields[toNumber[k]] = std::move(numbered[k]);
  return std::move(fields);
}

void KeepRenamedFieldDistinct(std::vector<DirEntry>& entries, const DirEntry& renamed) {
  const std::string_view field = NameFieldOf(renamed);
  const bool shownTwice = std::any_of(entries.begin(), entries.end(), [&](const DirEntry& entry) {
    return &entry != &renamed && !entry.name.empty() && NameFieldOf(entry) == field;
  });
  if (shownTwice) DistinguishShortenedNames(entries);
}

}  // namespace tolvar
