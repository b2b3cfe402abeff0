// Taking FileSpec apart into drive, directory, root name and extension.
#pragma once

#include <string>
#include <string_view>

#include "program/program.h"

namespace tolvar {

// Consumes State::FileSpec and fills SpecDrive, SpecPath, SpecRoot, SpecExt, SpecName and
// CurrentDir; FileSpec keeps only its last component.
void SplitFileSpec(Program& program);
// Sets FileSpec to `name` and splits it.
void SplitFileSpec(Program& program, std::string_view name);

// A file name as the user typed it: blanks trimmed, "/" read as "\", and its characters
// (CP437, as the keys give them) in UTF-8, as host names are written.
std::string TypedFileName(std::string_view typed);

// The directory part of a DOS name, with its trailing backslash ("C:\MAIL\" of
// "C:\MAIL\INBOX.TXT"); empty when the name has none.
std::string DirectoryOf(std::string_view name);

}  // namespace tolvar
