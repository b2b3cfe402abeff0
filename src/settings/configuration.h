// The configuration file "tolvar.usr": looked for once at start-up in the current directory,
// then along PATH, and read line by line into the settings. It is never written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/file.h"

namespace tolvar {

class Program;

inline constexpr std::string_view kConfigurationFileName = "tolvar.usr";

// The configuration file to read, positioned at its start: "tolvar.usr" in the current
// directory, else in each directory of `searchPath` in turn (DOS directories separated by
// ";"; an empty one is the current drive's root). The directories tried are taken off the
// front of `searchPath`. A file that cannot be opened or whose first line cannot be read
// (an empty file) counts as missing.
std::optional<File> FindConfigurationFile(const DosFiles& files, std::string& searchPath);

// Finds the configuration file along `state.PathEnv` and applies it; without one every
// setting keeps its value. Read errors after the first line end the reading, keeping what
// was read.
void ReadConfiguration(Program& program);

}  // namespace tolvar
