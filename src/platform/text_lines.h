// A small text file (a list of names or paths) read whole into its lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace tolvar {

// The lines without their endings (CR LF, LF or CR; a Ctrl+Z ends the file); reading stops
// once the lines kept pass `budget` bytes. None when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadTextLines(const DosFiles& files, std::string_view name,
                                                      int64_t budget);

}  // namespace tolvar
