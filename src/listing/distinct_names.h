// Name fields told apart: where a directory's long names shorten to the same 12 columns (the
// files of a Maildir's cur/ all do), each is shown under a numbered short name of its own.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/state.h"

namespace tolvar {

struct ListedName {
  std::string_view name;
  bool isDirectory = false;
};

// The name field of each name, padded to its 12 columns, in the order given. A name its
// field holds whole keeps that field, and so does a shortened name whose field no other
// name has. The other shortened names are numbered in their roots ("13822~12.M5~"), each
// group of equal fields from 1 in the order of its real names; a number is passed over when
// its field is one that another name shows, so that no two fields are equal.
std::vector<std::string> DistinctNameFields(std::span<const ListedName> names);

// After `renamed` got a new name and field: when that field is one another entry shows,
// the entries whose names their fields cannot hold get theirs afresh by DistinctNameFields
// (`renamed` too, if its name is such), so that no two show the same; else nothing changes,
// and the other entries keep the fields the user has seen. Blank and deleted entries name
// nothing and take no part.
void KeepRenamedFieldDistinct(std::vector<DirEntry>& entries, const DirEntry& renamed);

}  // namespace tolvar
