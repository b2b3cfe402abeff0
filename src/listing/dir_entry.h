// The entries of the directory listing: their fixed 26-character texts and their order. Pure
// text rules; reading a directory is in dir_listing.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "state/state.h"

namespace tolvar {

inline constexpr std::string_view kDeletedEntry = "--------.---        ------";

// Name field (12 columns): README.TXT becomes "README  .TXT"; a name without a dot is
// padded to 12; a directory name with a dot is kept as it is. Parts too long for the field
// are shortened and end in "~". A name is measured in the columns the screen shows it in,
// so that a UTF-8 name fills the same 12 columns.
std::string NameField(std::string_view name, bool isDirectory);

// A name laid out in its field: the field, whether it holds the whole name, and its
// numbered forms, without the name measured again for each. The name must outlive it.
class NameShape {
 public:
  NameShape(std::string_view name, bool isDirectory);
  // NameField of the name.
  const std::string& Field() const { return field_; }
  // The same padded to its 12 columns, as the screen shows it.
  std::string ShownField() const;
  // Whether the field shows the whole name: nothing of it is cut.
  bool HoldsName() const { return holdsName_; }
  // The field, padded, with "~" + `number` ending its root (the whole field for a name
  // without a dot, or for a directory), as short names of long ones are made:
  // "13822~12.M5~". None when the number takes more columns than the root has.
  std::optional<std::string> Numbered(int number) const;

 private:
  // The field with `head`, already cut to the root's width, as its root.
  std::string WithHead(std::string head) const;

  std::string_view head_;  // the root, or the whole name where no extension stands apart
  size_t headWidth_;
  bool padded_;            // a directory name with a dot alone is not
  std::string extension_;  // "." and the extension as the field shows it, or nothing
  bool holdsName_;
  std::string field_;
};

// Size text: "[DIR]", the bytes, or above 999999 whole kilobytes with "k" (then "M", "G").
std::string SizeText(int64_t size, bool isDirectory);
// The whole entry: name field, size ending at column 19, a blank, YYMMDD; 26 columns.
DirEntry MakeEntry(std::string_view name, bool isDirectory, int64_t size,
                   const std::optional<DosDateTime>& date);
// The same with the name field given: one that tells the name apart (distinct_names.h).
DirEntry MakeEntry(std::string_view name, std::string_view field, bool isDirectory, int64_t size,
                   const std::optional<DosDateTime>& date);
bool IsBlankEntry(const DirEntry& entry);
// The entry's name field (its first 12 columns), and the same replaced by `name` padded to
// 12 columns.
std::string_view NameFieldOf(const DirEntry& entry);
void SetNameField(DirEntry& entry, std::string_view name);

// Directories first in name order, then the files by name, by extension ("e") or newest
// first ("d"); blank entries stay at the end.
void SortListing(std::vector<DirEntry>& entries, std::string_view sortKey);

}  // namespace tolvar
