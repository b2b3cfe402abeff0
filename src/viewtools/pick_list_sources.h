// What the pick list window lists and where its choices lead: the names of the directory
// listing, and the tests that tell a list file from a directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "state/state.h"

namespace tolvar {

// CurrentDir + the real name of each entry of the directory listing that names something:
// not ".", not a blank or deleted entry.
std::vector<std::string> DirectoryListNames(const State& state);
// The same entries as the window shows them: CurrentDir + the real name where the name
// field holds it whole, else + the entry's name field (its trailing blanks removed), which
// tells apart long names that the end of a real name would not.
std::vector<std::string> DirectoryShownNames(const State& state);

// The file opens for reading and its first read succeeds (an empty file is readable).
bool IsReadableFile(const DosFiles& files, std::string_view name);

// The listing pattern of an existing directory: its full name + "*.*", with "." and ".."
// taken apart ("C:\MAIL\.." lists "C:\*.*", a root's ".." the root); none when `name` is not
// a directory.
std::optional<std::string> DirectoryPattern(const DosFiles& files, std::string_view name);

}  // namespace tolvar
