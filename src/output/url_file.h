// URL-NAME.TOL in the current directory: the one line of a grabbed address, for an outside
// program (GetHook2) to fetch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace tolvar {

inline constexpr std::string_view kUrlFileName = "URL-NAME.TOL";

// Replaces the file by `address` and CR LF (never through a symbolic link); a file that
// cannot be written whole is removed. 0 or the DOS error.
int WriteUrlFile(const DosFiles& files, std::string_view address);
// The file's first line without blanks at its ends; none when it cannot be read or that
// line is empty.
std::optional<std::string> ReadUrlFile(const DosFiles& files);

}  // namespace tolvar
